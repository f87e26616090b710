#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"

namespace khana {

// One sound being played by a source: its clip, or a one-shot laid over it.
struct AudioVoice {
    std::uint64_t id = 0;  // new for every start, so a mirror can tell a restart from a resume
    std::string clip;
    float volumeScale = 1;  // a one-shot's own scale; the main clip's is 1
    double time = 0;        // seconds into the clip
    double length = 1;
    unsigned long long startedFrame = 0;
};

// Plays a clip by name. Its state (playing, paused, position) advances with game time in the
// audio pass, whatever the backend, so "is it playing" is the same headless and in a window;
// the real mixer only mirrors it. A source that is disabled or whose object is deactivated
// stops. An empty clip plays nothing.
class AudioSource : public Component {
public:
    SoundName clip;
    float volume = 1;  // 0..1
    bool loop = false;
    bool playOnEnable = false;

    // Starts the clip from its beginning (a playing or paused clip restarts).
    void play();
    // Holds the position (one-shots too) until unPause.
    void pause();
    void unPause();
    // Ends the clip and every one-shot; the position goes back to 0.
    void stop();
    // Plays `sound` once over whatever is playing, without stopping it. The voice's loudness
    // is volume * volumeScale.
    void playOneShot(const SoundName& sound, float volumeScale = 1);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // Position in the clip, seconds; 0 when stopped.
    double time() const { return playing_ ? main_.time : 0.0; }
    void setTime(double seconds);
    // The main clip's voice while it plays or is paused; nullptr otherwise.
    const AudioVoice* mainVoice() const { return playing_ ? &main_ : nullptr; }
    const std::vector<AudioVoice>& oneShots() const { return oneShots_; }
    // volume * the voice's own scale * the level of its channel (the grown-ups' volumes), the
    // music's fading back in after a pause.
    float effectiveVolume(const AudioVoice& v) const;

    // The audio pass: moves every voice on by dt game seconds (voices started in this frame
    // begin in the next one) and ends those that reached their end.
    void advance(double dt);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    AudioVoice startVoice(const std::string& name, float volumeScale);
    void announce(const std::string& name);

    AudioVoice main_;
    std::vector<AudioVoice> oneShots_;
    bool playing_ = false;
    bool paused_ = false;
    bool registered_ = false;
};

}  // namespace khana
