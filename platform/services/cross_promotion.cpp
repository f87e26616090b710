/*
 * Shows one promotion panel at a time and spaces the showings by the world's unscaled clock.
 * showInterstitial builds the layer and keeps a reference to it in panel_; the Close button and
 * sceneUnloading both take it down through close. CrossPromotionView holds no panel state: it
 * picks a canvas and forwards to the world's Services.
 */
#include "platform/services/cross_promotion.hpp"

#include <algorithm>

#include "platform/core/world.hpp"
#include "platform/services/service_panels.hpp"
#include "platform/services/services.hpp"
#include "platform/ui/canvas.hpp"

namespace khana {

void CrossPromotion::setRootCanvas(Object* canvas) { root_ = canvas ? canvas->ref() : Ref<Object>(); }

// Counted from the opening, not the closing: shown at 100, it gives 30 at 130 and 0 from 160 on.
double CrossPromotion::coolDownLeft() const {
    if (!lastShown_) return 0;
    return std::max(0.0, *lastShown_ + kCoolDownSeconds - world_.clock().unscaledTime);
}

bool CrossPromotion::showInterstitial(Object* canvas) {
    if (isShowing()) return false;
    // The small margin keeps a rounding remainder in the subtraction from counting as time left.
    if (coolDownLeft() > 1e-9) {
        tell("cooling down");
        return false;
    }
    if (!canvas) canvas = root_.get();
    Canvas* over = canvas ? canvasOf(*canvas) : nullptr;
    // A canvas with order 5 puts the panel at 105; without a canvas it goes to 1000.
    int order = over ? over->sortingOrder + 100 : 1000;
    Object& layer = panel::layer(world_, "CrossPromotion", canvas, order);
    panel::image(world_, "Shade", layer, {{0.5f, 0.5f}, {}, {Canvas::kWidth, Canvas::kHeight}}, "", {0, 0, 0, 0.55f});
    Object& card = panel::image(world_, "Card", layer, {{0.5f, 0.5f}, {}, {820, 500}}, "panel", {});
    panel::text(world_, "Title", card, {{0.5f, 1}, {0, -70}, {760, 80}}, kTitle, 52);
    panel::text(world_, "Message", card, {{0.5f, 1}, {0, -150}, {760, 60}}, N_("Six dishes to cook: try another one next!"), 30);
    // Six pictures 120 apart run from -300 to 300, centred on the card.
    float x = -300;
    for (const char* dish : {"dish_biryani", "dish_samosa", "dish_fries", "dish_kheer", "dish_juice", "dish_dates"}) {
        panel::image(world_, dish, card, {{0.5f, 0.5f}, {x, -10}, {100, 100}}, dish, {});
        x += 120;
    }
    panel::button(world_, "Close", card, {{0.5f, 0}, {0, 60}, {240, 80}}, "btn_pill_green", N_("Close"), [this] { close(); });
    panel_ = layer.ref();
    lastShown_ = world_.clock().unscaledTime;
    tell("shown");
    return true;
}

void CrossPromotion::close() {
    Object* p = panel_.get();
    // A second close finds no panel and returns, so "closed" is told once per showing.
    if (!p) return;
    p->setActive(false);  // gone from view at once; the object goes at the end of the frame
    world_.destroy(*p);
    panel_.reset();
    tell("closed");
}

void CrossPromotion::sceneUnloading() { close(); }

namespace {
CrossPromotion& crossPromotionOf(World& world) {
    auto* s = world.system<Services>();
    // Showing and closing throw without services, whereas isShowing just answers false.
    if (!s) throw SceneFault("this world has no services, so no cross-promotion");
    return s->crossPromotion();
}
}  // namespace

void CrossPromotionView::setRootCanvas(Object& canvas) { rootCanvas = canvas.ref(); }

bool CrossPromotionView::showInterstitial() {
    Object* canvas = rootCanvas.get();
    if (!canvas) {
        Canvas* c = canvasOf(object());
        // If this is null too, CrossPromotion falls back to its own root canvas.
        canvas = c ? &c->object() : nullptr;
    }
    return crossPromotionOf(world()).showInterstitial(canvas);
}

bool CrossPromotionView::isShowing() const {
    auto* s = world().system<Services>();
    return s && s->crossPromotion().isShowing();
}

void CrossPromotionView::close() { crossPromotionOf(world()).close(); }

}  // namespace khana
