/*
 * Turns brush contact into progress on the potato. The clean skin's alpha is the only record of
 * that progress, so scrubbing can stop and resume freely, and the contact that finds it complete
 * runs the ending.
 */
#include "recipes/fries/Potatocol.hpp"

#include <algorithm>

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "toolkit/NextArrow.hpp"
#include "toolkit/ScenePart.hpp"
#include "toolkit/tovrel.hpp"

namespace khana {

namespace {
constexpr const char* kWho = "Potatocol";
}

void Potatocol::onTriggerStay(Collider& other) {
    Object& brush = other.object();
    if (brush.tag != kBrushTag) return;
    partOf<SpriteRenderer>(required(hand2, "Potatocol.hand2"), kWho).setEnabled(false);
    auto& foam = partOf<ParticleSystem>(childOf(brush, 0, kWho), kWho);
    // Contact repeats every physics step, so foam and sound start only when idle; otherwise they
    // would restart each time.
    if (!foam.isPlaying()) foam.play();
    auto& sound = partOf<AudioSource>(brush, kWho);
    if (!sound.isPlaying()) sound.play();

    auto& skin = partOf<SpriteRenderer>(childOf(object(), 0, kWho), kWho);
    if (skin.alpha() < 1) {
        // From alpha 0 this takes about 200 steps. The cap makes the skin land on exactly 1, and
        // the ending waits for the next contact.
        skin.color = {1, 1, 1, std::min(1.0f, skin.alpha() + kScrubStep)};
        return;
    }
    World& w = world();
    slideInNext(w);
    // Off at once: the physics steps left in this frame must not finish the potato again.
    other.setEnabled(false);
    w.destroy(brush);
    tovrel_namespace::tovrel::particles_3(w);
    tovrel_namespace::tovrel::amazing(w);
}

}  // namespace khana
