/*
 * Plays sounds as timed voices: one main voice for the source's clip, and one-shots that may
 * overlap it and each other. Starting a voice takes its clip, length and id from the audio system,
 * and advance adds up time until the voice reaches that length. Without an audio system a voice
 * still runs, with a length of one second.
 */
#include "platform/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.hpp"
#include "platform/core/world.hpp"

namespace khana {

void AudioSource::awake() {
    if (registered_) return;
    if (auto* s = world().system<AudioSystem>()) {
        s->add(*this);
        registered_ = true;
    }
}

void AudioSource::onEnable() {
    if (playOnEnable) play();
}

void AudioSource::onDisable() { stop(); }

AudioVoice AudioSource::startVoice(const std::string& name, float volumeScale) {
    AudioSystem* sys = world().system<AudioSystem>();
    AudioVoice v;
    v.clip = sys ? sys->clipFor(name) : name;
    v.volumeScale = volumeScale;
    v.length = sys ? sys->lengthOf(v.clip) : 1.0;  // may throw for a missing sound: nothing starts
    v.id = sys ? sys->nextVoiceId() : 0;
    v.startedFrame = world().clock().frame;
    return v;
}

void AudioSource::announce(const std::string& name) {
    AudioSystem* sys = world().system<AudioSystem>();
    if (sys && sys->onPlay) sys->onPlay(*this, name);
}

void AudioSource::play() {
    if (clip.empty() || !isActiveAndEnabled()) return;
    // If this throws, a main voice that was already playing goes on unchanged.
    main_ = startVoice(clip.name, 1);
    playing_ = true;
    paused_ = false;
    announce(clip.name);
}

void AudioSource::pause() {
    // Needs a playing main voice, but the pause then holds the one-shots too, as advance returns
    // early.
    if (playing_) paused_ = true;
}

void AudioSource::unPause() { paused_ = false; }

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    main_ = AudioVoice{};
    oneShots_.clear();
}

void AudioSource::playOneShot(const SoundName& sound, float volumeScale) {
    if (sound.empty() || !isActiveAndEnabled()) return;
    oneShots_.push_back(startVoice(sound.name, std::clamp(volumeScale, 0.0f, 1.0f)));
    announce(sound.name);
}

void AudioSource::setTime(double seconds) {
    if (playing_) main_.time = std::clamp(seconds, 0.0, main_.length);
}

// The factors multiply: volume 0.5, a one-shot scale of 0.5 and a level of 1 give 0.25.
float AudioSource::effectiveVolume(const AudioVoice& v) const {
    float level = 1;
    if (const auto* sys = world().system<AudioSystem>()) {
        AudioChannel channel = sys->channel(v.clip);
        level = sys->level(channel) * (channel == AudioChannel::Music ? sys->musicReturn() : 1.0f);
    }
    return std::clamp(volume, 0.0f, 1.0f) * v.volumeScale * level;
}

namespace {
// True while the voice goes on.
bool step(AudioVoice& v, double dt, bool loop, unsigned long long frame) {
    // A voice started during this frame waits for the next one, so time from before its start is
    // not counted.
    if (v.startedFrame == frame) return true;
    v.time += dt;
    if (v.time + 1e-9 < v.length) return true;  // summed frame times fall a hair short
    if (!loop) return false;
    // The overshoot carries into the next pass: with length 2, a time of 2.1 goes on from 0.1.
    v.time = v.length > 0 ? std::fmod(v.time + 1e-9, v.length) : 0;
    return true;
}
}  // namespace

void AudioSource::advance(double dt) {
    if (paused_ || dt < 0) return;
    auto frame = world().clock().frame;
    if (playing_ && !step(main_, dt, loop, frame)) {
        playing_ = false;
        main_ = AudioVoice{};
    }
    // One-shots end after one pass even when the source loops its main voice.
    std::erase_if(oneShots_, [&](AudioVoice& v) { return !step(v, dt, false, frame); });
}

}  // namespace khana
