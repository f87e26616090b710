#pragma once
#include "platform/core/world.hpp"

namespace khana {

// Whether this scene's stirring has started: the first moved frame of a stirring tool clears the
// loose ingredients and switches the stirred mass on, later frames only play it. Part of the
// run's state (read as `gm Anim`), so the world keeps it through scene loads; a scene that
// stirs clears it when it opens, and a stirring's end clears it for the next one.
class StirringState : public System {
public:
    static StirringState& of(World& world) {
        if (auto* state = world.system<StirringState>()) return *state;
        return world.addSystem<StirringState>();
    }

    bool Anim = false;
};

}  // namespace khana
