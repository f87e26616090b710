/*
 * Checks the touch list and the back key as a script would read them after each frame. Events are
 * fed between frames, and each frame turns them into one phase per finger. An ended or cancelled
 * touch stays readable for one frame and then disappears. The last test ties touches to presses,
 * showing that a scene load drops a press without an up.
 */
#include "tests/input/input_fixture.hpp"

using namespace khana;
using namespace khana::test;

namespace {

using P = Touch::Phase;
using Touches = InputWorld;

std::vector<std::pair<int, P>> phases(const InputSystem& in) {
    std::vector<std::pair<int, P>> out;
    for (auto& t : in.touches()) out.push_back({t.fingerId, t.phase});
    return out;
}

TEST_F(Touches, PhasesFrameByFrameByFingerId) {
    struct Step {
        std::function<void(InputSystem&)> feed;
        std::vector<std::pair<int, P>> expected;
    };
    // The rows share one input system, so each starts from the touches the previous one left. A
    // move to the position the finger already has still counts as Moved, as the second move to
    // (120, 90) shows.
    std::vector<Step> steps{
        {[](InputSystem& in) { in.touchDown(3, {100, 100}); }, {{3, P::Began}}},
        {[](InputSystem&) {}, {{3, P::Stationary}}},
        {[](InputSystem& in) {
             in.touchMove(3, {120, 90});
             in.touchDown(7, {600, 300});
             in.touchMove(9, {1, 1});  // never went down: ignored
         },
         {{3, P::Moved}, {7, P::Began}}},
        {[](InputSystem& in) { in.touchMove(3, {120, 90}); }, {{3, P::Moved}, {7, P::Stationary}}},
        {[](InputSystem& in) {
             in.touchUp(3);
             in.touchCancel(7);
         },
         {{3, P::Ended}, {7, P::Cancelled}}},
        {[](InputSystem&) {}, {}},
        // Down and up between two frames: Began, then Ended on the next.
        {[](InputSystem& in) {
             // A touch has one phase per frame, so the lift is held back until the next one. The
             // mouse differs: it reports both edges in the same frame.
             in.touchDown(4, {10, 10});
             in.touchUp(4);
         },
         {{4, P::Began}}},
        {[](InputSystem&) {}, {{4, P::Ended}}},
        {[](InputSystem&) {}, {}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].feed(input);
        frames();
        EXPECT_EQ(phases(input), steps[i].expected) << "frame " << i + 1;
    }
}

TEST_F(Touches, LookupPositionAndHeld) {
    input.touchDown(2, {200, 150});
    frames();
    input.touchMove(2, {640, 360});
    frames();
    const Touch* t = input.touch(2);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->screen, (Vec2{640, 360}));
    EXPECT_TRUE(input.pointerHeld(2));
    EXPECT_NEAR(input.pointerWorld(2).x, 0, 1e-4f);  // the centre of the view
    EXPECT_EQ(input.touch(8), nullptr);
    input.touchUp(2);
    frames();
    ASSERT_NE(input.touch(2), nullptr);  // reported once as ended, still readable
    EXPECT_FALSE(input.pointerHeld(2));
    frames();
    EXPECT_EQ(input.touch(2), nullptr);
}

TEST_F(Touches, WithMultiTouchOffASecondFingerIsIgnoredUntilItLifts) {
    input.multiTouchEnabled = false;
    input.touchDown(1, {10, 10});
    input.touchDown(2, {20, 20});
    frames();
    // Finger 2 went down while finger 1 was held, so its move leaves no entry. Only a new
    // touchDown, after finger 1 has ended, makes it count.
    input.touchMove(2, {30, 30});
    input.touchUp(1);
    frames();
    EXPECT_EQ(phases(input), (std::vector<std::pair<int, P>>{{1, P::Ended}}));
    input.touchDown(2, {40, 40});
    frames();
    EXPECT_EQ(phases(input), (std::vector<std::pair<int, P>>{{2, P::Began}}));
}

TEST_F(Touches, BackKeyIsHeldAcrossFramesAndATapBetweenFramesShowsOnce) {
    EXPECT_FALSE(input.backKey());
    input.setBackKey(true);
    for (int i = 0; i < 3; ++i) {
        frames();
        EXPECT_TRUE(input.backKey()) << i;
    }
    input.setBackKey(false);
    frames();
    EXPECT_FALSE(input.backKey());
    // Pressed and let go before any frame runs; the key must still read as down for exactly one
    // frame.
    input.setBackKey(true);
    input.setBackKey(false);
    frames();
    EXPECT_TRUE(input.backKey());
    frames();
    EXPECT_FALSE(input.backKey());
}

TEST_F(Touches, ASceneLoadEndsPressesSilently) {
    // The pan survives the load, so the missing drag and up come from the dropped press and not
    // from a lost object.
    target("pan", {0, 0, 0}).dontDestroyOnLoad = true;
    input.touchDown(0, screen({0, 0}));
    frames();
    input.sceneUnloading();
    frames();
    input.touchUp(0);
    frames();
    EXPECT_EQ(log, (std::vector<std::string>{"pan down f0@1"}));
}

}  // namespace
