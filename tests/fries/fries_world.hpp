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
// at world points as a finger would.
class FriesWorld : public ShellWorld {
protected:
    static constexpr int kWashing = 8;
    static constexpr int kCutting = 9;
    static constexpr int kSoaking = 10;
    static constexpr int kFrying = 11;

    void open(int scene) {
        start(scene);
        frames(10);  // past the receivers' first tenth of a second
    }

    InputSystem& input() { return *world().system<InputSystem>(); }
    Vec2 screenOf(Vec2 worldPoint) { return Camera::main(world())->worldToScreen(worldPoint); }
    void press(Vec2 at) {
        input().setMouse(screenOf(at), true);
        frames();
    }
    void moveTo(Vec2 at, int overFrames = 10) {
        Vec2 from = Camera::main(world())->screenToWorld(input().mouseScreen());
        for (int i = 1; i <= overFrames; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(overFrames);
            input().setMouse(screenOf(from + (at - from) * t), true);
            frames();
        }
    }
    void letGo() {
        input().setMouse(input().mouseScreen(), false);
        frames();
    }
    // Presses on the object, carries it to the point and lets go there.
    void dragTo(const std::string& name, Vec2 to) {
        press(object(name).position().xy());
        moveTo(to);
        letGo();
    }
    // Puts an object over another; the contact comes with the next physics step.
    void putOn(const std::string& name, const std::string& target) {
        object(name).setPosition(object(target).position() + Vec3{0, 0.1f, 0});
        frames(2);
    }

    float x(const std::string& name) { return object(name).position().x; }
    float y(const std::string& name) { return object(name).position().y; }
    SpriteRenderer& sprite(const std::string& name) { return *object(name).getComponent<SpriteRenderer>(); }
    bool shown(const std::string& name) { return sprite(name).enabled(); }
    bool playing(const std::string& name) { return object(name).getComponent<AudioSource>()->isPlaying(); }
    bool colliderOn(const std::string& name) {
        auto* c = object(name).getComponent<Collider>();
        return c && c->enabled();
    }
    int clicksPlaying() {
        int n = 0;
        for (const char* c : tovrel_namespace::tovrel::clickNames()) n += playing(c);
        return n;
    }
    // The front-most collider's object under a world point, as a finger would press it.
    Object* pickedAt(Vec2 at) {
        Collider* c = world().system<PhysicsSystem>()->pick(at);
        return c ? &c->object() : nullptr;
    }
};

}  // namespace khana::test
