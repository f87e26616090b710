/*
 * Both operations start a tween of the panel's anchored position towards a fixed x, with y at 0,
 * and return without waiting for it to end.
 */
#include "book/OptionSlider.hpp"

#include "platform/core/fault.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/ui_image.hpp"

namespace khana {

namespace {
// Checked on each call, so an unset panel is reported before a tween starts.
RectTransform& panelOf(const Ref<RectTransform>& r) {
    if (!r) throw SceneFault("OptionSlider.MainMenu is not set");
    return *r;
}
}  // namespace

void OptionSlider::OptoinMenu() { tween::anchoredMove(&panelOf(MainMenu), {kOpenX, 0}, kSeconds); }

void OptionSlider::CloseOptoinMenu() { tween::anchoredMove(&panelOf(MainMenu), {kClosedX, 0}, kSeconds); }

}  // namespace khana
