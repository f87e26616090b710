#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace khana {

class AssetManifest;
class World;
struct SoundCalls;

// Plays through SDL_mixer what the world's audio sources say: every voice (a source's clip or
// a one-shot) on a channel of its own, at the source's volume, looping when the source loops,
// paused with its source or while game time stands still (time scale 0, the game paused),
// stopped when the voice ends. The engine's audio state stays the only truth; this only
// follows it. Without an audio device it stays silent and does nothing else.
class SoundMirror {
public:
    explicit SoundMirror(const AssetManifest& manifest);
    ~SoundMirror();
    SoundMirror(const SoundMirror&) = delete;
    SoundMirror& operator=(const SoundMirror&) = delete;

    bool audible() const { return open_; }
    // Loads the sounds the scene's audio sources name, so the first play does not stutter.
    void prewarm(const World& world);
    // When a new scene is in place: frees the sounds its audio sources do not name, unless a
    // channel still plays them (a voice that goes on across the change).
    void keepOnlyWhat(const World& world);
    std::size_t loadedSounds() const { return chunks_.size(); }
    // Once per frame, after the world's frame.
    void follow(const World& world);

private:
    Mix_Chunk* chunk(const std::string& clip);
    void start(std::uint64_t voice, const std::string& clip, bool loop, int volume, bool paused);

    const AssetManifest& manifest_;
    const SoundCalls* mix_ = nullptr;  // SDL_mixer, once the device is open
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: cannot be loaded (logged once)
    struct Playing {
        int channel;
        bool paused;
        int volume;
    };
    std::map<std::uint64_t, Playing> voices_;
    std::vector<std::uint64_t> owner_;  // the voice each channel last started for
};

}  // namespace khana
