#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"
#include "toolkit/hints/child_actions.hpp"

namespace khana {

class Object;

// Play without a pointer: a focus among what a press reaches now (pressableNow: the buttons,
// the live containers and tools), shown by a bright ring around it. It shows at the first key
// and hides at the next press of a finger or the mouse.
//
// - The arrows and Tab / Shift+Tab move it in reading order: rows from the top, each from the
//   left; Left and Right step along that order, Up and Down go to the nearest thing of the row
//   above or below. A held key repeats.
// - Enter or Space presses a button, or picks up a container or a tool. With a container held
//   the focus moves among the places it goes (its Hint's `to`), and Enter or Space drops it on
//   the one in focus; Escape puts it back (and is not the back key then).
// - A tool that stirs or scrubs is carried over its place while Enter or Space is held, and
//   follows the arrows there round a circle, as a finger circling would; let go, it is let go.
// - A thing that slides along one line (the basket under the falling dates) moves with the
//   arrows of that line, or the stick, while it has the focus.
// - When what it was on is gone (the step is done), it goes to what the hint would show next.
//
// It acts only through the finger InputSystem::kFocusFinger, pressing, moving and lifting it
// as a child's finger would, so each scene takes a key as it takes a touch.
class KeyFocus : public System {
public:
    static constexpr const char* kObjectName = "KeyFocus";
    static constexpr int kSortingOrder = 999;  // in front of the game, behind the hint hand
    static constexpr double kRepeatDelay = 0.45;
    static constexpr double kRepeatEvery = 0.16;
    static constexpr double kDropSeconds = 0.25;   // a dropped thing is carried to its place
    static constexpr float kStirRadius = 40;       // game-view pixels
    static constexpr double kStirTurnSeconds = 0.5;  // the tool's speed round the circle
    static constexpr float kSlideSpeed = 10;       // world units a second, as fast as a quick finger
    static constexpr float kStickDeadZone = 0.3f;
    static constexpr double kLingerSeconds = 0.6;

    explicit KeyFocus(World& world) : world_(world) {}

    void input() override;
    void late() override;
    void sceneUnloading() override;

    // What the ring is on now (while something is held: where it would go); null when no
    // ring shows.
    Object* focused() const;
    // The thing a key holds now, if any.
    Object* holding() const;
    // Whether the ring shows.
    bool shown() const { return shown_; }

private:
    struct Place {
        Ref<Object> object;  // null: a point of the view (where a drag began)
        Vec2 at{};
    };
    enum class Hold { None, Carrying, Dropping, Stirring, Sliding, Tapping };

    // A place as the reading order takes it: mirrored across in a right-to-left language.
    Vec2 reading(Vec2 p) const;
    // Of what a press reaches (in scene order), those a key reaches, in reading order.
    std::vector<ChildAction> focusables(std::vector<ChildAction> pressable) const;
    std::vector<Place> placesFor(const Object& thing, const ChildAction& action) const;
    void act(const ChildAction& a);
    void holdFrame(InputSystem& in, const std::array<bool, 4>& dirPressed, bool tab, bool back, bool usePressed, bool useHeld);
    void slide(Object& thing, float dir);
    Vec2 direction(const InputSystem& in) const;
    void letGo(bool cancel = false);
    void pressAt(Vec2 screen);
    void moveFinger(Vec2 screen);
    Vec2 placeAt(const Place& p) const;
    void drawRing();
    void hideRing();

    World& world_;
    bool shown_ = false;
    bool rightToLeft_ = false;
    Ref<Object> focus_;
    ChildAction lastSeen_;  // the focused thing as last seen within reach
    Ref<Object> lastThing_;
    double lastSeenAt_ = 0;
    std::array<double, 4> heldSince_{};  // per arrow: when it went down, for the repeat
    std::array<double, 4> lastRepeat_{};
    std::array<bool, 4> wasHeld_{};
    bool pendingUse_ = false;
    Ref<Object> lastTapped_;  // pressed in a row on it, its presses spread over its shape
    int tapsInARow_ = 0;

    Hold hold_ = Hold::None;
    Ref<Object> held_;
    std::vector<Place> places_;
    std::size_t place_ = 0;
    Vec2 finger_{};
    bool fingerDown_ = false;
    Vec2 glideFrom_{};
    double glideStart_ = 0;
    int settleFrames_ = 0;
    float stirAngle_ = 0;
    bool stirStarted_ = false;

    // What the ring goes round, chosen in the input phase and drawn after the frame moved
    // things: an object, or a point of the view.
    Ref<Object> ring_;
    Ref<Object> ringOn_;
    std::optional<Vec2> ringPoint_;
};

}  // namespace khana
