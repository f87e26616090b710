/*
 * Slides one panel between two fixed anchored positions, each move also bringing y to 0.
 */
#include "book/Slider2.hpp"

#include "platform/core/fault.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/ui_image.hpp"

namespace khana {

namespace {
RectTransform& panelOf(const Ref<RectTransform>& r) {
    // Checked on each call, so an unset panel faults when used, not at creation.
    if (!r) throw SceneFault("Slider2.ricesel is not set");
    return *r;
}
}  // namespace

void Slider2::OpenRicesel() { tween::anchoredMove(&panelOf(ricesel), {kOpenX, 0}, kSeconds); }

void Slider2::Close() { tween::anchoredMove(&panelOf(ricesel), {kClosedX, 0}, kSeconds); }

}  // namespace khana
