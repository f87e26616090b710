#pragma once
#include <string>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/physics/rigidbody.hpp"
#include "recipes/biryani/BowlCol.hpp"
#include "recipes/biryani/RiceMixing.hpp"
#include "tests/shell/shell_world.hpp"
#include "toolkit/Drag.hpp"
#include "toolkit/tovrel.hpp"

namespace khana::test {

// The two biryani scenes as the game builds them. Containers arrive at the pot by being put
// over it, as a finger would leave them; the sounds are watched frame by frame.
class BiryaniWorld : public ShellWorld {
protected:
    static constexpr int kMasala = 2;
    static constexpr int kRice = 3;

    void open(int scene) {
        start(scene);
        frames(10);  // the pot's references are found 0.1 s in
    }
    Object& pot() { return object("pot"); }
    BowlCol& bowl() { return *pot().getComponent<BowlCol>(); }

    // What the pot would do for a container that it let draggable: switch it on.
    void release(const std::string& name) {
        object(name).getComponent<Collider>()->setEnabled(true);
        object(name).getComponent<Animator>()->setEnabled(true);
    }
    // Puts the object over the pot; its contact comes with the next physics step.
    void arrive(const std::string& name) {
        object(name).setPosition(pot().position() + Vec3{0, 0.3f, 0});
        frames(2);
    }

    bool playing(const std::string& name) { return object(name).getComponent<AudioSource>()->isPlaying(); }
    int clicksPlaying() {
        int n = 0;
        for (const char* c : tovrel_namespace::tovrel::clickNames()) n += playing(c);
        return n;
    }
    // How many praise voices start during `s` seconds of play.
    int praisesStartedIn(double s) {
        Object& group = object("Sounds");
        std::vector<bool> was(group.children().size());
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
};

}  // namespace khana::test
