/*
 * Turns world points into mouse presses through the main camera, so tests can aim at scene
 * objects. press() leaves the button down until release().
 */
#pragma once
#include "platform/render/sprite_renderer.hpp"
#include "tests/shell/shell_world.hpp"

namespace khana::test {

// The game's real scenes, with presses at world points for the eating scene.
class ServingWorld : public ShellWorld {
protected:
    InputSystem& input() { return *world().system<InputSystem>(); }
    Vec2 screenOf(Vec2 worldPoint) { return Camera::main(world())->worldToScreen(worldPoint); }
    void press(Vec2 worldPoint) {
        input().setMouse(screenOf(worldPoint), true);
        frames();
    }
    void release() {
        // Releases where the mouse already is, so ending a press doesn't also move it.
        input().setMouse(input().mouseScreen(), false);
        frames();
    }
    void tapAt(Vec2 worldPoint) {
        press(worldPoint);
        release();
    }
    std::string spriteOf(const std::string& name) { return object(name).getComponent<SpriteRenderer>()->sprite.name; }
};

}  // namespace khana::test
