/*
 * Keeps SDL_mixer's channels in step with the voices the world's audio sources report. The
 * constructor opens the device, and while open_ is false the methods that take a world return at
 * once. Each frame follow() compares the live voices with voices_: a new one goes through start(),
 * which gets its sound from chunk(), a known one has its volume and pause brought up to date, and
 * a vanished one is halted. owner_ records which voice a channel was last given to, because a
 * channel whose sound has ended is handed out again.
 */
#include "platform/present/sound_mirror.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/present/media_libraries.hpp"
#include "platform/render/asset_manifest.hpp"

namespace khana {

namespace {
constexpr int kChannels = 32;
// A voice first seen later than this into its clip (the device came late) is not started
// from the top.
constexpr double kLateStart = 0.25;
}  // namespace

SoundMirror::SoundMirror(const AssetManifest& manifest) : manifest_(manifest) {
    // SDL_mixer is opened here, after the first frame, and never by a game without sound.
    const SoundCalls* mix = soundLibrary();
    if (!mix) {
        Log::info("no sound library; the game plays silently");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::info(std::string("no audio: ") + SDL_GetError() + "; the game plays silently");
        return;
    }
    // Every sound of ours is mono: loaded as mono, each takes half the memory of stereo.
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 1, 1024) != 0) {
        Log::info(std::string("no audio device: ") + Mix_GetError() + "; the game plays silently");
        // open_ stays false on this path, so the destructor will not give the subsystem back; it
        // is done here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mix->Init(MIX_INIT_OGG);
    mix->AllocateChannels(kChannels);
    owner_.assign(kChannels, 0);
    mix_ = mix;
    open_ = true;
}

SoundMirror::~SoundMirror() {
    if (!open_) return;
    // Channels fall silent before their chunks are freed, and the chunks go before the device is
    // closed.
    mix_->HaltChannel(-1);
    for (auto& [name, c] : chunks_)
        if (c) mix_->FreeChunk(c);
    mix_->CloseAudio();
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SoundMirror::chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    const SoundDef* def = manifest_.sound(clip);
    std::string path = def ? manifest_.soundPath(*def) : "";
    if (!def)
        Log::error("sound \"" + clip + "\": " + manifest_.whyNoSound(clip) + "; it stays silent");
    else if (path.empty())
        Log::error("sound \"" + clip + "\": its file " + def->file + " is in no sounds folder; it stays silent");
    else if (!(c = mix_->LoadWAV(path.c_str())))
        Log::error("sound \"" + clip + "\": " + path + " cannot be played: " + Mix_GetError());
    // A failure is stored as nullptr too, so the next request finds it above and neither loads nor
    // logs again.
    return chunks_[clip] = c;
}

void SoundMirror::prewarm(const World& world) {
    if (!open_) return;
    world.forEachObject([&](Object& o) {
        for (auto* s : o.getComponents<AudioSource>())
            if (!s->clip.empty()) chunk(s->clip.name);
    });
}

void SoundMirror::keepOnlyWhat(const World& world) {
    if (!open_) return;
    std::set<std::string> named;
    world.forEachObject([&](Object& o) {
        for (auto* s : o.getComponents<AudioSource>())
            if (!s->clip.empty()) named.insert(s->clip.name);
    });
    // SDL_mixer halts a channel when its chunk is freed, so a chunk still playing is kept even if
    // no source names it.
    std::set<const Mix_Chunk*> sounding;
    for (int ch = 0; ch < kChannels; ++ch)
        if (mix_->Playing(ch)) sounding.insert(mix_->GetChunk(ch));
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        // A sound that cannot be loaded holds nothing and stays, so it is not reported again.
        if (!it->second || named.count(it->first) || sounding.count(it->second)) {
            ++it;
            continue;
        }
        mix_->FreeChunk(it->second);
        it = chunks_.erase(it);
    }
}

// On either early return voices_ gets no entry, so follow() asks again next frame while the voice
// is still early in its clip or loops.
void SoundMirror::start(std::uint64_t voice, const std::string& clip, bool loop, int volume, bool paused) {
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    int ch = mix_->PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0) return;  // every channel busy: this voice goes unheard
    mix_->Volume(ch, volume);
    if (paused) mix_->Pause(ch);
    owner_[static_cast<std::size_t>(ch)] = voice;
    voices_[voice] = {ch, paused, volume};
}

void SoundMirror::follow(const World& world) {
    if (!open_) return;
    auto* audio = world.system<AudioSystem>();
    bool frozen = world.timeScale() <= 0 || world.paused();
    std::set<std::uint64_t> live;
    if (audio) {
        for (AudioSource* s : audio->sources()) {
            auto mirror = [&](const AudioVoice& v, bool loop) {
                if (v.id == 0) return;
                live.insert(v.id);
                // Rounded to SDL_mixer's scale: an effective volume of 0.5 becomes 64 of 128.
                int volume = static_cast<int>(std::lround(std::clamp(s->effectiveVolume(v), 0.0f, 1.0f) * MIX_MAX_VOLUME));
                bool paused = s->isPaused() || frozen;
                auto it = voices_.find(v.id);
                if (it == voices_.end()) {
                    // A one-shot first seen at 0.3 seconds is past kLateStart and gets channel -1,
                    // which keeps it from being considered again; a loop starts at any time.
                    if (v.time <= kLateStart || loop) start(v.id, v.clip, loop, volume, paused);
                    else voices_[v.id] = {-1, paused, volume};  // heard from no channel
                    return;
                }
                Playing& p = it->second;
                // The channel may have passed to a newer voice since this one's sound ended;
                // changing it now would alter the wrong sound.
                if (p.channel < 0 || owner_[static_cast<std::size_t>(p.channel)] != v.id) return;
                if (p.volume != volume) mix_->Volume(p.channel, p.volume = volume);
                if (p.paused != paused) {
                    paused ? mix_->Pause(p.channel) : mix_->Resume(p.channel);
                    p.paused = paused;
                }
            };
            if (const AudioVoice* main = s->mainVoice()) mirror(*main, s->loop);
            for (const AudioVoice& v : s->oneShots()) mirror(v, false);
        }
    }
    // With no audio system live stays empty, so every voice is dropped here. The channel is halted
    // only while it still belongs to the voice being dropped.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (live.count(it->first)) {
            ++it;
            continue;
        }
        int ch = it->second.channel;
        if (ch >= 0 && owner_[static_cast<std::size_t>(ch)] == it->first) {
            mix_->HaltChannel(ch);
            owner_[static_cast<std::size_t>(ch)] = 0;
        }
        it = voices_.erase(it);
    }
}

}  // namespace khana
