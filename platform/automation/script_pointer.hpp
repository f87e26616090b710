#pragma once
#include <optional>

#include "platform/core/math.hpp"

namespace khana {
class World;
}

namespace khana::automation {

// The script's finger: the mouse (finger id -1), placed in world units and fed to the input
// system as game-view pixels through the main camera before each frame.
class ScriptPointer {
public:
    explicit ScriptPointer(World& world) : world_(world) {}

    void press(Vec2 world);
    // Presses at a point of the game view (pixels, y down), where a UI element is drawn; the
    // pointer stays on that spot until it is moved in the world again.
    void pressOnScreen(Vec2 screen);
    void moveTo(Vec2 world);
    void release();
    Vec2 position() const { return position_; }
    bool down() const { return down_; }
    void setBackKey(bool held);

    // World point -> game-view pixels, as the input system will read them back.
    static Vec2 toScreen(const World& world, Vec2 point);

private:
    void feed();
    World& world_;
    Vec2 position_{};
    std::optional<Vec2> screen_;  // set while the pointer sits on a screen point
    bool down_ = false;
};

}  // namespace khana::automation
