#pragma once
#include <memory>
#include <vector>

#include "platform/automation/engine_setup.hpp"
#include "platform/core/world.hpp"

namespace khana {

// Where the engine and the game are put together: the one list that names every module of the
// game. The window, headless runs, the scene checks, the tests and the benchmarks all take
// their classes and their worlds from here.

// The modules a game world is made from, in order: the engine's, then the toolkit, the shell,
// serving, the recipe book, each dish, and the app's own (what scripts read of the run).
const std::vector<Module>& gameModules();

// The modules of the world that plays the engine's demo scene: the engine's, the toolkit (its
// hints) and the demo's, none of the dishes'. Only this world knows the demo's classes.
std::vector<Module> demoModules();

// Binds every class that the scene files name, the demo's too (for the scene checks and the
// fuzzers, which read scenes without a world of their own).
void registerGame();

// The world's run state back to a fresh start's, the stored progress kept (the monkey starts
// every scene so, as --scene does).
void startRunAfresh(World& world);

// A world as the game runs it: made from the game's modules, its classes bound, its systems in
// place.
std::unique_ptr<World> makeGameWorld(EngineOptions options);

}  // namespace khana
