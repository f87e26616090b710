/*
 * Hands out the world's field readers, adding an empty set on first use.
 */
#include "platform/automation/game_state.hpp"

namespace khana::automation {

GameStateReaders& gameState(World& world) {
    if (auto* readers = world.system<GameStateReaders>()) return *readers;
    return world.addSystem<GameStateReaders>();
}

}  // namespace khana::automation
