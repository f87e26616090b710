/*
 * Binds the animator's fields and its Play operation by name, and pairs that binding in a module
 * with the function that adds the animation system, which animators look for when they wake.
 */
#include "platform/anim/registration.hpp"

#include "platform/anim/animation_system.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"

namespace khana {

void registerAnimClasses() {
    Registry& r = Registry::global();
    r.add<Animator>("Animator")
        .field("clip", &Animator::clip)
        .field("speed", &Animator::speed)
        .op("Play", &Animator::Play);
}

namespace {
void addSystems(World& world, const EngineOptions&) { world.addSystem<AnimationSystem>(world); }
}  // namespace

Module animModule() { return {"platform/anim", registerAnimClasses, addSystems}; }

}  // namespace khana
