/*
 * Keeps one run state per world, made when first asked for, so scenes that ask the same world
 * share its values and dish flags.
 */
#include "shell/GameManager.hpp"

namespace khana {

GameManager& GameManager::of(World& world) {
    if (auto* state = world.system<GameManager>()) return *state;
    return world.addSystem<GameManager>();
}

void GameManager::setDish(const std::string& flag, bool on) {
    if (on)
        dishes_.insert(flag);
    else
        dishes_.erase(flag);
}

std::optional<double> GameManager::field(const std::string& n) const {
    // Comes out as 1 or 0.
    if (n == "Dough") return Dough;
    if (n == "Fruitsnumber") return Fruitsnumber;
    if (n == "TimeMinus") return TimeMinus;
    if (n == "EatNumber") return EatNumber;
    if (n == "SceneNumber") return SceneNumber;
    return std::nullopt;
}

}  // namespace khana
