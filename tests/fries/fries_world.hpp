#pragma once
#include <string>

#include "platform/input/input_system.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "recipes/fries/CutterCol.hpp"
#include "recipes/fries/FrieFry.hpp"
#include "tests/shell/shell_world.hpp"
#include "toolkit/ActionButton.hpp"
#include "toolkit/Drag.hpp"
#include "toolkit/tovrel.hpp"

namespace khana::test {

// The four fries scenes as the game builds them, with a mouse that presses, drags and lets go
// at world points as a finger would; a thing put on another lands just over it.
class FriesWorld : public ShellWorld {
protected:
    static constexpr int kWashing = 8;
    static constexpr int kCutting = 9;
    static constexpr int kSoaking = 10;
    static constexpr int kFrying = 11;

    FriesWorld() { arriveAbove = 0.1f; }

    SpriteRenderer& sprite(const std::string& name) { return *object(name).getComponent<SpriteRenderer>(); }
    bool shown(const std::string& name) { return sprite(name).enabled(); }
    // The front-most collider's object under a world point, as a finger would press it.
    Object* pickedAt(Vec2 at) {
        Collider* c = world().system<PhysicsSystem>()->pick(at);
        return c ? &c->object() : nullptr;
    }
};

}  // namespace khana::test
