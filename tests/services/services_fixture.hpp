/*
 * Gives each test a world with input, pointer and services over a temporary folder tree of its
 * own, and the means to play it: run frames, tap an element, find an object and read its text.
 * SetUp makes the folders and the log listener, then calls restart(), which builds the world. A
 * test may call restart() again to see what outlives the world on disk. TearDown takes everything
 * down in the reverse order.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.hpp"
#include "platform/input/input_system.hpp"
#include "platform/services/registration.hpp"
#include "platform/services/services.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/registration.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "platform/ui/ui_text.hpp"

namespace khana::testing {

namespace fs = std::filesystem;

// A world with input, the UI pointer and the services, over fresh data, game and cache
// folders; the game folder ships assets/privacy.html.
struct ServicesTest : ::testing::Test {
    fs::path root;
    fs::path data, game, cache, pictures;
    std::unique_ptr<World> world;
    // Both point into the world, which owns them, so restart() replaces them and any reference a
    // test took from them before is dead.
    InputSystem* input = nullptr;
    Services* services = nullptr;
    std::vector<std::string> warnings;
    int listener = 0;

    static void SetUpTestSuite() {
        registerUiClasses();
        registerServiceClasses();
    }
    void SetUp() override {
        // mkdtemp writes the real name over the X's, so this must be a writable array and not a
        // literal.
        char tmpl[] = "/tmp/khana-services-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        data = root / "data";
        game = root / "game";
        cache = root / "cache";
        pictures = root / "pictures";
        // Only the game folder is made here. A test that puts files into the others itself must
        // see that they exist.
        fs::create_directories(game / "assets");
        std::ofstream(game / "assets" / "privacy.html") << "<p>Khana Kitchen collects nothing.</p>";
        Log::setQuiet(true);
        // Added before restart(), so warnings from the services' start are caught too.
        listener = Log::addListener([this](LogLevel l, const std::string& t) {
            if (l != LogLevel::Info) warnings.push_back(t);
        });
        restart();
    }
    void TearDown() override {
        // The world goes first, while the listener and the folders it may still use are there. The
        // listener must go before the fixture, as it holds this.
        world.reset();
        Log::removeListener(listener);
        Log::setQuiet(false);
        fs::remove_all(root);
    }
    // A new world on the same folders, as after quitting and starting the game again.
    void restart() {
        // The old world must be gone before the new one is built; assignment alone would have both
        // alive on the same folders for a moment.
        world.reset();
        world = std::make_unique<World>();
        input = &world->addSystem<InputSystem>(*world);
        world->addSystem<UiPointer>(*world);
        services = &world->addSystem<Services>(*world, ServicesOptions{data.string(), game.string(), cache.string(), pictures.string(), 7u});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->frame(1.0 / 60);
    }
    Object& canvas(const std::string& name, int order = 0) {
        Object& o = world->createObject(name);
        o.addComponent<Canvas>().sortingOrder = order;
        return o;
    }
    // A mouse tap on the centre of a UI element, through the input system.
    void tap(const Object& element) {
        // The element must have a place on the screen, since the result is used unchecked. A tap
        // takes two frames, which tests that count time must reckon in.
        Vec2 at = *uiScreenPoint(element);
        input->setMouse(at, true);
        frames(1);
        input->setMouse(at, false);
        frames(1);
    }
    static Object* child(Object* o, const std::string& name) {
        if (!o) return nullptr;
        // Searches depth first and returns the first match, so a name used more than once should
        // be looked up from its nearest parent.
        for (Object* c : o->children()) {
            if (c->name == name) return c;
            if (Object* f = child(c, name)) return f;
        }
        return nullptr;
    }
    static std::string textOf(Object* o) {
        auto* t = o ? o->getComponent<UIText>() : nullptr;
        return t ? t->text : "";
    }
};

}  // namespace khana::testing
