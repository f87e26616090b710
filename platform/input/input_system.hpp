#pragma once
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/world.hpp"

namespace khana {

// One touch as the game sees it in a frame.
struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended, Cancelled };
    int fingerId = 0;
    Vec2 screen{};  // game-view pixels, y down
    Phase phase = Phase::Began;
};

// Pointers and keys. Backends (the window, the automation script) feed raw events in before
// a frame; during the frame's input phase the system turns them into the per-frame state below
// and into per-object pointer callbacks (down on the front-most collider under the pointer,
// drag every frame while held, up on release).
class InputSystem : public System {
public:
    explicit InputSystem(World& world);

    // Feeding (between frames).
    void setMouse(Vec2 screen, bool primaryDown);
    void touchDown(int fingerId, Vec2 screen);
    void touchMove(int fingerId, Vec2 screen);
    void touchUp(int fingerId);
    void touchCancel(int fingerId);
    void setBackKey(bool held);  // Escape or the platform back button

    // Reading (during a frame).
    Vec2 mouseScreen() const;
    bool mouseHeld() const;
    bool mouseWentDown() const;  // the primary button went down in this frame
    bool mouseWentUp() const;
    const std::vector<Touch>& touches() const;
    const Touch* touch(int fingerId) const;
    bool backKey() const;  // held in this frame
    bool multiTouchEnabled = true;

    void input() override;
    void sceneUnloading() override;

private:
    struct Impl;
    World& world_;
    std::shared_ptr<Impl> impl_;
};

}  // namespace khana
