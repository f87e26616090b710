// Feeds arbitrary bytes to the game as a scene file: its step tables (Receiver, Stopani and
// the receivers of the dishes) are read with every game class and the real prefabs, and a
// scene that loads is played for a few seconds of game time, every item put down on every
// trigger and every operation row called (fuzz/game_fuzz_world.hpp).
#include "fuzz/game_fuzz_world.hpp"

using namespace khana;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setQuiet(true);
    registerGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SceneReader reader(KHANA_SOURCE_DIR);
    fuzz::playScene(reader, data, size);
    return 0;
}
