#pragma once
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/automation/data_dir.hpp"
#include "platform/automation/engine_setup.hpp"
#include "platform/automation/recorder.hpp"
#include "platform/automation/script_parser.hpp"
#include "platform/automation/script_runner.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace khana::test {

// Writes down the pointer callbacks its object gets: 'd'own, drag ('m'), 'u'p, with the frame
// and where the pointer was in the world.
struct PointerLog : Component {
    struct Entry {
        char kind;
        unsigned long long frame;
        Vec2 at;
    };
    std::vector<Entry> entries;
    void put(char k) {
        Vec2 at = world().system<InputSystem>()->pointerWorld(InputSystem::kMouse);
        entries.push_back({k, world().clock().frame, at});
    }
    void onPointerDown() override { put('d'); }
    void onPointerDrag() override { put('m'); }
    void onPointerUp() override { put('u'); }
    std::string kinds() const {
        std::string s;
        for (auto& e : entries) s += e.kind;
        return s;
    }
};

// Follows the pointer while pressed, as a dragged bowl does.
struct FollowPointer : Component {
    void onPointerDrag() override {
        Vec2 p = world().system<InputSystem>()->pointerWorld(InputSystem::kMouse);
        object().setPosition({p.x, p.y, object().position().z});
    }
};

struct QuitOnTap : Component {
    void onPointerDown() override { world().quit(); }
};

struct FaultOnTap : Component {
    void onPointerDown() override { throw SceneFault("no sprite \"lid\""); }
};

// Moves its object along x every frame.
struct Drift : Component {
    float perFrame = 0.01f;
    void update() override { object().localPosition.x += perFrame; }
};

struct BackKeyFrames : Component {
    int frames = 0;
    void update() override { frames += world().system<InputSystem>()->backKey() ? 1 : 0; }
};

// Switches an object on once the game clock reaches `at`.
struct ShowLater : Component {
    Ref<Object> target;
    double at = 0;
    void update() override {
        if (target && world().time() + 1e-9 >= at) target->setActive(true);
    }
};

// Grows on every drag frame; switches itself off after `lifeDrags` of them (0: never).
struct GrowOnDrag : Component {
    int lifeDrags = 0;
    int drags = 0;
    void onPointerDrag() override {
        object().localScale.x += 0.1f;
        if (++drags == lifeDrags) object().setActive(false);
    }
};

// A world with a camera, physics and input, where scripts play against boxes.
struct ScriptWorld : ::testing::Test {
    static void SetUpTestSuite() {
        bindClasses(engineModules());
        Registry::global().add<PointerLog>("TestPointerLog");
        Registry::global().add<FollowPointer>("TestFollowPointer");
        Registry::global().add<QuitOnTap>("TestQuitOnTap");
        Registry::global().add<FaultOnTap>("TestFaultOnTap");
        Registry::global().add<GrowOnDrag>("TestGrowOnDrag");
    }

    TempDir data;  // made first, so it outlives the world and any store in it
    World world;
    PhysicsSystem& physics = world.addSystem<PhysicsSystem>(world);
    InputSystem& input = world.addSystem<InputSystem>(world);
    automation::Recorder recorder{world};
    std::ostringstream echo;
    Object& cameraObject = makeCamera();

    Object& makeCamera() {
        Object& o = world.createObject("Main Camera");
        o.tag = "MainCamera";
        o.localPosition = {0, 0, -10};
        o.addComponent<Camera>();
        return o;
    }

    // A 1 x 1 box at (x, y) that logs its pointer callbacks.
    Object& box(const std::string& name, Vec2 at) {
        Object& o = world.createObject(name);
        o.localPosition = {at.x, at.y, 0};
        o.addComponent<BoxCollider>();
        o.addComponent<PointerLog>();
        return o;
    }
    static PointerLog& log(Object& o) { return *o.getComponent<PointerLog>(); }

    unsigned long long frames() const { return world.clock().frame; }

    automation::RunResult play(const std::string& text, automation::RunOptions options = {}) {
        auto parsed = automation::parseScript(text, "t.play");
        EXPECT_TRUE(parsed.ok()) << (parsed.errors.empty() ? "" : parsed.errors[0].message);
        if (!options.echo) options.echo = &echo;
        automation::ScriptRunner runner(world, recorder, parsed.script, options);
        return runner.run();
    }
};

}  // namespace khana::test
