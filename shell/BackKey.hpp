#pragma once

namespace khana {

class World;

// The back key (Escape, the platform back button) as every scene controller polls it in its
// per-frame handler. It reads as held in every frame it is down, so a controller's answer
// repeats each frame while it is held, and a key still held when the next scene arrives
// goes on working there: from a recipe scene to the selection screen, then to the menu.
class BackKey {
public:
    BackKey() = delete;

    static constexpr int kMainMenu = 0;
    static constexpr int kSelection = 1;

    static bool held(const World& world);
    // The usual answer: while the key is held, (the time scale back to 1 when asked, then)
    // the scene at that build index. True when the key was held.
    static bool leaveTo(World& world, int buildIndex, bool normalTime = false);
};

}  // namespace khana
