#pragma once
#include <memory>

#include "platform/automation/engine_setup.hpp"
#include "platform/core/world.hpp"

namespace khana {

// Where the engine and the game are put together: the one file that names every folder of
// game code. The window, headless runs, the scene checks, the tests and the benchmarks all
// take their classes and their worlds from here.

// Binds every class that scene files name, the engine's and the game's (shell, toolkit,
// recipes, serving).
void registerGame();

// What the game sets up in every world before its first scene: the run state that scripts read
// with `gm FIELD`, the grown-ups' stored settings (volumes and which sounds are music or
// praise, the gate, fullscreen), and the hint hand.
void prepareGameWorld(World& world);

// The world's run state back to a fresh start's, the stored progress kept (the monkey starts
// every scene so, as --scene does).
void startRunAfresh(World& world);

// A world as the game runs it: every class bound, every engine subsystem in place, prepared.
std::unique_ptr<World> makeGameWorld(EngineOptions options);

}  // namespace khana
