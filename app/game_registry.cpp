#include "app/game_registry.hpp"

namespace khana {

// The game's own component classes are bound here as the game grows.
void registerGameClasses() {}

}  // namespace khana
