/*
 * Reads and sets the flag in the world's Motion system, which setReducedMotion adds only when
 * turning the flag on.
 */
#include "platform/core/motion.hpp"

namespace khana {

bool reducedMotion(const World& world) {
    const Motion* m = world.system<Motion>();
    return m && m->reduced;
}

void setReducedMotion(World& world, bool on) {
    Motion* m = world.system<Motion>();
    if (!m) {
        if (!on) return;
        m = &world.addSystem<Motion>();
    }
    m->reduced = on;
}

}  // namespace khana
