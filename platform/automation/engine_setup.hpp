#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/world.hpp"
#include "platform/text/language.hpp"

namespace khana {

struct EngineOptions {
    std::string sourceDir;  // where scenes/ and assets/ live
    std::string dataDir;    // the preference store's folder
    std::optional<unsigned> seed;  // none: the generator's fixed default
    bool headless = true;
    // Binds the game's own component classes; the engine itself never names game code.
    std::function<void()> registerGame;
    // The language (--lang); none: the one a grown-up chose, else the system's.
    std::optional<Language> language = std::nullopt;
    // Less movement for this run (--reduced-motion); none: as a grown-up chose in the settings.
    std::optional<bool> reducedMotion = std::nullopt;
};

// Binds every engine component class in the registry (once per process).
void registerEngineClasses();

// A world ready to load scenes: every class bound, every subsystem in place, the random
// generator seeded, the scene loader and the build order installed. A build order that
// cannot be read is logged and left empty; scene files outside it still load.
std::unique_ptr<World> makeWorld(const EngineOptions& options);

// Loads the first scene at once: the scene file when one is given, else the build index.
// Returns false with the reason when it does not load.
bool loadStartScene(World& world, int buildIndex, const std::string& sceneFile, std::string& error);

}  // namespace khana
