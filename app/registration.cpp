#include "app/registration.hpp"

#include <string>

#include "platform/automation/game_state.hpp"
#include "platform/core/world.hpp"
#include "shell/DishTable.hpp"
#include "shell/GameManager.hpp"
#include "toolkit/StirringState.hpp"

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

void addSystems(World& world, const EngineOptions&) { bindGameState(world); }

}  // namespace

Module appModule() { return {"app", nullptr, addSystems}; }

}  // namespace khana
