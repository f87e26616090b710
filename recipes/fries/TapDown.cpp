/*
 * Opens the tap on a touch and closes it when the water is up. The touch handler starts the
 * effects and a tween, and the tween's completion calls Done with copies of what it needs, because
 * the component has been destroyed by then.
 */
#include "recipes/fries/TapDown.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/tween.hpp"
#include "recipes/fries/PotatoClean.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana {

namespace {

constexpr const char* kWho = "TapDown";

// Checks the index so that a short Tap list faults with a clear message instead of reading past
// its end.
const SpriteName& tapPicture(const PotatoClean& c, std::size_t i) {
    if (i < c.Tap.size()) return c.Tap[i];
    throw SceneFault("PotatoClean.Tap has no element " + std::to_string(i) + " (asked by TapDown)");
}

}  // namespace

void TapDown::onPointerDown() {
    World& w = world();
    Object& tap = object();
    PotatoClean* c = controller.get();
    if (!c) throw SceneFault("TapDown.controller is not set or was destroyed");
    partOf<SpriteRenderer>(required(hand, "TapDown.hand"), kWho).setEnabled(false);
    // The handler still reads water and Basket below, so it relies on the component staying alive
    // until it returns.
    w.destroy(*this);
    partOf<ParticleSystem>(childOf(tap, 0, kWho), kWho).play();
    partOf<AudioSource>(tap, kWho).play();
    // With the delay, Done runs 3.5 s after the touch. The closed picture is fetched now, while
    // the controller is known to exist.
    tween::scale(required(water, "TapDown.water"), Vec3{1, 1, 0}, 3)
        .delay(0.5f)
        .onComplete([t = tap.ref(), basket = Basket, closed = tapPicture(*c, 0)] { Done(t, basket, closed); });
    partOf<SpriteRenderer>(tap, kWho).sprite = tapPicture(*c, 1);
}

// Both objects are checked again here, since either may have been destroyed while the water rose.
void TapDown::Done(const Ref<Object>& tap, const Ref<Object>& basket, const SpriteName& closed) {
    Object& t = required(tap, "the tap");
    partOf<AudioSource>(t, kWho).stop();
    partOf<SpriteRenderer>(t, kWho).sprite = closed;
    tween::jump(required(basket, "TapDown.Basket"), {2.98f, -1.33f, 0}, 1, 1, 0.5f).ease(Ease::Linear);
}

}  // namespace khana
