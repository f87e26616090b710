/*
 * Supplies the module whose last slot, addSystems, gives the world passed to it an InputSystem.
 */
#include "platform/input/registration.hpp"

#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"

namespace khana {

namespace {
void addSystems(World& world, const EngineOptions&) { world.addSystem<InputSystem>(world); }
}  // namespace

Module inputModule() { return {"platform/input", nullptr, addSystems}; }

}  // namespace khana
