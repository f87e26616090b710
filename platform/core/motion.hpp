#pragma once
#include "platform/core/world.hpp"

namespace khana {

// How much the game moves. A grown-up can ask for less movement (for a child whom shaking
// and flashing upset): then nothing shakes or punches, bursts stay small and near where they
// start and none fills the screen, and jumps and swings are gentler. What a step does and
// where things end up stay the same, so every dish plays through as before.
class Motion : public System {
public:
    bool reduced = false;
};

// Where the grown-ups' choice is kept: 1 moves less.
constexpr const char* kReducedMotionKey = "ReducedMotion";

// Whether the world moves less; false in a world that was never told.
bool reducedMotion(const World& world);
void setReducedMotion(World& world, bool on);

}  // namespace khana
