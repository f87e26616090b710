#pragma once
#include "platform/core/component.hpp"

namespace khana {

class World;

// The back key (Escape, the platform back button). Placed in a scene, it leaves to the scene at
// build index `to` (the selection screen unless the scene says otherwise) while the key is held:
//
//     { "type": "BackKey" }   or   { "type": "BackKey", "to": 0, "normalTime": true }
//
// It reads as held in every frame it is down, so the answer repeats each frame while it is
// held, and a key still held when the next scene arrives goes on working there: from a recipe
// scene to the selection screen, then to the menu.
class BackKey : public Component {
public:
    static constexpr int kMainMenu = 0;
    static constexpr int kSelection = 1;

    int to = kSelection;
    bool normalTime = false;  // the time scale back to 1 first (a scene that slowed it)

    void update() override { leaveTo(world(), to, normalTime); }

    static bool held(const World& world);
    // While the key is held, (the time scale back to 1 when asked, then) the scene at that
    // build index. True when the key was held.
    static bool leaveTo(World& world, int buildIndex, bool normalTime = false);
};

}  // namespace khana
