/*
 * Puts a world together from modules and loads its first scene. makeWorld binds the classes, keeps
 * their names in the world, adds the systems in list order, and then installs the scene loader and
 * the build order. loadStartScene relies on that work: an index is checked against the world's
 * buildOrder, while a scene file goes by its path.
 */
#include "platform/automation/engine_setup.hpp"

#include <filesystem>

#include "platform/anim/registration.hpp"
#include "platform/audio/registration.hpp"
#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/demo/registration.hpp"
#include "platform/input/registration.hpp"
#include "platform/physics/registration.hpp"
#include "platform/render/registration.hpp"
#include "platform/scene/build_order.hpp"
#include "platform/scene/scene_reader.hpp"
#include "platform/services/registration.hpp"
#include "platform/store/registration.hpp"
#include "platform/text/registration.hpp"
#include "platform/tween/registration.hpp"
#include "platform/ui/registration.hpp"

namespace khana {

// The engine's modules in the order their systems run in a frame's phases: contacts before
// pointer picking, the preferences before the language a grown-up chose, the sound before
// praise spoken in that language.
const std::vector<Module>& engineModules() {
    // Built on the first call and kept, so the reference that makeWorld holds stays valid.
    static const std::vector<Module> modules{physicsModule(), inputModule(), uiModule(),    tweenModule(), animModule(),
                                             audioModule(),   renderModule(), storeModule(), textModule(),  servicesModule()};
    return modules;
}

// Only the last part of the path counts, whatever folder the file is in.
bool playsTheDemo(const std::string& sceneFile) { return std::filesystem::path(sceneFile).filename() == kDemoSceneFile; }

std::vector<std::string> bindClasses(const std::vector<Module>& modules) {
    std::vector<std::string> names;
    for (const Module& m : modules)
        if (m.classes)
            for (std::string& n : Registry::global().namesBoundBy(m.classes)) names.push_back(std::move(n));
    return names;
}

std::unique_ptr<World> makeWorld(const EngineOptions& options) {
    const std::vector<Module>& modules = options.modules.empty() ? engineModules() : options.modules;
    // Bound again for every world, not once: a test may bind a stand-in under a class's name,
    // and the next world gets the real class back.
    std::vector<std::string> names = bindClasses(modules);

    auto world = std::make_unique<World>();
    world->headless = options.headless;
    // Seeding comes before the systems are added, so one that draws random numbers during its
    // setup also repeats with the same seed.
    if (options.seed) world->random().seed(*options.seed);
    world->classes = std::make_shared<std::set<std::string>>(names.begin(), names.end());
    for (const Module& m : modules) {
        world->modules.push_back(m.name);
        if (m.systems) m.systems(*world, options);
    }

    // The loader is handed the set of names filled above, so the classes must be bound by now.
    world->sceneLoader = makeSceneLoader(options.sourceDir, world->classes);
    std::string error;
    if (!installBuildOrder(*world, options.sourceDir, error)) Log::error("build order: " + error);
    return world;
}

bool loadStartScene(World& world, int buildIndex, const std::string& sceneFile, std::string& error) {
    // A scene file takes precedence; buildIndex is then not looked at.
    if (!sceneFile.empty()) {
        if (!std::filesystem::is_regular_file(sceneFile)) {
            error = "no scene file " + sceneFile;
            return false;
        }
        if (world.loadSceneFileNow(sceneFile, "")) return true;
        error = "cannot load the scene file " + sceneFile;
        return false;
    }
    // With 3 scenes the index may be 0 to 2. An empty build order, as after the error logged in
    // makeWorld, refuses every index.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(world.buildOrder.size())) {
        error = "no scene at build index " + std::to_string(buildIndex) + " (the build order has " +
                std::to_string(world.buildOrder.size()) + ")";
        return false;
    }
    if (world.loadSceneNow(buildIndex)) return true;
    error = "cannot load scene " + std::to_string(buildIndex);
    return false;
}

}  // namespace khana
