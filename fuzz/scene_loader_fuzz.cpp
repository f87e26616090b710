// Feeds arbitrary bytes to the scene loader as a scene file, with every engine class and the
// scene tests' fixture classes and prefabs; a scene that passes the check is built, cloned and
// run for a few frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/anim/animation_system.hpp"
#include "platform/automation/engine_setup.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/scene_reader.hpp"
#include "tests/scene/fixture_classes.hpp"

using namespace khana;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setQuiet(true);
    bindClasses(engineModules());
    fixture::registerFixtureClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SceneReader reader(KHANA_SOURCE_DIR "/tests/scene/data");
    std::string text(reinterpret_cast<const char*>(data), size);
    SceneReport report;
    SceneBuild build = reader.readText(text, KHANA_SOURCE_DIR "/tests/scene/data/scenes/fuzz.json", report);
    if (!build) return 0;
    World world;
    world.addSystem<AnimationSystem>(world);
    world.beginLoad();
    build(world);
    world.endLoad();
    if (!world.roots().empty()) world.clone(*world.roots().front());
    for (int i = 0; i < 4; ++i) world.frame(0.25);
    return 0;
}
