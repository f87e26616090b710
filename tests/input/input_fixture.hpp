/*
 * Gives each pointer test a fresh world with physics, input and a main camera, and a log in which
 * the objects record the callbacks they receive. A test places objects with target(), feeds the
 * pointer in world points through mouse(), then runs frames() and compares the log. World points
 * pass through the camera to become screen points, so the input system has to map them back
 * itself. Input takes effect only when a frame runs, so feed it before calling frames().
 */
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/registration.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace khana::test {

// Writes down its pointer callbacks as "name kind f<finger>@<frame>".
struct PointerLog : Component {
    // Must be set before the first callback, as put() writes through it unchecked. target() points
    // it at the fixture's log; a test that adds its own PointerLog has to do the same.
    std::vector<std::string>* out = nullptr;
    // Asks the input system which finger holds this object and writes "?" if none does. A mouse
    // press on "pan" in frame 1 gives "pan down f-1@1".
    void put(const char* kind) {
        auto finger = world().system<InputSystem>()->pressOn(object());
        out->push_back(object().name + " " + kind + " f" + (finger ? std::to_string(*finger) : "?") + "@" +
                       std::to_string(world().clock().frame));
    }
    void onPointerDown() override { put("down"); }
    void onPointerDrag() override { put("drag"); }
    void onPointerUp() override { put("up"); }
};

struct InputWorld : ::testing::Test {
    // Some cases fault on purpose; the faults are counted, not printed.
    static void SetUpTestSuite() {
        registerPhysicsClasses();
        Log::setQuiet(true);
    }
    static void TearDownTestSuite() { Log::setQuiet(false); }

    // The members below are built in the order they are declared, and each needs the earlier ones:
    // the systems take the world, makeCamera() creates in it, and camera is fetched from
    // cameraObject.
    World world;
    PhysicsSystem& physics = world.addSystem<PhysicsSystem>(world);
    InputSystem& input = world.addSystem<InputSystem>(world);
    Object& cameraObject = makeCamera();
    Camera& camera = *cameraObject.getComponent<Camera>();
    std::vector<std::string> log;

    Object& makeCamera() {
        Object& o = world.createObject("Main Camera");
        o.tag = "MainCamera";
        o.localPosition = {0, 0, -10};
        o.addComponent<Camera>();
        return o;
    }
    Object& target(const std::string& name, Vec3 at, Vec2 size = {1, 1}) {
        Object& o = world.createObject(name);
        o.localPosition = at;
        o.addComponent<BoxCollider>().size = size;
        o.addComponent<PointerLog>().out = &log;
        return o;
    }
    Vec2 screen(Vec2 worldPoint) const { return camera.worldToScreen(worldPoint); }
    void mouse(Vec2 worldPoint, bool down) { input.setMouse(screen(worldPoint), down); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.frame(1.0 / 60);
    }
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

}  // namespace khana::test
