/*
 * Binds AudioSource and its fields and operations to the registry, and pairs that binding with the
 * setup of the audio system as one module, which makeWorld uses in that order: classes first,
 * systems after.
 */
#include "platform/audio/registration.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/asset_manifest.hpp"
#include "platform/render/sound_length.hpp"

namespace khana {

void registerAudioClasses() {
    Registry& r = Registry::global();
    r.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnEnable", &AudioSource::playOnEnable)
        .readOnly("isPlaying", &AudioSource::isPlaying)
        .readOnly("time", &AudioSource::time)
        .op("Play", &AudioSource::play)
        .op("Pause", &AudioSource::pause)
        .op("UnPause", &AudioSource::unPause)
        .op("Stop", &AudioSource::stop);
}

namespace {
// Clips last as long as their sound files, headless too, so a run plays the same either way.
void addSystems(World& world, const EngineOptions& options) {
    // addSystem hands back the new system, so clipLength is in place before makeWorld returns and
    // a scene can load; until it is set, every clip lasts one second.
    world.addSystem<AudioSystem>(world).clipLength = clipLengthsOf(AssetManifest::of(options.sourceDir));
}
}  // namespace

Module audioModule() { return {"platform/audio", registerAudioClasses, addSystems}; }

}  // namespace khana
