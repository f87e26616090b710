#include "platform/anim/animation_system.hpp"

#include <algorithm>

namespace khana {

void AnimationSystem::animate() {
    double dt = world_.deltaTime();
    // Events may wake new animators; those run from the next pass on.
    std::size_t n = animators_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i].get();
        if (!a || !a->isActiveAndEnabled()) continue;
        world_.guard("Animator on \"" + a->object().path() + "\"", [&] { a->advance(dt); });
    }
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

}  // namespace khana
