/*
 * Runs the spoon's part of the filling scene as a timed routine: a tap starts two dips, after
 * which the spoon changes from a button into something to drag. Next then opens the scene that
 * follows in the build order.
 */
#include "recipes/samosa/DoughFilling.hpp"

#include "platform/core/world.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/tween.hpp"
#include "shell/BackKey.hpp"
#include "toolkit/ActionButton.hpp"
#include "toolkit/Drag.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana {

namespace {

constexpr const char* kWho = "DoughFilling";

constexpr FieldsOf need{"DoughFilling"};

}  // namespace

// Two dips into the bowl fill the spoon; then it can be dragged to the sheet.
Routine DoughFilling::Sp() {
    Object& s = need(spoon, "spoon");
    // Switched off first, so a second tap cannot start another routine while this one waits.
    partOf<ActionButton>(s, kWho).setEnabled(false);
    partOf<SpriteRenderer>(need(hand, "hand"), kWho).setEnabled(false);
    // Each dip tilts to 22 degrees and back in half a second each way, so both take 2 seconds. The
    // spoon's first child starts to fade in with the second dip, at 1 second.
    for (int dip = 0; dip < 2; ++dip) {
        if (dip > 0) tween::fade(childOf(s, 0, kWho), 1, 2);
        tween::rotate(s, 22, 0.5f).ease(Ease::Linear);
        co_await wait(0.5);
        tween::rotate(s, 0, 0.5f).ease(Ease::Linear);
        co_await wait(0.5);
    }
    tween::fade(childOf(s, 0, kWho), 1, 2);
    // The routine may run again for a later sheet; the check keeps a second Drag from being added.
    if (!s.getComponent<Drag>()) s.addComponent<Drag>();
    partOf<SpriteRenderer>(need(hand1, "hand1"), kWho).setEnabled(true);
}

void DoughFilling::Next() { world().loadScene(world().sceneIndex() + 1); }

}  // namespace khana
