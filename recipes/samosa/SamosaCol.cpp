#include "recipes/samosa/SamosaCol.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/registry.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana {

void SamosaCol::onTriggerEnter(Collider& other) {
    Object* sound = ContactSound.get();
    if (!sound) throw SceneFault("SamosaCol.ContactSound is not set or was destroyed");
    partOf<AudioSource>(*sound, "SamosaCol").play();
    Receiver::onTriggerEnter(other);
}

void registerSamosaCol() {
    Registry::global()
        .add<SamosaCol>("SamosaCol")
        .inherits<Receiver>()
        .field("A", &SamosaCol::A)
        .field("B", &SamosaCol::B)
        .field("C", &SamosaCol::C)
        .field("D", &SamosaCol::D)
        .field("serving", &SamosaCol::serving)
        .field("ContactSound", &SamosaCol::ContactSound);
}

}  // namespace khana
