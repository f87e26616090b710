/*
 * Binds the drawing classes to the global registry under the class, field and operation names that
 * scene data uses, and adds the pass that advances particles. renderModule() only bundles the two
 * steps as functions, so nothing is registered until whoever receives the module calls them.
 */
#include "platform/render/registration.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/particle_pass.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_mask.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace khana {

void registerRenderClasses() {
    Registry& r = Registry::global();
    r.add<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("maskInteraction", &SpriteRenderer::maskInteraction);
    // viewSize is not bound, so scene data cannot set a camera's size in pixels.
    r.add<Camera>("Camera")
        .field("orthographicSize", &Camera::orthographicSize)
        .field("aspect", &Camera::aspect)
        .field("zoom", &Camera::zoom);
    // Scene files write these names, so renaming one breaks the files that use it. Here burst and
    // maxParticles alone carry bounds, 0 to kMaxParticles; isPlaying can be read but not set.
    r.add<ParticleSystem>("ParticleSystem")
        .field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop)
        .field("rate", &ParticleSystem::rate)
        .field("burst", &ParticleSystem::burst, 0, kMaxParticles)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("speed", &ParticleSystem::speed)
        .field("direction", &ParticleSystem::direction)
        .field("spread", &ParticleSystem::spread)
        .field("radius", &ParticleSystem::radius)
        .field("size", &ParticleSystem::size)
        .field("color", &ParticleSystem::color)
        .field("fade", &ParticleSystem::fade)
        .field("gravity", &ParticleSystem::gravity)
        .field("sprite", &ParticleSystem::sprite)
        .field("sortingOrder", &ParticleSystem::sortingOrder)
        .field("maxParticles", &ParticleSystem::maxParticles, 0, kMaxParticles)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .readOnly("isPlaying", &ParticleSystem::isPlaying)
        .op("Play", &ParticleSystem::play)
        .op("Stop", &ParticleSystem::stop);
    r.add<SpriteMask>("SpriteMask")
        .field("sprite", &SpriteMask::sprite)
        .field("isCustomRange", &SpriteMask::isCustomRange)
        .field("frontSortingOrder", &SpriteMask::frontSortingOrder)
        .field("backSortingOrder", &SpriteMask::backSortingOrder);
}

namespace {
// ParticleSystem::awake() looks this pass up and registers only when it finds it, so the pass must
// be in the world before emitters wake.
void addSystems(World& world, const EngineOptions&) { world.addSystem<ParticlePass>(world); }
}  // namespace

Module renderModule() { return {"platform/render", registerRenderClasses, addSystems}; }

}  // namespace khana
