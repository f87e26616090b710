/*
 * Shows one of two packaged sprites on an icon's image and swaps them when the icon is pressed.
 * Choosing a pair loads both and shows the first; each update then tests the frame's mouse and
 * touch input against the icon's rectangle and flips on a hit. Until a pair is chosen, a press
 * changes nothing.
 */
#include "book/sliderpractice.hpp"

#include "book/PackagedSprites.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/ui_image.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana {

void sliderpractice::awake() { rend = partOf<UIImage>(object(), "sliderpractice").refAs<UIImage>(); }

void sliderpractice::choose(const char* a, const char* b) {
    first = PackagedSprites::load(world(), a, "sliderpractice");
    second = PackagedSprites::load(world(), b, "sliderpractice");
    if (!rend) throw SceneFault("sliderpractice on \"" + object().path() + "\" has no image");
    rend->sprite = first;
}

void sliderpractice::flip() {
    if (!rend || first.empty()) return;
    // Any sprite other than first, even one set from elsewhere, goes back to first.
    rend->sprite = rend->sprite == first ? second : first;
}

bool sliderpractice::pressedThisFrame() const {
    auto* input = world().system<InputSystem>();
    if (!input) return false;
    UiRect here = canvasRect(object());
    // Mouse and touches fold into one flag, so several presses in one frame flip once.
    bool on = input->mouseWentDown() && here.contains(screenToCanvas(input->mouseScreen()));
    for (const Touch& t : input->touches())
        on = on || (t.phase == Touch::Phase::Began && here.contains(screenToCanvas(t.screen)));
    // A panel up in front of the icon takes the press.
    return on && reachable(world(), object());
}

void sliderpractice::update() {
    if (pressedThisFrame()) flip();
}

}  // namespace khana
