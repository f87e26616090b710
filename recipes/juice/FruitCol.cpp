/*
 * Washes the fruit through repeated trigger contacts: the dust's alpha holds the progress, and
 * once it is used up washed runs the ending a single time, guarded by done_.
 */
#include "recipes/juice/FruitCol.hpp"

#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "toolkit/NextArrow.hpp"
#include "toolkit/ScenePart.hpp"
#include "toolkit/tovrel.hpp"

namespace khana {

namespace {
constexpr const char* kWho = "FruitCol";
}  // namespace

void FruitCol::onTriggerStay(Collider& other) {
    if (done_ || other.object().tag != kWaterTag) return;
    auto& dust = partOf<SpriteRenderer>(childOf(object(), 0, kWho), kWho);
    // From alpha 1 this takes about 200 steps. The step that uses up the dust still returns here,
    // so the ending needs one more contact.
    if (dust.alpha() > 0) {
        dust.color = {1, 1, 1, dust.alpha() - kWashPerStep};
        return;
    }
    washed();
}

void FruitCol::washed() {
    done_ = true;
    World& w = world();
    tween::moveX(w.require("next", kWho), kNextArrowX, 1).ease(Ease::InOutBack);
    w.destroy(w.require("ShowerFruit", kWho));
    tovrel_namespace::tovrel::amazing(w);
    tovrel_namespace::tovrel::particles_3(w);
}

}  // namespace khana
