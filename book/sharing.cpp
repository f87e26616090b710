#include "book/sharing.hpp"

#include "book/NativeTextShare.hpp"
#include "book/PackagedSprites.hpp"
#include "platform/core/world.hpp"
#include "platform/services/services.hpp"
#include "platform/ui/ui_button.hpp"

namespace khana {

Routine sharing::SHare() {
    PackagedSprites::load(world(), kPicture, "sharing");
    co_await nextFrame();
    auto* services = world().system<Services>();
    if (!services) throw SceneFault("this world has no services (asked by sharing)");
    services->sharePictureGuarded(kPicture);
}

void sharing::InsertBtn() {
    auto* text = world().findComponent<NativeTextShare>();
    if (!text) throw SceneFault("sharing.InsertBtn: the scene has no NativeTextShare");
    text->shareButton = CurrentBtn;
    // The button handed over shares the text when clicked, as the one bound at creation does.
    if (UIButton* b = CurrentBtn.get()) text->listenTo(*b);
}

}  // namespace khana
