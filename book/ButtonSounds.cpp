/*
 * Walks the world's objects once at start and adds to each UIButton found a listener that plays
 * the shared source; buttons created later get none.
 */
#include "book/ButtonSounds.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/ui_button.hpp"

namespace khana {

void ButtonSounds::start() {
    if (!sound) throw SceneFault("ButtonSounds.sound is not set");
    // Listeners capture this copy, not the component, and check it on each click.
    Ref<AudioSource> tap = sound;
    world().forEachObject([&](Object& o) {
        for (UIButton* b : o.getComponents<UIButton>())
            b->addListener([tap] {
                if (AudioSource* s = tap.get()) s->play();
            });
    });
}

}  // namespace khana
