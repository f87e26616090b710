/*
 * Checks which classes and systems a world gets from the list of modules it is built with. Three
 * kinds of world are made: the game's through makeGameWorld(), the engine's alone, and the demo's,
 * which adds demoModules(). The tests ask each for classes by name and for systems by type, and
 * compare the game's module order with gameModules(). Class names are looked up per world,
 * although the registry that binds them is shared, so a class bound for one world must stay
 * unknown to another. The fixture supplies a temporary data folder and collects logged errors.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_world.hpp"
#include "platform/automation/data_dir.hpp"
#include "platform/automation/engine_setup.hpp"
#include "platform/automation/game_state.hpp"
#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/input/input_system.hpp"
#include "platform/store/preferences.hpp"
#include "platform/text/translator.hpp"
#include "platform/tween/tween_system.hpp"
#include "toolkit/hints/HintHand.hpp"

using namespace khana;

namespace {

const std::string kDemoScene = std::string(KHANA_SOURCE_DIR) + "/scenes/00-demo.json";

struct Modules : ::testing::Test {
    TempDir data;
    std::vector<std::string> errors;
    // Declared after errors because members are initialised in order: the vector must exist before
    // the listener can write to it.
    int listener = Log::addListener([this](LogLevel level, const std::string& text) {
        if (level == LogLevel::Error) errors.push_back(text);
    });
    // Quiet does not cut off listeners; the test that loads the demo scene into a game world reads
    // its error from there.
    Modules() { Log::setQuiet(true); }
    ~Modules() override {
        // The listener holds this, so it has to go before the fixture does. Quiet is global too
        // and is put back for the tests that follow.
        Log::removeListener(listener);
        Log::setQuiet(false);
    }
    EngineOptions options(std::vector<Module> modules) const { return {KHANA_SOURCE_DIR, data.path(), 7u, true, std::move(modules)}; }
    bool logged(const std::string& part) const {
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; });
    }
};

// Returns a pointer into the caller's list, valid as long as that list lives, or null when no
// module has the name.
const Module* named(const std::vector<Module>& modules, const std::string& name) {
    for (const Module& m : modules)
        if (m.name == name) return &m;
    return nullptr;
}

}  // namespace

TEST_F(Modules, EveryModuleOfTheGameBindsItsOwnClassesIntoTheGameWorld) {
    struct Case {
        const char* module;
        const char* someClass;
    };
    const Case cases[] = {
        {"platform/physics", "BoxCollider"}, {"platform/ui", "UIButton"},       {"platform/anim", "Animator"},
        {"platform/audio", "AudioSource"},   {"platform/render", "SpriteMask"}, {"platform/services", "CrossPromotionView"},
        {"toolkit", "Drag"},                 {"shell", "BackKey"},              {"serving", "FinalScene"},
        {"book", "Manager"},                 {"recipes/biryani", "BowlCol"},    {"recipes/dates", "DatesScene"},
        {"recipes/fries", "Frieswater"},     {"recipes/juice", "FruitCutting"}, {"recipes/kheer", "KheerDeco"},
        {"recipes/samosa", "SamosaDough"},
    };
    // No extra modules are passed: makeGameWorld() brings the game's own list.
    auto world = makeGameWorld(options({}));
    for (const Case& c : cases) {
        const Module* m = named(gameModules(), c.module);
        ASSERT_NE(m, nullptr) << c.module << " is not in the game's list";
        ASSERT_NE(m->classes, nullptr) << c.module;
        // Asks the registry what this one binding function binds. Finding the class in the world
        // alone would not tell which module it came from.
        std::vector<std::string> bound = Registry::global().namesBoundBy(m->classes);
        EXPECT_NE(std::find(bound.begin(), bound.end(), c.someClass), bound.end()) << c.module << " does not bind " << c.someClass;
        EXPECT_NE(world->classNamed(c.someClass), nullptr) << c.someClass;
    }
    // Every module that binds classes binds at least one, and the world knows them all.
    for (const Module& m : gameModules()) {
        // A module that only adds systems has no binding function, so there is nothing to ask the
        // registry about.
        if (!m.classes) continue;
        std::vector<std::string> bound = Registry::global().namesBoundBy(m.classes);
        EXPECT_FALSE(bound.empty()) << m.name;
        for (const std::string& n : bound) EXPECT_NE(world->classNamed(n), nullptr) << m.name << ": " << n;
    }
}

TEST_F(Modules, TheGameWorldIsPutTogetherFromTheListInOrderWithEachModulesSystems) {
    auto world = makeGameWorld(options({}));
    std::vector<std::string> names;
    for (const Module& m : gameModules()) names.push_back(m.name);
    EXPECT_EQ(world->modules, names);
    // The engine's come first, the app's last.
    ASSERT_GE(names.size(), engineModules().size() + 1);
    // The size check above keeps names[i] in range and makes sure at least one module follows the
    // engine's.
    for (std::size_t i = 0; i < engineModules().size(); ++i) EXPECT_EQ(names[i], engineModules()[i].name);
    EXPECT_EQ(names.back(), "app");
    // Modules that only add systems.
    EXPECT_NE(world->system<InputSystem>(), nullptr);
    EXPECT_NE(world->system<TweenSystem>(), nullptr);
    EXPECT_NE(world->system<Preferences>(), nullptr);
    EXPECT_NE(world->system<Translator>(), nullptr);
    EXPECT_NE(world->system<HintHand>(), nullptr);
    EXPECT_NE(automation::gameState(*world).find("Baryani"), nullptr);
    // Nor does the game's list hold the demo's module.
    EXPECT_EQ(named(gameModules(), "platform/demo"), nullptr);
    // A world of the engine alone has none of the game's.
    auto engine = makeWorld(options({}));
    // The same options give neither the hint system nor Drag here, so both come to the game's
    // world from its own modules.
    EXPECT_EQ(engine->system<HintHand>(), nullptr);
    EXPECT_EQ(engine->classNamed("Drag"), nullptr);
}

TEST_F(Modules, AGameWorldDoesNotKnowTheDemosClassesEvenAfterADemoWorldWasMade) {
    // The demo world is made first and stays alive to the end, so its classes are already bound
    // when the game's world is built. Loading the scene here also shows that the file is good, and
    // that the later refusal is due to the world.
    auto demo = makeWorld(options(demoModules()));
    ASSERT_TRUE(demo->loadSceneFileNow(kDemoScene, "")) << (errors.empty() ? "" : errors.front());
    EXPECT_NE(demo->classNamed("DemoPot"), nullptr);
    EXPECT_NE(demo->find("Controller"), nullptr);

    auto world = makeGameWorld(options({}));
    for (const char* c : {"DemoDrag", "DemoButton", "DemoPot", "DemoController"}) EXPECT_EQ(world->classNamed(c), nullptr) << c;
    EXPECT_FALSE(world->loadSceneFileNow(kDemoScene, ""));
    // The refusal has to name the class it did not know, not fail for some other reason; the first
    // logged error is printed if the text differs.
    EXPECT_TRUE(logged("unknown class \"DemoController\"")) << (errors.empty() ? "no error logged" : errors.front());
}

TEST_F(Modules, TheDemosWorldKnowsTheEngineTheToolkitAndTheDemoAndNothingOfTheDishes) {
    auto demo = makeWorld(options(demoModules()));
    EXPECT_EQ(demo->modules.back(), "platform/demo");
    // One class each from the engine, the toolkit and the demo; the next line takes names from the
    // game's side, which must be missing.
    for (const char* c : {"SpriteRenderer", "Hint", "DemoDrag"}) EXPECT_NE(demo->classNamed(c), nullptr) << c;
    for (const char* c : {"MainMenu", "Frieswater", "FinalScene", "Manager"}) EXPECT_EQ(demo->classNamed(c), nullptr) << c;
    EXPECT_NE(demo->system<HintHand>(), nullptr);
    // The demo's scene is recognised by a relative path as well as by the full one under the
    // source folder, while a dish's scene is not.
    EXPECT_TRUE(playsTheDemo("scenes/00-demo.json"));
    EXPECT_TRUE(playsTheDemo(kDemoScene));
    EXPECT_FALSE(playsTheDemo("scenes/02-biryani-pot.json"));
    EXPECT_FALSE(playsTheDemo(""));
}
