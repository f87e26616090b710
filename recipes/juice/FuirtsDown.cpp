/*
 * Drops one berry from the bowl per press: A is the index of the next child to fall, and the last
 * one also ends the step and brings in the arrow.
 */
#include "recipes/juice/FuirtsDown.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "toolkit/NextArrow.hpp"
#include "toolkit/ScenePart.hpp"
#include "toolkit/tovrel.hpp"

namespace khana {

namespace {
constexpr const char* kWho = "FuirtsDown";
}  // namespace

void FuirtsDown::onPointerDown() {
    World& w = world();
    Object& bowl = object();
    // A body that is no longer kinematic is moved by physics, so the berry falls.
    partOf<Rigidbody>(childOf(bowl, static_cast<std::size_t>(A), kWho), kWho).isKinematic = false;
    // True from the last index, kBerries - 1, onwards.
    if (A > kBerries - 2) {
        // Without its collider the bowl gets no more presses, so A can't run past the last berry.
        w.destroy(partOf<Collider>(bowl, kWho));
        partOf<SpriteRenderer>(bowl, kWho).setEnabled(false);
        w.destroy(w.require("hand", kWho));
        slideInNext(w);
        tovrel_namespace::tovrel::good_job(w);
        tovrel_namespace::tovrel::particles_2(w);
        return;
    }
    partOf<AudioSource>(w, "click_5", kWho).play();
    ++A;
}

}  // namespace khana
