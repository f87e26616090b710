/*
 * Advances the live audio sources in the late phase and answers for clip lengths, channel levels
 * and the music's fade-in after a pause.
 */
#include "platform/audio/audio_system.hpp"

#include <algorithm>
#include <cmath>

namespace khana {

void AudioSystem::setLevel(AudioChannel c, float level) { levels_[static_cast<std::size_t>(c)] = std::clamp(level, 0.0f, 1.0f); }

double AudioSystem::lengthOf(const std::string& clip) const {
    if (!clipLength) return 1.0;
    double s = clipLength(clip);
    // A NaN, infinite, zero or negative length becomes 0; with no clipLength set the answer is 1
    // second instead.
    return std::isfinite(s) && s > 0 ? s : 0.0;
}

std::vector<AudioSource*> AudioSystem::sources() const {
    std::vector<AudioSource*> out;
    for (auto& r : sources_)
        if (AudioSource* s = r.get()) out.push_back(s);
    return out;
}

void AudioSystem::pauseChanged(bool paused) {
    if (!paused) musicReturn_ = 0;
}

void AudioSystem::late() {
    if (musicReturn_ < 1)
        musicReturn_ = static_cast<float>(std::min(1.0, musicReturn_ + world_.clock().unscaledDeltaTime / kMusicFadeIn));
    double dt = world_.deltaTime();
    // A hook may wake new sources; those run from the next pass on.
    std::size_t n = sources_.size();
    // Indexing up to a count fixed beforehand stays valid when add() grows the vector mid-loop;
    // iterators would dangle.
    for (std::size_t i = 0; i < n; ++i)
        if (AudioSource* s = sources_[i].get()) s->advance(dt);
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
}

}  // namespace khana
