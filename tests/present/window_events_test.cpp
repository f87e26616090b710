// Window events as the engine sees them: letterboxing, mouse, touch, back key, focus, quit.
#include "platform/input/input_system.hpp"
#include "platform/present/window_events.hpp"
#include "present_fixture.hpp"

using namespace khana;

namespace {

// The view keeps 16:9, is centred, and is rounded to whole pixels. For 1920 x 1200 the width
// decides: 1920 * 9 / 16 = 1080 high, and the 120 left over give 60 above and below. For 1000 x
// 1000 the height 562.5 becomes 563, and half of the remaining 437 becomes 218. A window of no
// size still gives a 1 x 1 view, never an empty one.
TEST(FitGameView, LetterboxesTheSixteenByNineView) {
    struct Case {
        int w, h;
        SDL_Rect want;
    } cases[] = {
        {1280, 720, {0, 0, 1280, 720}},
        {2560, 1440, {0, 0, 2560, 1440}},  // a high-DPI window of 1280 x 720 points
        {1920, 1200, {0, 60, 1920, 1080}},  // bars above and below
        {1000, 1000, {0, 218, 1000, 563}},
        {2000, 720, {360, 0, 1280, 720}},   // bars at the sides
        {0, 0, {0, 0, 1, 1}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        SDL_Rect r = fitGameView(c.w, c.h);
        EXPECT_EQ(r.x, c.want.x);
        EXPECT_EQ(r.y, c.want.y);
        EXPECT_EQ(r.w, c.want.w);
        EXPECT_EQ(r.h, c.want.h);
    }
}

// Keeps each focus change in the order it came, so a test can compare the whole sequence and not
// just the last state.
struct Focus : Component {
    std::vector<bool> seen;
    void onFocus(bool f) override { seen.push_back(f); }
};

struct WindowEventsTest : ::testing::Test {
    World world;
    // Members are built in the order they are declared: the world has to come first because the
    // two after it take it, and the input system is in place before any event is handled.
    InputSystem& input = world.addSystem<InputSystem>(world);
    WindowEvents events{world};

    void SetUp() override {
        // A 1000 x 1000 point window on a 2x screen: 2000 x 2000 pixels, the view 2000 x 1125 at y 437.
        events.setGeometry(fitGameView(2000, 2000), 2000, 2000, 1000, 1000);
    }
    // Motion and button data are separate members of the SDL_Event union, so the point must go
    // into the one that matches the type. Coordinates are in window points, not pixels.
    SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's
    // points.
    SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Makes a first press or a release; a test that wants the system's auto-repeat sets key.repeat
    // to 1 itself.
    SDL_Event key(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        return e;
    }
};

TEST_F(WindowEventsTest, MousePointsMapThroughTheLetterboxIntoGameViewPixels) {
    // Point 500 is pixel 1000 on the 2x screen. Across, 1000 / 2000 * 1280 = 640; down, (1000 -
    // 437) / 1125 * 720 = 360.3, which is why the checks allow half a pixel.
    events.handle(mouse(SDL_MOUSEBUTTONDOWN, 500, 500));
    world.frame(1.0 / 60);
    EXPECT_NEAR(input.mouseScreen().x, 640, 0.5);
    EXPECT_NEAR(input.mouseScreen().y, 360, 0.5);
    EXPECT_TRUE(input.mouseWentDown());
    // Point 219 is pixel 438, one below the view's top at 437, so y comes out near 0.6. Point 218
    // would still lie in the bar.
    events.handle(mouse(SDL_MOUSEMOTION, 0, 219));  // the view's top-left corner, in points
    events.handle(mouse(SDL_MOUSEBUTTONUP, 0, 219));
    world.frame(1.0 / 60);
    EXPECT_NEAR(input.mouseScreen().x, 0, 1.5);
    EXPECT_NEAR(input.mouseScreen().y, 0, 1.5);
    EXPECT_TRUE(input.mouseWentUp());
}

TEST_F(WindowEventsTest, ATouchArrivesOnceAsATouchNotAlsoAsTheMouse) {
    events.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    events.handle(mouse(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_TOUCH_MOUSEID));  // SDL's copy of the touch
    world.frame(1.0 / 60);
    EXPECT_FALSE(input.mouseWentDown());
    // Has to stop the test when it fails, since the next line reads element 0.
    ASSERT_EQ(input.touches().size(), 1u);
    const Touch& t = input.touches()[0];
    EXPECT_EQ(t.fingerId, 0);  // SDL's big finger ids become small numbers
    EXPECT_EQ(t.phase, Touch::Phase::Began);
    EXPECT_NEAR(t.screen.x, 640, 0.5);
    EXPECT_NEAR(t.screen.y, 360, 0.5);

    // The second finger takes the next number, 1, while the first keeps 0. Across the 2000 pixel
    // width, 0.25 becomes 320 and 0.75 becomes 960 of the view's 1280.
    events.handle(finger(SDL_FINGERDOWN, 12345, 0.25f, 0.5f));
    events.handle(finger(SDL_FINGERMOTION, 77, 0.75f, 0.5f));
    world.frame(1.0 / 60);
    ASSERT_NE(input.touch(1), nullptr);
    EXPECT_NEAR(input.touch(1)->screen.x, 320, 0.5);
    EXPECT_NEAR(input.touch(0)->screen.x, 960, 0.5);

    events.handle(finger(SDL_FINGERUP, 77, 0.75f, 0.5f));
    events.handle(finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f));  // never went down: ignored
    world.frame(1.0 / 60);
    // A lifted finger can still be read in the frame that reports its end; its number is free for
    // a new finger after that.
    EXPECT_EQ(input.touch(0)->phase, Touch::Phase::Ended);
    events.handle(finger(SDL_FINGERDOWN, 555, 0.5f, 0.5f));  // the freed number is used again
    world.frame(1.0 / 60);
    ASSERT_NE(input.touch(0), nullptr);
    EXPECT_EQ(input.touch(0)->phase, Touch::Phase::Began);
}

TEST_F(WindowEventsTest, EscapeAndThePlatformBackButtonAreTheBackKey) {
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        events.handle(key(SDL_KEYDOWN, k));
        world.frame(1.0 / 60);
        EXPECT_TRUE(input.backKey());
        // Each key is let go before the next one is tried, so the second cannot pass on the first
        // one's press.
        events.handle(key(SDL_KEYUP, k));
        world.frame(1.0 / 60);
        world.frame(1.0 / 60);
        EXPECT_FALSE(input.backKey());
    }
}

