#include "serving/EatScript.hpp"

#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"

namespace khana {

void EatScript::onPointerDown() {
    auto* input = world().system<InputSystem>();
    if (!input) throw SceneFault("EatScript needs the input system");
    int finger = input->pressOn(object()).value_or(InputSystem::kMouse);
    Vec2 p = input->pointerWorld(finger);
    offset = {p.x, p.y, 0};
    rect_.AddMask(offset.x, offset.y);
    // The desktop pointer stays visible: a child on a touch screen never sees one, and a
    // hidden mouse pointer would leave a parent at the desktop without a way to aim.
    ActionDownEvent.raise();
}

}  // namespace khana
