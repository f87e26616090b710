/*
 * Plays the step between filling the sink and scrubbing. One tap starts a routine that moves the
 * potato, basket and brush with overlapping tweens, and Next loads the following scene by index.
 */
#include "recipes/fries/PotatoClean.hpp"

#include "platform/core/world.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/tween.hpp"
#include "shell/BackKey.hpp"
#include "toolkit/ActionButton.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana {

namespace {
constexpr const char* kWho = "PotatoClean";
}

Routine PotatoClean::PotatoJump() {
    partOf<SpriteRenderer>(required(hand1, "PotatoClean.hand1"), kWho).setEnabled(false);
    Object& potato = required(Potato, "PotatoClean.Potato");
    // Without its button the potato can't start the routine twice; a potato that has none is
    // accepted.
    if (auto* button = potato.getComponent<ActionButton>()) world().destroy(*button);
    // Parented before the jump because the landing point is in the sink's local coordinates.
    potato.setParent(&required(sink, "PotatoClean.sink"));
    tween::localJump(potato, {0.1f, -0.19f, 0}, 2, 1, 0.5f).ease(Ease::Linear);
    tween::moveX(required(Basket, "PotatoClean.Basket"), kBasketGoneX, 1).ease(Ease::InOutBack);
    // The brush lands where the basket stood.
    tween::jump(required(cleaner, "PotatoClean.cleaner"), {2.98f, -1.33f, 0}, 1, 1, 0.5f).ease(Ease::Linear).delay(1);
    // Covers the basket's exit; the brush's delayed jump starts at about the same moment, so its
    // hint lights up while it is still landing.
    co_await wait(1);
    partOf<SpriteRenderer>(required(hand2, "PotatoClean.hand2"), kWho).setEnabled(true);
}

void PotatoClean::Next() { world().loadScene(world().sceneIndex() + 1); }

}  // namespace khana
