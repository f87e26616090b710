/*
 * Plays the contact sound before Receiver handles the touch, so an unset or destroyed ContactSound
 * faults before any row runs.
 */
#include "recipes/samosa/SamosaCol.hpp"

#include "platform/audio/audio_source.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana {

void SamosaCol::onTriggerEnter(Collider& other) {
    Object* sound = ContactSound.get();
    if (!sound) throw SceneFault("SamosaCol.ContactSound is not set or was destroyed");
    partOf<AudioSource>(*sound, "SamosaCol").play();
    Receiver::onTriggerEnter(other);
}

}  // namespace khana
