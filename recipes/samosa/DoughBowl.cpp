/*
 * Filled raises the shared Dough flag, without which DoughChange ignores taps.
 */
#include "recipes/samosa/DoughBowl.hpp"

#include "shell/GameManager.hpp"

namespace khana {

void DoughBowl::Filled() { GameManager::of(world()).Dough = true; }

}  // namespace khana
