/*
 * Polls the input system for the back key and loads a scene while it is held. A world without an
 * InputSystem reads as not held.
 */
#include "shell/BackKey.hpp"

#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"

namespace khana {

bool BackKey::held(const World& world) {
    auto* input = world.system<InputSystem>();
    return input && input->backKey();
}

bool BackKey::leaveTo(World& world, int buildIndex, bool normalTime) {
    if (!held(world)) return false;
    if (normalTime) world.setTimeScale(1);
    world.loadScene(buildIndex);
    return true;
}

}  // namespace khana
