#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace khana {

class Rigidbody;

// The part of a collider that contacts and queries see. Switched off and on through the
// component's enabled flag. A collider belongs to the rigid body on its object or the nearest
// ancestor; without one it is static.
//
// It tells the physics system when it is switched on and off (its enable, disable and destroy
// handlers), so a physics step looks at the colliders that are on and at nothing else of the
// scene: a class derived from it that has such handlers of its own calls these too.
class Collider : public Component {
public:
    bool isTrigger = false;

    // The collider's outline in world space, counter-clockwise in its own frame.
    virtual std::array<Vec2, 4> worldCorners() const = 0;
    // The same outline in its object's own frame, before the transforms, when the collider can
    // say: the physics system then works the corners out again only when this or a transform
    // on the way up changed. Without it they are worked out at every step.
    virtual std::optional<std::array<Vec2, 4>> localCorners() const { return std::nullopt; }
    // Its extent along the view axis: front (nearer the camera) and back world z.
    virtual float frontZ() const = 0;
    virtual float backZ() const = 0;

    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class BodySync;
    // Set by the physics system when it first sees the collider; orders contacts stably.
    std::uint64_t serial_ = 0;
    bool queued_ = false;  // switched on, waiting for the physics system's next sync
};

// A box of size x size.y around offset, in the object's local frame: it follows the object's
// world position, rotation and scale. depth is its size along the view axis.
class BoxCollider : public Collider {
public:
    Vec2 size{1, 1};
    Vec2 offset{};
    float depth = 1;

    std::array<Vec2, 4> worldCorners() const override;
    std::optional<std::array<Vec2, 4>> localCorners() const override;
    float frontZ() const override;
    float backZ() const override;

private:
    float halfDepth() const;
};

}  // namespace khana
