#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"

namespace khana {

// What a sound is, for the grown-ups' volumes: the music, the spoken praise, or an effect.
enum class AudioChannel { Music = 0, Effects = 1, Voice = 2 };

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

    // Which channel a clip plays on; unset, every clip is an effect. Filled in by the game.
    std::function<AudioChannel(const std::string& clip)> channelOf;
    // The clip that sounds for a clip's name: the spoken praise in the game's language
    // ("amazing.hi" for "amazing"); the name itself without it.
    std::function<std::string(const std::string& clip)> spokenClip;
    std::string clipFor(const std::string& clip) const { return spokenClip ? spokenClip(clip) : clip; }
    AudioChannel channel(const std::string& clip) const { return channelOf ? channelOf(clip) : AudioChannel::Effects; }
    // The loudness of a channel, 0..1 (1 unless set); every voice of it is scaled by it at once.
    float level(AudioChannel c) const { return levels_[static_cast<std::size_t>(c)]; }
    void setLevel(AudioChannel c, float level);

    double lengthOf(const std::string& clip) const;
    void add(AudioSource& s) { sources_.push_back(s.refAs<AudioSource>()); }
    // The sources still alive, in the order they woke up.
    std::vector<AudioSource*> sources() const;
    std::uint64_t nextVoiceId() { return ++lastVoiceId_; }

    // How much of its level the music has back after a pause: 0 when the game goes on again,
    // rising to 1 over kMusicFadeIn real seconds, so the music comes back gently.
    static constexpr double kMusicFadeIn = 1.0;
    float musicReturn() const { return musicReturn_; }

    void late() override;
    void pauseChanged(bool paused) override;

private:
    World& world_;
    std::vector<Ref<AudioSource>> sources_;
    std::uint64_t lastVoiceId_ = 0;
    float levels_[3] = {1, 1, 1};
    float musicReturn_ = 1;
};

}  // namespace khana
