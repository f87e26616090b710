#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/world.hpp"

namespace khana {

// The keys that move and use the keyboard focus (a gamepad feeds the same ones). Escape and
// a device's back button are the back key (setBackKey), not one of these.
enum class NavKey { Up, Down, Left, Right, Tab, Enter, Space, Shift };
inline constexpr int kNavKeyCount = 8;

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
//
// A pointer is the mouse (finger id -1) or a touch. A touch that began and ended between two
// frames shows Began in one frame and Ended in the next; an ended or cancelled touch is
// reported once, then gone. A press and release of the mouse button between two frames shows
// as went-down and went-up in the same frame.
class InputSystem : public System {
public:
    static constexpr int kMouse = -1;
    // The finger the keyboard focus presses with: it presses, drags and lets go as a touch
    // does, so every scene takes it as it takes a finger.
    static constexpr int kFocusFinger = 1000;

    explicit InputSystem(World& world);

    // Feeding (between frames).
    void setMouse(Vec2 screen, bool primaryDown);
    void touchDown(int fingerId, Vec2 screen);
    void touchMove(int fingerId, Vec2 screen);
    void touchUp(int fingerId);
    void touchCancel(int fingerId);
    void setBackKey(bool held);  // Escape or the platform back button
    // A press of a back button on screen: the back key reads as held in the next frame.
    void tapBackKey();
    // A key of the focus went down or up. A press and release between two frames still reads
    // as went-down in the next one.
    void setKey(NavKey key, bool held);
    // A gamepad's left stick, each axis -1..1 (x right, y up); zero while none is there.
    void setStick(Vec2 stick);

    // Reading (during a frame).
    Vec2 mouseScreen() const;
    bool mouseHeld() const;
    bool mouseWentDown() const;  // the primary button went down in this frame
    bool mouseWentUp() const;
    const std::vector<Touch>& touches() const;
    const Touch* touch(int fingerId) const;
    bool backKey() const;  // held in this frame
    bool keyHeld(NavKey key) const;      // in this frame
    bool keyWentDown(NavKey key) const;  // pressed since the last frame
    Vec2 stick() const;
    // A press that a finger or the mouse began in this frame (the focus's own presses aside).
    bool pointerBegan() const;
    // Something in front of the game (a panel) has answered the back key: it reads as not held
    // until it is let go, so the scene behind does not also act on it.
    void claimBackKey();
    // What stands in front of the world, as the UI tells it: whether a UI element takes a press
    // that begins at this point (game-view pixels), and the panel up in front (null: none).
    // A press is given its reach when it begins and keeps it to its release, even when the
    // panel closes in between: one the UI took reaches no object of the world; one that began
    // while a panel was up reaches only what lies inside that panel.
    std::function<bool(Vec2 screen)> takenInFront;
    std::function<Object*()> frontPanel;
    // Whether the press of this pointer that began last may reach `o`.
    bool pressReaches(int fingerId, const Object& o) const;
    // Whether a press beginning now could reach `o`: no panel is up, or `o` lies inside it.
    bool reachableNow(const Object& o) const;
    // Whether the game wants the system pointer shown. The window shows or hides the real one
    // to match after every frame; headless it is only kept here. Shown again at every scene load.
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    bool cursorVisible() const { return cursorVisible_; }
    // When off, a touch that begins while another is down is ignored altogether.
    bool multiTouchEnabled = true;

    // Where a pointer is in this frame: the mouse always, a touch while it is reported.
    // Throws SceneFault for a finger that is not there, and pointerWorld also when the world
    // has no camera.
    Vec2 pointerScreen(int fingerId) const;
    Vec2 pointerWorld(int fingerId) const;
    // The mouse button held, or a touch reported and not ended or cancelled.
    bool pointerHeld(int fingerId) const;
    // The finger id of the press on this object while it lasts (its up callback included).
    std::optional<int> pressOn(const Object& o) const;

    void input() override;
    void sceneUnloading() override;

private:
    struct Impl;
    World& world_;
    std::shared_ptr<Impl> impl_;
    bool cursorVisible_ = true;
};

}  // namespace khana
