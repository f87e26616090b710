// The window's size and place between runs, and its first size on a small desktop.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/present/window.hpp"
#include "platform/present/window_place.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "present_fixture.hpp"

using namespace khana;
using namespace khana::test;

namespace {

TEST(WindowPlace, TheFirstWindowFitsTheDesktopWithoutItsPanels) {
    struct Case {
        const char* what;
        std::optional<WindowPlace> remembered;
        WindowPlace usable, expected;
    };
    // The default 1280 x 720 is centred when it fits: (1920 - 1280) / 2 = 320 and (1050 - 720) / 2
    // = 165. When it does not, it shrinks in proportion: a height of 680 allows a width of 1208,
    // leaving 36 at each side. A kept place off the desktop is dropped whole, its size included.
    const Case cases[] = {
        {"nothing kept, room enough", std::nullopt, {0, 0, 1920, 1050}, {320, 165, 1280, 720}},
        {"a 1280x720 screen with a 40 px panel", std::nullopt, {0, 0, 1280, 680}, {36, 0, 1208, 680}},
        {"a panel on the left", std::nullopt, {60, 0, 1220, 720}, {60, 17, 1220, 686}},
        {"kept and still on the desktop", WindowPlace{100, 50, 900, 506}, {0, 0, 1920, 1050}, {100, 50, 900, 506}},
        {"kept on a screen that is gone", WindowPlace{2000, 50, 900, 506}, {0, 0, 1920, 1050}, {320, 165, 1280, 720}},
        {"no desktop size known", std::nullopt, {0, 0, 0, 0}, {0, 0, 1280, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(firstWindowPlace(c.remembered, 1280, 720, c.usable), c.expected);
    }
}

TEST(WindowPlace, AKeptPlaceIsReadBackAndAnUnreadableOneIsNone) {
    TempDir dir;
    std::string file = dir.path() + "/window";
    EXPECT_FALSE(readWindowPlace(file));
    ASSERT_TRUE(writeWindowPlace(file, {12, 34, 960, 540}));
    EXPECT_EQ(readWindowPlace(file), (WindowPlace{12, 34, 960, 540}));
    // The temporary name must be gone once a write has succeeded.
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));
    // Too few numbers, letters and sizes outside the accepted range all count as nothing kept. The
    // stream is a temporary, so it is closed, and its text written out, before the read on the
    // next line.
    for (const char* garbled : {"", "12 34 960", "a b c d", "0 0 10 10", "0 0 960 99999999"}) {
        std::ofstream(file, std::ios::trunc) << garbled;
        EXPECT_FALSE(readWindowPlace(file)) << garbled;
    }
}

// A world with nothing in it but the camera.
struct EmptyScene {
    World world;
    EmptyScene() {
        Object& cam = world.createObject("Main Camera");
        cam.tag = "MainCamera";
        cam.addComponent<Camera>();
    }
};

// The window SDL has open now (the test opens one at a time).
SDL_Window* openWindow() {
    for (Uint32 id = 1; id < 1000; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

TEST(WindowPlace, TheWindowComesBackWhereAndAsBigAsItWasLeft) {
    // The dummy drivers let the test run without a screen or sound device; SDL reads these
    // variables when it starts, so they are set before the first window.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDir dir;
    WindowOptions options;
    options.placeFile = dir.path() + "/window";
    options.mute = true;
    int frames = 0;
    options.beforeFrame = [&] {
        if (++frames == 1) {
            SDL_Window* w = openWindow();
            if (!w) return false;
            SDL_SetWindowSize(w, 900, 506);
            SDL_SetWindowPosition(w, 40, 30);
        }
        // Returning false ends the run. The window is changed in the first frame and the run stops
        // at the third call.
        return frames < 3;
    };
    {
        // The inner block destroys the first world before the second one opens; only the place
        // file carries over.
        EmptyScene first;
        ASSERT_EQ(runWindow(first.world, options), 0);
    }
    WindowPlace seen;
    frames = 0;
    options.beforeFrame = [&] {
        if (SDL_Window* w = openWindow()) {
            SDL_GetWindowPosition(w, &seen.x, &seen.y);
            SDL_GetWindowSize(w, &seen.w, &seen.h);
        }
        return false;
    };
    EmptyScene second;
    ASSERT_EQ(runWindow(second.world, options), 0);
    EXPECT_EQ(seen, (WindowPlace{40, 30, 900, 506}));
}

}  // namespace
