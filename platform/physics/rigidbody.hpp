#pragma once
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace khana {

// Makes its object (and the colliders on it and below it) a moving body. Kinematic bodies
// follow their transform (drags, tweens); dynamic ones are moved by the simulation, which
// writes their position and rotation back every physics step. Like the transform, it has no
// on/off state of its own: its enabled flag is not read. It registers with the physics system
// when it wakes; its body lives while its object is active.
class Rigidbody : public Component {
public:
    void awake() override;

    bool isKinematic = false;
    float gravityScale = 1;
    bool useGravity = true;

    // World units per second, as of the last physics step. A velocity set here takes effect at
    // the next step.
    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) {
        velocity_ = v;
        velocitySet_ = true;
    }

private:
    friend class BodySync;
    Vec2 velocity_{};
    bool velocitySet_ = false;
    bool registered_ = false;
};

}  // namespace khana
