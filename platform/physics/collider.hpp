#pragma once
#include <array>
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace khana {

class Rigidbody;

// The part of a collider that contacts and queries see. Switched off and on through the
// component's enabled flag. A collider belongs to the rigid body on its object or the nearest
// ancestor; without one it is static.
class Collider : public Component {
public:
    bool isTrigger = false;

    // The collider's outline in world space, counter-clockwise in its own frame.
    virtual std::array<Vec2, 4> worldCorners() const = 0;
    // Its extent along the view axis: front (nearer the camera) and back world z.
    virtual float frontZ() const = 0;
    virtual float backZ() const = 0;

    Rigidbody* attachedRigidbody() const;

private:
    friend class BodySync;
    // Set by the physics system when it first sees the collider; orders contacts stably.
    std::uint64_t serial_ = 0;
};

// A box of size x size.y around offset, in the object's local frame: it follows the object's
// world position, rotation and scale. depth is its size along the view axis.
class BoxCollider : public Collider {
public:
    Vec2 size{1, 1};
    Vec2 offset{};
    float depth = 1;

    std::array<Vec2, 4> worldCorners() const override;
    float frontZ() const override;
    float backZ() const override;

private:
    float halfDepth() const;
};

}  // namespace khana
