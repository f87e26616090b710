#pragma once
#include <string>
#include <vector>

#include "platform/core/fault.hpp"
#include "shell/GameManager.hpp"

namespace khana {

// The entry of a per-fruit list that belongs to the fruit of this run
// (GameManager.Fruitsnumber, 0 apple .. 6 watermelon), or a fault naming the list.
template <class T>
const T& ofChosenFruit(World& world, const std::vector<T>& list, const std::string& listName) {
    int fruit = GameManager::of(world).Fruitsnumber;
    if (fruit < 0 || static_cast<std::size_t>(fruit) >= list.size())
        throw SceneFault(listName + " has no entry for fruit " + std::to_string(fruit));
    return list[static_cast<std::size_t>(fruit)];
}

}  // namespace khana
