#include "shell/SingleInstance.hpp"

#include "platform/core/world.hpp"

namespace khana {

void SingleInstance::awake() {
    Object& self = object();
    bool survivorExists = false;
    world().forEachObject([&](Object& o) {
        if (&o != &self && o.name == self.name && o.dontDestroyOnLoad && !o.pendingDestroy()) survivorExists = true;
    });
    if (!survivorExists) return;
    // Switched off first: the later components of this copy never wake, and name lookups
    // in this frame find only the survivor.
    self.setActive(false);
    world().destroy(self);
}

}  // namespace khana
