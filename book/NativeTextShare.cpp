/*
 * Sends the translated invitation, ending in the store page's address, to the share service. A
 * click on a button given to listenTo and a direct call both go through ShareText, which starts a
 * routine unless isProcessing says one is under way. The listener ids kept in listening_ let
 * onDestroy take the listeners off again.
 */
#include "book/NativeTextShare.hpp"

#include "platform/core/world.hpp"
#include "platform/services/services.hpp"
#include "platform/text/translator.hpp"
#include "platform/ui/ui_button.hpp"
#include "shell/GameSettings.hpp"

namespace khana {

void NativeTextShare::awake() {
    if (UIButton* b = shareButton.get()) listenTo(*b);
}

void NativeTextShare::onDestroy() {
    for (auto& l : listening_)
        if (UIButton* b = l.button.get()) b->removeListener(l.id);
    listening_.clear();
}

void NativeTextShare::listenTo(UIButton& button) {
    for (auto& l : listening_)
        if (l.button.get() == &button) return;
    // The listener holds a Ref and looks it up at each click, so it does nothing once the Ref
    // yields null.
    Ref<NativeTextShare> self = refAs<NativeTextShare>();
    int id = button.addListener([self] {
        if (NativeTextShare* s = self.get()) s->ShareText();
    });
    listening_.push_back({button.refAs<UIButton>(), id});
}

void NativeTextShare::ShareText() {
    if (isProcessing) return;
    startRoutine(ShareTextInAnroid());
}

std::string NativeTextShare::body() { return translated(world(), kBodyStart) + GameSettings::of(world()).storePage(); }

Routine NativeTextShare::ShareTextInAnroid() {
    isProcessing = true;
    auto* services = world().system<Services>();
    if (!services) throw SceneFault("this world has no services (asked by NativeTextShare)");
    const World& w = world();
    services->shareTextGuarded(Share::TextShare{translated(w, kSubject), body(), translated(w, kSheetTitle)});
    co_await waitUntil([this] { return isFocus; });
    isProcessing = false;
}

}  // namespace khana
