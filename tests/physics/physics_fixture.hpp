/*
 * Builds a small world with real physics and turns its contacts into strings that a test can
 * compare in order. Boxes made by box() share one log through their ContactLog components;
 * frames() advances the world and so fills it, of() picks out one listener's lines and take()
 * empties it between phases.
 */
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/registration.hpp"
#include "platform/physics/rigidbody.hpp"

namespace khana::test {

// Writes down every contact callback as "kind:other@step" (step = physics steps so far).
struct ContactLog : Component {
    // Must be set before the first contact, since put() writes through it unchecked.
    std::vector<std::string>* out = nullptr;
    std::string tagName;
    void put(const char* kind, Collider& other) {
        // Adding 0.5 rounds to the nearest step: a quotient of 2.9999 from summed fractions gives
        // 3, where plain truncation would give 2.
        int step = static_cast<int>(world().clock().fixedTime / Clock::kFixedStep + 0.5);
        out->push_back(tagName + " " + kind + ":" + other.object().name + "@" + std::to_string(step));
    }
    void onTriggerEnter(Collider& o) override { put("enter", o); }
    void onTriggerStay(Collider& o) override { put("stay", o); }
    void onTriggerExit(Collider& o) override { put("exit", o); }
    void onCollisionEnter(Collider& o) override { put("hit", o); }
};

// None adds no Rigidbody, which leaves the collider static.
enum class Body { None, Kinematic, Dynamic };

struct PhysicsWorld : ::testing::Test {
    // Some cases fault on purpose; the faults are counted, not printed.
    static void SetUpTestSuite() {
        registerPhysicsClasses();
        Log::setQuiet(true);
    }
    static void TearDownTestSuite() { Log::setQuiet(false); }

    World world;
    // Declared after world because its initialiser uses it.
    PhysicsSystem& physics = world.addSystem<PhysicsSystem>(world);
    std::vector<std::string> log;

    // A box of the given size at (x, y), logging its contacts.
    Object& box(const std::string& name, Vec2 at, Body body = Body::None, bool trigger = false, Vec2 size = {1, 1}) {
        Object& o = world.createObject(name);
        o.localPosition = {at.x, at.y, 0};
        auto& c = o.addComponent<BoxCollider>();
        c.isTrigger = trigger;
        c.size = size;
        if (body != Body::None) {
            auto& rb = o.addComponent<Rigidbody>();
            rb.isKinematic = body == Body::Kinematic;
            // Gravity is off so that a dynamic box stays put unless a test turns it on.
            rb.useGravity = false;
        }
        auto& l = o.addComponent<ContactLog>();
        l.out = &log;
        l.tagName = name;
        return o;
    }
    void frames(int n) {
        // Frames are shorter than physics steps, 60 to 50 a second, so the first frame runs no
        // step and frames(3) on a new world reaches step 2.
        for (int i = 0; i < n; ++i) world.frame(1.0 / 60);
    }
    int steps() const { return static_cast<int>(world.clock().fixedTime / Clock::kFixedStep + 0.5); }
    std::vector<std::string> take() { return std::exchange(log, {}); }
    std::vector<std::string> of(const std::string& prefix) const {
        std::vector<std::string> out;
        // The added space makes the whole name match: "pot" does not pick up lines of "pot2".
        for (auto& l : log)
            if (l.rfind(prefix + " ", 0) == 0) out.push_back(l);
        return out;
    }
};

}  // namespace khana::test
