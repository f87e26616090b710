#pragma once
#include <vector>

#include "platform/core/world.hpp"
#include "platform/render/particle_system.hpp"

namespace khana {

// Runs every particle system of the world in the late phase, in the order they woke up.
class ParticlePass : public System {
public:
    explicit ParticlePass(World& world) : world_(world) {}
    void add(ParticleSystem& p) { systems_.push_back(p.refAs<ParticleSystem>()); }
    void late() override;
    std::size_t count() const { return systems_.size(); }

private:
    World& world_;
    std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace khana
