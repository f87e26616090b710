// What the game fuzzers share: a world made as the game makes it (every class bound, a fresh
// data folder for its store), a scene read from the fuzzer's bytes and loaded into it, and a
// few seconds of play in which every draggable thing is put down on every trigger in turn, as
// a child's drop would, and every operation row is called, as its animation's last frame would.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/game_world.hpp"
#include "platform/automation/data_dir.hpp"
#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/scene_reader.hpp"
#include "toolkit/Stopani.hpp"

namespace khana::fuzz {

// The scene under test, as messages name it; any other scene the data asks for is not there.
inline const std::string kSceneFile = KHANA_SOURCE_DIR "/scenes/fuzz.json";

// Reads the bytes as a scene file with `reader` and, when it loads, plays it in a fresh game
// world. The frames are bounded, so a scene that is merely long ends with the run.
inline void playScene(SceneReader& reader, const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    SceneReport report;
    SceneBuild build = reader.readText(text, kSceneFile, report);
    // KHANA_FUZZ_REPORT=1 says why an input does not load (to check a seed, or a find).
    if (std::getenv("KHANA_FUZZ_REPORT"))
        for (auto& e : report.errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!build) return;

    TempDir dataDir;
    EngineOptions options;
    options.sourceDir = KHANA_SOURCE_DIR;
    options.dataDir = dataDir.path();
    options.seed = 7;
    std::unique_ptr<World> world = makeGameWorld(options);
    world->sceneLoader = [build](const std::string& file, std::string& error) -> SceneBuild {
        if (file == kSceneFile) return build;
        error = "only the fuzzed scene is here";
        return {};
    };
    if (!world->loadSceneFileNow(kSceneFile, "fuzz")) return;

    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) world->frame(0.1);
    };
    frames(2);

    // Drops: what has a body goes onto each trigger, a few of each at most.
    std::vector<Ref<Object>> items, triggers;
    world->forEachObject([&](Object& o) {
        if (o.getComponent<Rigidbody>() && o.getComponent<Collider>() && items.size() < 12) items.push_back(o.ref());
        if (Collider* c = o.getComponent<Collider>(); c && c->isTrigger && triggers.size() < 6) triggers.push_back(o.ref());
    });
    for (auto& t : triggers)
        for (auto& i : items) {
            if (!t || !i || t.get() == i.get()) continue;
            i->setPosition(t->position());
            frames(2);
        }
    frames(40);

    // The ends of the gestures, each called once.
    std::vector<std::pair<Ref<Object>, std::string>> ops;
    world->forEachObject([&](Object& o) {
        for (Stopani* s : o.getComponents<Stopani>())
            for (const StepRow& row : s->ends.rows)
                if (row.match == StepRow::Match::Op && ops.size() < 16) ops.emplace_back(o.ref(), row.key);
    });
    for (auto& [o, op] : ops)
        if (o) {
            callOperation(*o, op);
            frames(2);
        }
    frames(40);
}

}  // namespace khana::fuzz
