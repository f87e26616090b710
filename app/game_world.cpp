#include "app/game_world.hpp"

#include <string>

#include "book/registration.hpp"
#include "platform/automation/game_state.hpp"
#include "recipes/biryani/registration.hpp"
#include "recipes/dates/registration.hpp"
#include "recipes/fries/registration.hpp"
#include "recipes/juice/registration.hpp"
#include "recipes/kheer/registration.hpp"
#include "recipes/samosa/registration.hpp"
#include "serving/registration.hpp"
#include "shell/GameManager.hpp"
#include "shell/GrownUps.hpp"
#include "shell/registration.hpp"
#include "toolkit/registration.hpp"

namespace khana {

namespace {

// Scripts read the game's shared state with `gm FIELD`.
void bindGameState() {
    for (const char* f : {"Anim", "Dough", "Fruitsnumber", "Baryani", "Juice", "Samosaaa", "Friesss", "Datess", "Kheeeer",
                          "TimeMinus", "EatNumber"})
        automation::gameState().add(f, [name = std::string(f)] { return GameManager::Instance().field(name).value_or(0); });
}

}  // namespace

// Bound again for every world, not once: a test may bind a stand-in under a game class's name,
// and the next world gets the real class back.
void registerGame() {
    registerEngineClasses();
    registerShellClasses();
    registerToolkitClasses();
    registerBiryaniClasses();
    registerDatesClasses();
    registerFriesClasses();
    registerJuiceClasses();
    registerKheerClasses();
    registerSamosaClasses();
    registerServingClasses();
    registerBookClasses();
    bindGameState();
}

void prepareGameWorld(World& world) { grownups::applyStored(world); }

std::unique_ptr<World> makeGameWorld(EngineOptions options) {
    options.registerGame = registerGame;
    auto world = makeWorld(options);
    prepareGameWorld(*world);
    return world;
}

}  // namespace khana
