/*
 * Adds Preferences before Motion, whose reduced setting comes from the run's option when one is
 * given, else from a stored value that reads as 1.
 */
#include "platform/store/registration.hpp"

#include "platform/core/motion.hpp"
#include "platform/core/world.hpp"
#include "platform/store/preferences.hpp"

namespace khana {

namespace {
void addSystems(World& world, const EngineOptions& options) {
    auto& prefs = world.addSystem<Preferences>(options.dataDir);
    world.addSystem<Motion>().reduced = options.reducedMotion.value_or(prefs.getInt(kReducedMotionKey) == 1);
}
}  // namespace

Module storeModule() { return {"platform/store", nullptr, addSystems}; }

}  // namespace khana
