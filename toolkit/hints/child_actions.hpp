#pragma once
#include <vector>

namespace khana {

class Object;
class World;

enum class Gesture { Tap, Drag, Stir };

// One thing the child can do now: press `thing`, and for a drag or stir take it to `target`.
struct ChildAction {
    Object* thing = nullptr;
    Object* target = nullptr;  // nullptr for a tap
    Gesture gesture = Gesture::Tap;
};

// What the child can act on now, and where it goes: every object with a Hint (and no `aside`)
// whose way of being acted on is switched on (an enabled button, a drag and its collider, or a
// collider), that stands in view and at rest (no tween moves it), and that a press at its
// place reaches (it is the front-most collider there, and nothing in front takes the press),
// with a drag or stir target active in view. In scene order. The hint hand shows these, and
// anything else that guides the child (a keyboard focus) can move among them.
std::vector<ChildAction> childActionsNow(const World& world);

// Whether the child can act on this object now, by the rule above (its target aside).
bool childCanPress(const World& world, const Object& thing);

}  // namespace khana
