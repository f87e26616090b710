/*
 * Hands each press to EatRect as a world point, then hides the cursor, which update brings back
 * once the mouse leaves the plate.
 */
#include "serving/EatScript.hpp"

#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace khana {

void EatScript::onPointerDown() {
    auto* input = world().system<InputSystem>();
    if (!input) throw SceneFault("EatScript needs the input system");
    // When no finger is recorded as pressing this object, the press is taken to be the mouse's.
    int finger = input->pressOn(object()).value_or(InputSystem::kMouse);
    Vec2 p = input->pointerWorld(finger);
    offset = {p.x, p.y, 0};
    rect_.AddMask(offset.x, offset.y);
    // The pointer would hide the bite; off the plate it is shown again (see update).
    input->setCursorVisible(false);
    // Comes after AddMask, so listeners see the bite already counted; it is raised for a refused
    // point too.
    ActionDownEvent.raise();
}

void EatScript::update() {
    auto* input = world().system<InputSystem>();
    // There is work only while the cursor is hidden, so the other frames skip the camera lookup.
    if (!input || input->cursorVisible()) return;
    Camera* camera = Camera::main(world());
    if (!camera) return;
    Vec2 p = camera->screenToWorld(input->mouseScreen());
    if (!EatRect::onPlate(p.x, p.y)) input->setCursorVisible(true);
}

}  // namespace khana
