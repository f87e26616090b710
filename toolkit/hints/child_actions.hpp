#pragma once
#include <vector>

#include "platform/core/math.hpp"

namespace khana {

class Object;
class World;

enum class Gesture { Tap, Drag, Stir };

// One thing the child can do now: press `thing`, and for a drag or a stir take it to `to`.
// Places are in game-view pixels (y down), where a finger would press: the world seen through
// the main camera, or a UI element's centre.
struct ChildAction {
    Object* thing = nullptr;
    Object* target = nullptr;  // where a drag or a stir goes; nullptr for a tap, or a way back
    Gesture gesture = Gesture::Tap;
    Vec2 at{};  // the thing
    Vec2 to{};  // where it goes (at, for a tap)
    Vec2 handAt{};  // where the hint hand presses it: at, or the Hint's handAt from there
    double idleSeconds = 4;  // how long the child has been idle before the hand shows it
    // A drag with nowhere to go yet (the dates' basket before the next date is in view): no
    // target, `to` is `at`, and the hand shows it by swaying the thing left and right.
    bool sway = false;
};

// What the child can act on now, and where it goes: every object with a Hint (and no `aside`)
// whose way of being acted on is switched on (an enabled button, a drag and its collider, the
// part named by `by`, or a collider), that stands in view and at rest (no tween moves it), and
// that a press at its place reaches (the front-most collider or UI button there), with a drag
// or stir target active in view. A thing already standing on its drag target (a potato pushed
// into the cutter) goes back to where its drag began. In scene order. The hint hand shows
// these; anything else that guides the child (a keyboard focus) can move among them.
std::vector<ChildAction> childActionsNow(const World& world);

// The same with the things set aside from the hints (the grown-ups' settings, the book, a
// link): everything of the scene a press reaches now, by the same rules. The keyboard focus
// moves among these.
std::vector<ChildAction> pressableNow(const World& world);

}  // namespace khana
