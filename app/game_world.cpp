#include "app/game_world.hpp"

#include <string>

#include "book/registration.hpp"
#include "platform/automation/game_state.hpp"
#include "platform/automation/hint_state.hpp"
#include "recipes/biryani/registration.hpp"
#include "recipes/dates/registration.hpp"
#include "recipes/fries/registration.hpp"
#include "recipes/juice/registration.hpp"
#include "recipes/kheer/registration.hpp"
#include "recipes/samosa/registration.hpp"
#include "serving/registration.hpp"
#include "shell/DishTable.hpp"
#include "shell/GameManager.hpp"
#include "shell/GrownUps.hpp"
#include "shell/registration.hpp"
#include "toolkit/StirringState.hpp"
#include "toolkit/hints/HintHand.hpp"
#include "toolkit/hints/KeyFocus.hpp"
#include "toolkit/registration.hpp"

namespace khana {

namespace {

// Scripts read the run's state with `gm FIELD`: its fields, the stirring's start and the dish
// flags of the dish table ("gm Baryani").
void bindGameState(World& world) {
    auto& readers = automation::gameState(world);
    World* w = &world;
    for (const char* f : {"Dough", "Fruitsnumber", "TimeMinus", "EatNumber", "SceneNumber"})
        readers.add(f, [w, name = std::string(f)] { return GameManager::of(*w).field(name).value_or(0); });
    readers.add("Anim", [w] { return StirringState::of(*w).Anim ? 1.0 : 0.0; });
    world.guard("the dish table", [&] {
        for (const Dish& dish : DishTable::of(world).dishes())
            readers.add(dish.flag, [w, flag = dish.flag] { return GameManager::of(*w).dish(flag) ? 1.0 : 0.0; });
    });
}

// Scripts wait for the hint with `hint on "NAME"`.
void bindHints() {
    automation::hintReader().set(
        [](const World& world) {
            auto* hand = world.system<HintHand>();
            return hand ? hand->pointedAt() : std::vector<std::string>{};
        },
        [](const World& world) -> std::optional<automation::HintReader::Drawn> {
            auto* hand = world.system<HintHand>();
            if (!hand || !hand->visitThing() || !hand->visitDrawnAt()) return std::nullopt;
            return automation::HintReader::Drawn{hand->visitThing(), *hand->visitDrawnAt()};
        });
    automation::focusReader().set([](const World& world) {
        auto* focus = world.system<KeyFocus>();
        Object* on = focus ? focus->focused() : nullptr;
        return on ? on->name : std::string{};
    });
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
    bindHints();
}

void prepareGameWorld(World& world) {
    bindGameState(world);
    grownups::applyStored(world);
    if (!world.system<HintHand>()) world.addSystem<HintHand>(world);
    if (!world.system<KeyFocus>()) world.addSystem<KeyFocus>(world);
}

void startRunAfresh(World& world) {
    GameManager::of(world) = GameManager{};
    StirringState::of(world) = StirringState{};
}

std::unique_ptr<World> makeGameWorld(EngineOptions options) {
    options.registerGame = registerGame;
    auto world = makeWorld(options);
    prepareGameWorld(*world);
    return world;
}

}  // namespace khana
