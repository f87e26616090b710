// Feeds arbitrary bytes to the game as a scene and the prefabs it places. The input is the
// scene file, then up to three prefab files, each after a line "---": they are
// scenes/prefabs/fuzz-1.json, fuzz-2.json, fuzz-3.json beside the game's own prefabs, so the
// scene (and each prefab) may place them and the real ones with `set` and `inside`. A scene
// that loads is played as the steps fuzzer plays it (fuzz/game_fuzz_world.hpp).
#include <filesystem>
#include <fstream>
#include <string_view>

#include "fuzz/game_fuzz_world.hpp"

using namespace khana;
namespace fs = std::filesystem;

namespace {

constexpr int kMaxPrefabs = 3;

// A folder laid out as the game's, whose scenes/prefabs/ holds the real prefabs (linked) and
// the fuzzed ones.
const fs::path& sourceDir() {
    static TempDir dir;
    static fs::path prefabs = [] {
        fs::path p = fs::path(dir.path()) / "scenes" / "prefabs";
        fs::create_directories(p);
        for (auto& e : fs::directory_iterator(KHANA_SOURCE_DIR "/scenes/prefabs")) fs::create_symlink(e.path(), p / e.path().filename());
        return p;
    }();
    static fs::path root = prefabs.parent_path().parent_path();
    return root;
}

void writeFile(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setQuiet(true);
    registerGame();
    (void)sourceDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size), scene = input;
    fs::path prefabs = sourceDir() / "scenes" / "prefabs";
    constexpr std::string_view kSplit = "\n---\n";
    std::size_t cut = input.find(kSplit);
    if (cut != std::string_view::npos) scene = input.substr(0, cut);
    for (int k = 1; k <= kMaxPrefabs; ++k) {
        fs::path file = prefabs / ("fuzz-" + std::to_string(k) + ".json");
        if (cut == std::string_view::npos) {
            std::error_code ec;
            fs::remove(file, ec);
            continue;
        }
        std::size_t from = cut + kSplit.size();
        cut = input.find(kSplit, from);
        writeFile(file, input.substr(from, cut == std::string_view::npos ? std::string_view::npos : cut - from));
    }
    // A fresh reader: the prefab files were just rewritten, perhaps within one clock tick.
    SceneReader reader(sourceDir().string());
    fuzz::playScene(reader, reinterpret_cast<const std::uint8_t*>(scene.data()), scene.size());
    return 0;
}
