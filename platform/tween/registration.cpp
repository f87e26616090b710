/*
 * Adds the tween system to a world through the module's hook, handing the system that same world.
 */
#include "platform/tween/registration.hpp"

#include "platform/core/world.hpp"
#include "platform/tween/tween_system.hpp"

namespace khana {

namespace {
void addSystems(World& world, const EngineOptions&) { world.addSystem<TweenSystem>(world); }
}  // namespace

Module tweenModule() { return {"platform/tween", nullptr, addSystems}; }

}  // namespace khana
