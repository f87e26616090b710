/*
 * Checks the pieces that set the engine up for a run: building a world with its subsystems,
 * loading the first scene, and choosing or making the data folder. The world tests share a fixture
 * whose options point at the source tree and a temporary folder, so their stores and caches stay
 * out of the user's own. The data folder tests need no world, but one of them changes environment
 * variables for the whole process and puts them back at the end.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/anim/animation_system.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/automation/data_dir.hpp"
#include "platform/automation/engine_setup.hpp"
#include "platform/core/registry.hpp"
#include "platform/input/input_system.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/particle_pass.hpp"
#include "platform/services/services.hpp"
#include "platform/store/preferences.hpp"
#include "platform/tween/tween_system.hpp"
#include "platform/ui/ui_pointer.hpp"

using namespace khana;

namespace {

struct EngineSetup : ::testing::Test {
    TempDir data;
    // Gives equal values on each call within a test, so two worlds made from it can be compared.
    EngineOptions options() const { return {KHANA_SOURCE_DIR, data.path(), 7u, true, {}}; }
};

}  // namespace

TEST_F(EngineSetup, AWorldHasEverySubsystemAndTheBuildOrder) {
    auto world = makeWorld(options());
    EXPECT_TRUE(world->headless);
    EXPECT_NE(world->system<PhysicsSystem>(), nullptr);
    EXPECT_NE(world->system<InputSystem>(), nullptr);
    EXPECT_NE(world->system<UiPointer>(), nullptr);
    // An assert, because the next line uses the pointer.
    ASSERT_NE(world->system<Services>(), nullptr);
    EXPECT_EQ(world->system<Services>()->share().cacheDir(), data.path() + "/cache");
    EXPECT_NE(world->system<TweenSystem>(), nullptr);
    EXPECT_NE(world->system<AnimationSystem>(), nullptr);
    EXPECT_NE(world->system<AudioSystem>(), nullptr);
    EXPECT_NE(world->system<ParticlePass>(), nullptr);
    ASSERT_NE(world->system<Preferences>(), nullptr);
    // rfind with position 0 looks only at the start, so this checks that the preferences file lies
    // under the data folder.
    EXPECT_EQ(world->system<Preferences>()->file().rfind(data.path(), 0), 0u);
    for (const char* c : {"SpriteRenderer", "Camera", "UIImage", "BoxCollider", "Rigidbody", "Animator", "AudioSource", "ParticleSystem", "UIText", "Canvas",
                          "UIButton"})
        EXPECT_NE(world->classNamed(c), nullptr) << c;
    ASSERT_FALSE(world->buildOrder.empty());
    EXPECT_EQ(world->buildOrder[1].name, "1.Selection");
}

TEST_F(EngineSetup, TheSeedMakesRandomNumbersRepeat) {
    auto a = makeWorld(options());
    auto b = makeWorld(options());
    // The two worlds draw in step. With a range this wide, five equal pairs by chance are very
    // unlikely.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a->random().range(0, 1000000), b->random().range(0, 1000000));
}

TEST_F(EngineSetup, StartSceneByIndexOrFile) {
    auto world = makeWorld(options());
    std::string tiny = std::string(KHANA_SOURCE_DIR) + "/tests/automation/data/tiny.json";
    // Entry 0 has a file and entry 1 only a name, so index 1 is in range but cannot load. That
    // gives a different error from index 99, which is past the end.
    world->buildOrder = {{"", tiny}, {"1.Elsewhere", ""}};
    std::string error;
    ASSERT_TRUE(loadStartScene(*world, 0, "", error)) << error;
    EXPECT_EQ(world->sceneIndex(), 0);
    EXPECT_NE(world->find("Pot"), nullptr);

    ASSERT_TRUE(loadStartScene(*world, 5, tiny, error)) << error;  // the file wins
    EXPECT_EQ(world->sceneIndex(), -1);
    EXPECT_EQ(world->sceneName(), "tiny");

    EXPECT_FALSE(loadStartScene(*world, 99, "", error));
    EXPECT_EQ(error, "no scene at build index 99 (the build order has 2)");
    EXPECT_FALSE(loadStartScene(*world, 1, "", error));
    EXPECT_EQ(error, "cannot load scene 1");
    // Index 0 would load, but a file that was asked for and is missing is an error, not a reason
    // to fall back to the index.
    EXPECT_FALSE(loadStartScene(*world, 0, "tests/automation/data/none.json", error));
    EXPECT_EQ(error, "no scene file tests/automation/data/none.json");
}

TEST(DataDir, FollowsXdgThenHomeThenThePasswordDatabase) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Copied before the first setenv, since changing the environment may invalidate what getenv
    // returned. Later the two pointers only tell whether a variable was set.
    std::string savedXdg = xdg ? xdg : "", savedHome = home ? home : "";
    setenv("XDG_DATA_HOME", "/data/x", 1);
    setenv("HOME", "/home/kid", 1);
    EXPECT_EQ(defaultDataDir(), "/data/x/khana-kitchen");
    // A relative path is not accepted here, so the answer comes from HOME as if the variable were
    // unset.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(defaultDataDir(), "/home/kid/.local/share/khana-kitchen");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultDataDir(), "/home/kid/.local/share/khana-kitchen");
    unsetenv("HOME");  // a session started without it: the user's own entry says where home is
    const passwd* pw = getpwuid(getuid());
    EXPECT_EQ(defaultDataDir(), pw ? std::string(pw->pw_dir) + "/.local/share/khana-kitchen" : "");
    // Later tests in this process see the same environment, so a variable that was unset is unset
    // again, not left empty.
    xdg ? setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    home ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

TEST(DataDir, TempDirIsFreshPrivateAndRemoved) {
    std::string path;
    {
        // Both are alive at once, so they cannot share a path.
        TempDir a, b;
        ASSERT_FALSE(a.path().empty());
        EXPECT_NE(a.path(), b.path());
        EXPECT_TRUE(std::filesystem::is_empty(a.path()));
        auto perms = std::filesystem::status(a.path()).permissions();
        // Owner has full access, and group and others have none: mode 0700.
        EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
        path = a.path();
        // A file inside makes sure that removal also works on a folder that is not empty.
        std::ofstream(path + "/prefs.sqlite") << "x";
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}
