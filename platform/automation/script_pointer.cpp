/*
 * Each call here changes the stored pointer state first and then calls feed(), which passes the
 * current position and button to the input system, so no change waits for a later call.
 */
#include "platform/automation/script_pointer.hpp"

#include "platform/input/input_system.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace khana::automation {

Vec2 ScriptPointer::toScreen(const World& world, Vec2 p) {
    if (Camera* cam = Camera::main(world)) return cam->worldToScreen(p);
    // No camera in the scene: the default view, centred on the origin.
    Camera view;
    // At the origin both terms come to half the view size. The y term is subtracted because pixels
    // run down while world y runs up.
    return {(p.x / (2 * view.halfWidth()) + 0.5f) * view.viewSize.x, (0.5f - p.y / (2 * view.halfHeight())) * view.viewSize.y};
}

void ScriptPointer::press(Vec2 p) {
    position_ = p;
    screen_.reset();
    down_ = true;
    feed();
}

void ScriptPointer::pressOnScreen(Vec2 screen) {
    screen_ = screen;
    down_ = true;
    feed();
}

void ScriptPointer::moveTo(Vec2 p) {
    position_ = p;
    screen_.reset();
    feed();
}

void ScriptPointer::release() {
    down_ = false;
    feed();
}

void ScriptPointer::feed() {
    if (auto* input = world_.system<InputSystem>()) input->setMouse(screen_ ? *screen_ : toScreen(world_, position_), down_);
}

void ScriptPointer::setBackKey(bool held) {
    if (auto* input = world_.system<InputSystem>()) input->setBackKey(held);
}

}  // namespace khana::automation
