#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"

namespace khana {

// Runs every audio source of the world in the late phase, in the order they woke up, and is
// what a mixer reads to mirror the state: the live sources, their voices, volume and loop.
class AudioSystem : public System {
public:
    explicit AudioSystem(World& world) : world_(world) {}

    // Seconds a clip lasts. The presentation layer fills it from the sound files; until then
    // every clip lasts one second. It may throw SceneFault for a sound that does not exist.
    std::function<double(const std::string& clip)> clipLength;
    // Told of every clip started, main or one-shot (the trace and the mixer listen).
    std::function<void(AudioSource&, const std::string& clip)> onPlay;

    double lengthOf(const std::string& clip) const;
    void add(AudioSource& s) { sources_.push_back(s.refAs<AudioSource>()); }
    // The sources still alive, in the order they woke up.
    std::vector<AudioSource*> sources() const;
    std::uint64_t nextVoiceId() { return ++lastVoiceId_; }

    void late() override;

private:
    World& world_;
    std::vector<Ref<AudioSource>> sources_;
    std::uint64_t lastVoiceId_ = 0;
};

}  // namespace khana
