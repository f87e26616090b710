#pragma once
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/core/world.hpp"

namespace khana {

// Runs every animator of the world in the animation phase, in the order they woke up.
class AnimationSystem : public System {
public:
    explicit AnimationSystem(World& world) : world_(world) {}
    void add(Animator& a) { animators_.push_back(a.refAs<Animator>()); }
    void animate() override;
    std::size_t count() const { return animators_.size(); }

private:
    World& world_;
    std::vector<Ref<Animator>> animators_;
};

}  // namespace khana
