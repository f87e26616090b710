/*
 * Keeps one process-wide set of readers, constructed on first use.
 */
#include "platform/automation/game_state.hpp"

namespace khana::automation {

GameStateReaders& gameState() {
    static GameStateReaders readers;
    return readers;
}

}  // namespace khana::automation
