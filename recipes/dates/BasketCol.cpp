#include "recipes/dates/BasketCol.hpp"

#include <string>

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/text/translator.hpp"
#include "platform/ui/ui_text.hpp"
#include "recipes/dates/DatesScene.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana {

namespace {

constexpr FieldsOf need{"BasketCol"};

}  // namespace

void BasketCol::onCollisionEnter(Collider& other) {
    // The end of the game switches the basket's collider off before removing it: a date that
    // touched it in the same physics step is no catch.
    auto* own = object().getComponent<Collider>();
    if (!own || !own->enabled()) return;
    // Nor is a date that reached the ground in that step.
    if (!other.object().activeInHierarchy()) return;
    ++A;
    need(HitSound, "HitSound").play();
    DatesScene::removeDate(other.object());
    auto k = static_cast<std::size_t>(world().random().range(0, kDateSprites));
    elementOf(Dates, k, "BasketCol.Dates").setEnabled(true);
    need(Img, "Img").setMessage(N_("Dates ={0}"), {std::to_string(A)});
}

}  // namespace khana
