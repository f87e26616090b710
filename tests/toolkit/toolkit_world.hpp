#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/game_world.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/automation/data_dir.hpp"
#include "platform/automation/engine_setup.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "shell/GameManager.hpp"

namespace khana::test {

// A world set up as the game sets it up, with a main camera at z -10 and a pointer that
// tests place in world units.
class ToolkitWorld : public ::testing::Test {
protected:

    ~ToolkitWorld() override { world_.reset(); }  // before its data folder goes

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.frame(1.0 / 60);
    }
    InputSystem& input() { return *world.system<InputSystem>(); }
    // Through the main camera of the moment: a loaded scene brings its own.
    Vec2 screenAt(Vec2 worldPoint) const { return Camera::main(world)->worldToScreen(worldPoint); }
    // The mouse at a world point, held or not, from the next frame on.
    void mouse(Vec2 worldPoint, bool held) { input().setMouse(screenAt(worldPoint), held); }
    void touchDown(int finger, Vec2 worldPoint) { input().touchDown(finger, screenAt(worldPoint)); }
    void touchMove(int finger, Vec2 worldPoint) { input().touchMove(finger, screenAt(worldPoint)); }

private:
    static std::unique_ptr<World> makeTestWorld(const std::filesystem::path& dataDir) {
        EngineOptions options;
        options.sourceDir = KHANA_SOURCE_DIR;
        options.dataDir = dataDir.string();
        options.seed = 7;
        auto w = makeGameWorld(options);
        if (!w->system<AudioSystem>()) w->addSystem<AudioSystem>(*w);
        return w;
    }
    static Camera* addCamera(World& w) {
        Object& cam = w.createObject("Main Camera");
        cam.tag = "MainCamera";
        cam.setPosition({0, 0, -10});
        return &cam.addComponent<Camera>();
    }

    // Private to this test: tests run side by side in their own processes, and a store
    // shared between two of them fails under both.
    TempDir dataDir_;
    std::unique_ptr<World> world_ = makeTestWorld(dataDir_.path());

protected:
    World& world = *world_;
    Camera* camera = addCamera(world);
};

}  // namespace khana::test
