/*
 * Advances the active particle systems by the frame's game time, then drops references whose
 * system no longer exists.
 */
#include "platform/render/particle_pass.hpp"

namespace khana {

void ParticlePass::late() {
    double dt = world_.deltaTime();
    std::size_t n = systems_.size();
    for (std::size_t i = 0; i < n; ++i) {
        ParticleSystem* p = systems_[i].get();
        if (p && p->isActiveAndEnabled()) p->advance(dt);
    }
    std::erase_if(systems_, [](const Ref<ParticleSystem>& r) { return !r; });
}

}  // namespace khana
