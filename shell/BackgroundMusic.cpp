/*
 * Finds the "BGS" object and returns its AudioSource; without one it throws a SceneFault giving
 * the object's path and the asker.
 */
#include "shell/BackgroundMusic.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"

namespace khana {

AudioSource& backgroundMusic(World& world, const std::string& askedBy) {
    Object& bgs = world.require("BGS", askedBy);
    if (auto* source = bgs.getComponent<AudioSource>()) return *source;
    throw SceneFault("\"" + bgs.path() + "\" has no AudioSource (asked by " + askedBy + ")");
}

}  // namespace khana
