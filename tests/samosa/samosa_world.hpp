#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/particle_system.hpp"
#include "tests/shell/shell_world.hpp"
#include "toolkit/Drag.hpp"
#include "toolkit/tovrel.hpp"

namespace khana::test {

// The four samosa scenes as the game builds them. Things reach a bowl or a pan by being put
// over it, as a finger would leave them; the pointer is the mouse, fed frame by frame.
class SamosaWorld : public ShellWorld {
protected:
    static constexpr int kFilling = 4;
    static constexpr int kDough = 5;
    static constexpr int kSheets = 6;
    static constexpr int kFrying = 7;

    SamosaWorld() { arriveAbove = 0.2f; }

    bool burstPlaying() { return object("Hit_03").getComponent<ParticleSystem>()->isPlaying(); }
    bool animatorOn(const std::string& name) {
        auto* a = object(name).getComponent<Animator>();
        return a && a->enabled();
    }
    bool visible(const std::string& name) {
        auto* r = object(name).getComponent<SpriteRenderer>();
        return r && r->enabled();
    }
    bool gone(const std::string& name) { return world().findAny(name) == nullptr; }

    // The mouse pressed on an object, moved in small circles around a point for `s` seconds
    // (a moved frame each frame), and let go.
    void stir(const std::string& tool, Vec2 around, double s) {
        auto& in = *world().system<InputSystem>();
        Camera* cam = Camera::main(world());
        in.setMouse(cam->worldToScreen(object(tool).position().xy()), true);
        frames();
        double until = world().time() + s;
        for (int k = 0; world().time() < until && world().findAny(tool); ++k) {
            float a = static_cast<float>(k) * 0.2f;
            in.setMouse(cam->worldToScreen(around + Vec2{0.3f * std::cos(a), 0.3f * std::sin(a)}), true);
            frames();
        }
        in.setMouse(cam->worldToScreen(around), false);
        frames();
    }
};

}  // namespace khana::test
