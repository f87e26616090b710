// Game controllers through SDL's virtual joystick, as the game's own controller code takes them.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/automation/script_runner.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"
#include "platform/present/gamepads.hpp"

using namespace khana;

namespace {

// Drives virtual controllers and checks what the input system makes of them: held keys, the back
// key and the stick. A test changes a pad, runs frame() so that the change reaches the input
// system, and only then reads the input. The world is declared first because the input system and
// the pads are both built from it, and members are destroyed in reverse order. Logging is silenced
// for the whole suite and switched on again after it.
struct GamepadsTest : ::testing::Test {
    static void SetUpTestSuite() { Log::setQuiet(true); }
    static void TearDownTestSuite() { Log::setQuiet(false); }

    World world;
    InputSystem& input = world.addSystem<InputSystem>(world);
    std::shared_ptr<Gamepads> pads = std::make_shared<Gamepads>(world);

    void frame() { world.frame(1.0 / 60); }
};

TEST_F(GamepadsTest, EachButtonPlaysItsKeyAndStartAndTheOthersPlayNothing) {
    auto pad = makeVirtualPad(pads);
    ASSERT_TRUE(pad);
    ASSERT_TRUE(pad->plug(true));
    EXPECT_EQ(pads->open(), 1);
    struct Case {
        const char* button;
        // An empty key compares unequal to every NavKey, so such a row expects all the keys to be
        // up.
        std::optional<NavKey> key;  // none: nothing held
        bool back;
    };
    const Case cases[] = {
        {"A", NavKey::Enter, false},    {"Up", NavKey::Up, false},     {"Down", NavKey::Down, false},
        {"Left", NavKey::Left, false},  {"Right", NavKey::Right, false}, {"B", std::nullopt, true},
        {"Start", std::nullopt, false}, {"Back", std::nullopt, false},   {"X", std::nullopt, false},
        {"Y", std::nullopt, false},
    };
    // All the keys are checked on every press, so a button that also held a second key, say Space
    // along with Enter, would fail.
    const NavKey all[] = {NavKey::Up, NavKey::Down, NavKey::Left, NavKey::Right, NavKey::Tab, NavKey::Enter, NavKey::Space, NavKey::Shift};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(pad->setButton(c.button, true));
        frame();
        for (NavKey k : all) EXPECT_EQ(input.keyHeld(k), c.key == k) << static_cast<int>(k);
        // An empty optional must not be dereferenced, so the check for a fresh press is made only
        // for rows with a key.
        if (c.key) {
            EXPECT_TRUE(input.keyWentDown(*c.key));
        }
        EXPECT_EQ(input.backKey(), c.back);
        ASSERT_TRUE(pad->setButton(c.button, false));
        frame();
        // After the release nothing may linger, or the next row would start with a key already
        // held.
        frame();
        for (NavKey k : all) EXPECT_FALSE(input.keyHeld(k)) << static_cast<int>(k);
        EXPECT_FALSE(input.backKey());
    }
    // An unknown button name is reported by the return value.
    EXPECT_FALSE(pad->setButton("Z", true));
}

TEST_F(GamepadsTest, TwoPadsHoldAKeyTogetherAndAPadUnpluggedLetsGoOfWhatItHeld) {
    auto one = makeVirtualPad(pads), two = makeVirtualPad(pads);
    ASSERT_TRUE(one && two);
    ASSERT_TRUE(one->plug(true));
    ASSERT_TRUE(two->plug(true));
    EXPECT_EQ(pads->open(), 2);

    one->setButton("A", true);
    frame();
    EXPECT_TRUE(input.keyHeld(NavKey::Enter));
    two->setButton("A", true);
    // Both changes happen before the next frame, and the release must not clear the key, since a
    // key is up only when no pad holds it.
    two->setButton("A", false);  // the other pad's A comes and goes: the first still holds it
    frame();
    EXPECT_TRUE(input.keyHeld(NavKey::Enter));
    one->setStick({0.9f, -0.5f});
    frame();
    EXPECT_NEAR(input.stick().x, 0.9f, 0.01f);
    EXPECT_NEAR(input.stick().y, -0.5f, 0.01f);

    // The pad goes away with A down and the stick pushed, and no release is ever sent, so
    // unplugging itself has to free the key and centre the stick. The second pad stays open.
    one->plug(false);
    frame();
    EXPECT_EQ(pads->open(), 1);
    EXPECT_FALSE(input.keyHeld(NavKey::Enter));
    EXPECT_EQ(input.stick().x, 0);
    EXPECT_EQ(input.stick().y, 0);

    // Plugged in again, it plays at once.
    one->setButton("Right", true);
    frame();
    EXPECT_EQ(pads->open(), 2);
    EXPECT_TRUE(input.keyHeld(NavKey::Right));
}

TEST_F(GamepadsTest, AStickAtRestInsideItsDeadZoneIsNoStick) {
    auto pad = makeVirtualPad(pads);
    // Setting the stick plugs the pad in too. Small deflections must read as exactly 0, not just
    // nearly so.
    ASSERT_TRUE(pad && pad->setStick({0.15f, -0.1f}));
    frame();
    EXPECT_EQ(input.stick().x, 0);
    EXPECT_EQ(input.stick().y, 0);
    pad->setStick({0, 1});
    frame();
    EXPECT_NEAR(input.stick().y, 1, 0.01f);  // pushed up is up, though SDL's y points down
}

}  // namespace
