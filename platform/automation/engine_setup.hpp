#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/core/module.hpp"
#include "platform/core/world.hpp"
#include "platform/text/language.hpp"

namespace khana {

// The engine's own modules (platform/), in the order a world is put together from them. A
// game puts its own after them (app/game_world.cpp).
const std::vector<Module>& engineModules();
// Whether this scene file is the engine's demo scene (scenes/00-demo.json), which is played in
// the demo's world (app/game_world.hpp).
bool playsTheDemo(const std::string& sceneFile);

// Binds the classes of the modules in order; returns the names bound.
std::vector<std::string> bindClasses(const std::vector<Module>& modules);

// A world ready to load scenes, put together from the options' modules (none: the engine's):
// their classes bound (the only ones its scenes may place), their systems added in order, the
// random generator seeded, the scene loader and the build order installed. A build order that
// cannot be read is logged and left empty; scene files outside it still load.
std::unique_ptr<World> makeWorld(const EngineOptions& options);

// Loads the first scene at once: the scene file when one is given, else the build index.
// Returns false with the reason when it does not load.
bool loadStartScene(World& world, int buildIndex, const std::string& sceneFile, std::string& error);

}  // namespace khana
