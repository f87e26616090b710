/*
 * Answers the exit dialog: 1 quits, 2 closes it and sets the play button by the stored consent,
 * and other numbers do nothing.
 */
#include "shell/DialougeBox.hpp"

#include "platform/core/world.hpp"
#include "platform/tween/tween.hpp"
#include "shell/MainMenu.hpp"
#include "shell/SceneFields.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana {

void DialougeBox::Btn(int Slect) {
    if (Slect == 1) {
        world().quit();
        return;
    }
    if (Slect != 2) return;
    Object& dialog = object();
    // Only x and y shrink to 0; z keeps its scale.
    tween::scale(dialog, {0, 0, dialog.localScale.z}, 1).ease(Ease::InOutBack);
    Object& play = elementOf(Btnssall, 0, "DialougeBox.Btnssall");
    if (storedInt(world(), MainMenu::kConsentKey) != 0) {
        setPressable(play, true, "DialougeBox");
        return;
    }
    // Without consent the panel comes back, and it alone answers presses.
    auto* menu = world().findComponent<MainMenu>();
    if (!menu) throw SceneFault("no MainMenu in the scene (asked by DialougeBox)");
    // Shown before play is disabled, so the player has something left to press.
    menu->Consent.deref().setActive(true);
    setPressable(play, false, "DialougeBox");
}

}  // namespace khana
