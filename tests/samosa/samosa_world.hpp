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

    void open(int scene) {
        start(scene);
        frames(10);  // the receivers wake up to contacts 0.1 s in
    }

    // What a row would do for the container that comes before: make this one live.
    void release(const std::string& name) {
        object(name).getComponent<Collider>()->setEnabled(true);
        if (auto* a = object(name).getComponent<Animator>()) a->setEnabled(true);
    }
    // Puts the object over the receiver; its contact comes with the next physics step.
    void arrive(const std::string& name, const std::string& onto) {
        object(name).setPosition(object(onto).position() + Vec3{0, 0.2f, 0});
        frames(2);
    }

    bool playing(const std::string& name) { return object(name).getComponent<AudioSource>()->isPlaying(); }
    int clicksPlaying() {
        int n = 0;
        for (const char* c : tovrel_namespace::tovrel::clickNames()) n += playing(c);
        return n;
    }
    bool burstPlaying() { return object("Hit_03").getComponent<ParticleSystem>()->isPlaying(); }
    // How many praise voices start during `s` seconds of play.
    int praisesStartedIn(double s) {
        Object& group = object("Sounds");
        std::vector<bool> was(group.children().size());
        for (std::size_t k = 0; k < was.size(); ++k) was[k] = group.child(k)->getComponent<AudioSource>()->isPlaying();
        int started = 0;
        double until = world().time() + s;
        while (world().time() < until) {
            frames();
            for (std::size_t k = 0; k < was.size(); ++k) {
                bool now = group.child(k)->getComponent<AudioSource>()->isPlaying();
                started += now && !was[k];
                was[k] = now;
            }
        }
        return started;
    }
    bool colliderOn(const std::string& name) {
        auto* c = object(name).getComponent<Collider>();
        return c && c->enabled();
    }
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
