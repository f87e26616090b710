/*
 * Answers the taps on the two pot lids and opens the results scene. Both lid routines hide the tap
 * hint, send their lid off with liftOff(), and switch the pot's collider on only after a second,
 * the time the lid's jump takes.
 */
#include "recipes/biryani/RiceMixing.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/tween.hpp"
#include "shell/BackKey.hpp"
#include "toolkit/ActionButton.hpp"
#include "toolkit/NextArrow.hpp"
#include "toolkit/ScenePart.hpp"
#include "toolkit/tovrel.hpp"

namespace khana {

namespace {

constexpr const char* kWho = "RiceMixing";

constexpr FieldsOf need{"RiceMixing"};

// A lid tapped off the pot flies away to the right.
void liftOff(Object& lid) {
    // Switched off first, so that a lid already in the air does not answer another tap.
    partOf<ActionButton>(lid, kWho).setEnabled(false);
    tween::jump(lid, {8, 0, 0}, 1, 1, 1).ease(Ease::Linear);
}

}  // namespace

Routine RiceMixing::Potbutton() {
    partOf<SpriteRenderer>(need(hand1, "hand1"), kWho).setEnabled(false);
    liftOff(need(potcap, "potcap"));
    // The jump is not awaited: the lid and ChickenPot move together during the wait below.
    tween::jump(need(ChickenPot, "ChickenPot"), {2.84f, -1.27f, 0}, 2, 1, 0.5f).ease(Ease::Linear);
    co_await wait(1);
    partOf<SpriteRenderer>(world(), "hand", kWho).setEnabled(true);
    partOf<Collider>(need(pot, "pot"), kWho).setEnabled(true);
}

// Unlike Potbutton() it brings in no further bowl: the effects play at once, and slideInNext()
// follows when the pot's collider is back on.
Routine RiceMixing::Potbutton1() {
    World& w = world();
    partOf<SpriteRenderer>(need(hand1, "hand1"), kWho).setEnabled(false);
    liftOff(need(potcap1, "potcap1"));
    partOf<ParticleSystem>(w, "Smoke", kWho).play();
    partOf<AudioSource>(w, "Amazing", kWho).play();
    tovrel_namespace::tovrel::particles_3(w);
    co_await wait(1);
    partOf<Collider>(need(pot, "pot"), kWho).setEnabled(true);
    slideInNext(world());
}

void RiceMixing::Next() { world().loadScene(kResultsScene); }

}  // namespace khana