TEST_F(WindowEventsTest, TheFocusKeysReachTheInputAndTheSystemsRepeatsDoNot) {
    const std::pair<SDL_Keycode, NavKey> keys[] = {
        {SDLK_UP, NavKey::Up},       {SDLK_DOWN, NavKey::Down},       {SDLK_LEFT, NavKey::Left},
        {SDLK_RIGHT, NavKey::Right}, {SDLK_TAB, NavKey::Tab},         {SDLK_RETURN, NavKey::Enter},
        {SDLK_KP_ENTER, NavKey::Enter}, {SDLK_SPACE, NavKey::Space}, {SDLK_LSHIFT, NavKey::Shift},
        {SDLK_RSHIFT, NavKey::Shift}};
    // Both Enter keys and both Shift keys share one NavKey, so each turn must end with the key up,
    // or the second of a pair would find it already held.
    for (auto [sdl, nav] : keys) {
        events.handle(key(SDL_KEYDOWN, sdl));
        world.frame(1.0 / 60);
        EXPECT_TRUE(input.keyWentDown(nav)) << sdl;
        EXPECT_TRUE(input.keyHeld(nav)) << sdl;
        // While a key is held the system sends more key-downs with repeat set. These must not
        // count as new presses, yet the key stays held.
        SDL_Event repeat = key(SDL_KEYDOWN, sdl);
        repeat.key.repeat = 1;
        events.handle(repeat);
        world.frame(1.0 / 60);
        EXPECT_FALSE(input.keyWentDown(nav)) << sdl;
        EXPECT_TRUE(input.keyHeld(nav)) << sdl;
        events.handle(key(SDL_KEYUP, sdl));
        world.frame(1.0 / 60);
        EXPECT_FALSE(input.keyHeld(nav)) << sdl;
        EXPECT_FALSE(input.backKey()) << sdl;
    }
    EXPECT_FALSE(navKeyOf(SDLK_a));
    // Pressed and let go between two frames, it still counts once.
    events.handle(key(SDL_KEYDOWN, SDLK_TAB));
    // The press is remembered apart from the held state: after this frame the key went down but is
    // not held, and one frame later the press is forgotten too.
    events.handle(key(SDL_KEYUP, SDLK_TAB));
    world.frame(1.0 / 60);
    EXPECT_TRUE(input.keyWentDown(NavKey::Tab));
    EXPECT_FALSE(input.keyHeld(NavKey::Tab));
    world.frame(1.0 / 60);
    EXPECT_FALSE(input.keyWentDown(NavKey::Tab));
}

TEST_F(WindowEventsTest, WindowKeysFocusAndClose) {
    auto& focus = world.createObject("f").addComponent<Focus>();
    // Window keys come back to the caller as a request in handle()'s return value.
    EXPECT_EQ(events.handle(key(SDL_KEYDOWN, SDLK_F11)), WindowEvents::Request::ToggleFullscreen);
    EXPECT_EQ(events.handle(key(SDL_KEYDOWN, SDLK_F12)), WindowEvents::Request::Screenshot);
    SDL_Event repeat = key(SDL_KEYDOWN, SDLK_F12);
    repeat.key.repeat = 1;
    EXPECT_EQ(events.handle(repeat), WindowEvents::Request::None);  // holding F12 takes one picture
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    events.handle(w);
    w.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    events.handle(w);
    EXPECT_EQ(focus.seen, (std::vector<bool>{false, true}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Quit is reported twice over: as the returned request and as a flag on the world.
    EXPECT_EQ(events.handle(quit), WindowEvents::Request::Quit);
    EXPECT_TRUE(world.quitRequested());
}

}  // namespace
