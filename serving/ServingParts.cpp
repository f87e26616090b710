/*
 * Starts the scale tweens that show and hide small buttons, and finds audio sources by object name
 * to play or stop them. Both button calls go through buttonOf, which switches the button before
 * the tween starts, so a shrinking button is already disabled.
 */
#include "serving/ServingParts.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/tween/tween.hpp"
#include "toolkit/ActionButton.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana {

namespace {

// An unset reference ends in a SceneFault that carries the field's name.
Object& buttonOf(const Ref<Object>& button, const std::string& field, bool enable) {
    if (!button) throw SceneFault(field + " is not set");
    partOf<ActionButton>(*button, field).setEnabled(enable);
    return *button;
}

}  // namespace

void popUp(const Ref<Object>& button, const std::string& field) {
    tween::scale(buttonOf(button, field, true), Vec3{0.5f, 0.5f, 1}, 0.5f).ease(Ease::Linear);
}

void popDown(const Ref<Object>& button, const std::string& field) {
    tween::scale(buttonOf(button, field, false), Vec3{0, 0, 1}, 0.5f).ease(Ease::OutBack);
}

void playSound(World& world, const std::string& name, const std::string& askedBy) {
    partOf<AudioSource>(world, name, askedBy).play();
}

void stopSound(World& world, const std::string& name, const std::string& askedBy) {
    partOf<AudioSource>(world, name, askedBy).stop();
}

}  // namespace khana
