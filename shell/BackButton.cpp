/*
 * Turns Back into a back-key tap, or nothing where the world has no input system.
 */
#include "shell/BackButton.hpp"

#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"

namespace khana {

void BackButton::Back() {
    if (auto* input = world().system<InputSystem>()) input->tapBackKey();
}

}  // namespace khana
