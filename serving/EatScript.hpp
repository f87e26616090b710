#pragma once
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "serving/EatRect.hpp"
#include "toolkit/Signal.hpp"

namespace khana {

// The bite area over the food: a press on it takes a bite where the finger is.
class EatScript : public Component {
public:
    Vec3 offset{};  // the world point of the last press
    Signal<> ActionDownEvent;
    Signal<> ActionMoveEvent;  // offered like the drag's; never raised
    Signal<> ActionUpEvent;

    EatRect& eatRect() { return rect_; }

    // A bite hides the system pointer; it comes back once the mouse is off the plate.
    void onPointerDown() override;
    void update() override;

private:
    EatRect rect_{*this};
};

}  // namespace khana
