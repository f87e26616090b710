// A game that moves less: no shakes or punches, gentler jumps and eases, and every tween still
// ends where it would, with its callbacks.
#include <gtest/gtest.h>

#include "platform/core/motion.hpp"
#include "platform/tween/curves.hpp"
#include "tests/tween/tween_fixture.hpp"

using namespace khana;
using namespace khana::testing;

namespace {

struct ReducedMotion : TweenTest {
    // Runs `n` frames and says whether the object's scale or angles ever left where they were.
    bool movedIn(int n) {
        // The starting values are kept and compared exactly after each frame. One differing frame
        // is enough to set `moved`, so an object that leaves and comes back still counts as moved,
        // which a check at the end alone would miss.
        const Vec3 scale = obj.localScale;
        const float angle = obj.localRotation, vertical = obj.localRotationY;
        bool moved = false;
        // The loop doesn't stop at the first movement: callers also rely on all `n` frames
        // running, so that the tweens reach their end.
        for (int i = 0; i < n; ++i) {
            frames(1);
            moved = moved || obj.localScale != scale || obj.localRotation != angle || obj.localRotationY != vertical;
        }
        return moved;
    }
};

TEST_F(ReducedMotion, APunchOrShakeLeavesTheObjectWhereItWasAndStillEndsWithItsCallbacks) {
    obj.localScale = {1, 1, 1};
    obj.localRotation = 5;
    // As the game moves normally, both move it.
    tween::punchScale(obj, {0.3f, 0.3f, 0}, 0.5f, 3);
    tween::punchRotation(obj, {0, 0, 2}, 0.1f, 1, 0.1f).ease(Ease::Linear).loops(10, LoopType::Incremental);
    // This half proves that the same two calls do move the object; without it the still half below
    // would pass on tweens that do nothing. Ten loops of 0.1 s end after 1 s, well inside the 90
    // frames. Nothing resets the object afterwards, so the later checks for scale 1 and angle 5
    // also need these tweens to have brought it back.
    ASSERT_TRUE(movedIn(90));

    setReducedMotion(world, true);
    std::vector<std::string> calls;
    tween::punchScale(obj, {0.3f, 0.3f, 0}, 0.5f, 3).onStart([&] { calls.push_back("scale start"); }).onComplete([&] {
        calls.push_back("scale end");
    });
    // The delay makes this one end after the undelayed scale punch, which fixes the order of the
    // recorded calls.
    Tween shake = tween::punchRotation(obj, {0, 0, 2}, 0.1f, 1, 0.1f).ease(Ease::Linear).loops(10, LoopType::Incremental).delay(0.25f);
    shake.onComplete([&] { calls.push_back("rotation end"); });
    EXPECT_FALSE(movedIn(90));
    EXPECT_EQ(obj.localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(obj.localRotation, 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"scale start", "scale end", "rotation end"}));
    EXPECT_FALSE(shake.active());
    EXPECT_EQ(running(), 0u);
    EXPECT_TRUE(faults.empty());
}

TEST_F(ReducedMotion, AShakeEndsAtItsStartSoWhatWaitsForItGoesOnThen) {
    setReducedMotion(world, true);
    Tween t = tween::punchScale(obj, {0.2f, 0.2f, 0}, 1).delay(0.5f);
    // 29 frames stop just short of the 0.5 s delay and two more pass it. Were the 1 s punch played
    // out, the tween would stay active until 1.5 s.
    frames(29);
    EXPECT_TRUE(t.active());  // its delay is kept
    frames(2);
    EXPECT_FALSE(t.active());
}

TEST_F(ReducedMotion, MovesStillLandOnTheirPointButNeitherOvershootNorBounce) {
    setReducedMotion(world, true);
    // These curves leave the straight way differently: the out-back and elastic ones pass the end,
    // in-back dips below the start, and the bounce runs backwards. Hence the three separate checks
    // below.
    for (Ease e : {Ease::OutBack, Ease::InOutBack, Ease::OutElastic, Ease::OutBounce, Ease::InBack}) {
        obj.setPosition({0, 0, 0});
        tween::moveX(obj, 2, 0.5f).ease(e);
        float lowest = 0, highest = 0, last = 0;
        bool forwardOnly = true;
        for (int i = 0; i < 30; ++i) {
            frames(1);
            float x = obj.position().x;
            lowest = std::min(lowest, x);
            highest = std::max(highest, x);
            forwardOnly = forwardOnly && x + 1e-6f >= last;
            last = x;
        }
        EXPECT_EQ(obj.position().x, 2) << static_cast<int>(e);
        EXPECT_GE(lowest, 0) << static_cast<int>(e);
        EXPECT_LE(highest, 2) << static_cast<int>(e);
        EXPECT_TRUE(forwardOnly) << static_cast<int>(e);
    }
    // Moving normally, the same out-back goes past its end first.
    setReducedMotion(world, false);
    obj.setPosition({0, 0, 0});
    tween::moveX(obj, 2, 0.5f).ease(Ease::OutBack);
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        highest = std::max(highest, obj.position().x);
    }
    EXPECT_GT(highest, 2.05f);
}

TEST_F(ReducedMotion, AJumpMakesOneLowerHopToTheSamePoint) {
    auto highestOf = [this](bool reduced) {
        setReducedMotion(world, reduced);
        obj.setPosition({-3, -1, 0});
        tween::jump(obj, {1, -1, 0}, 2, 3, 0.5f).ease(Ease::Linear);
        float top = -1;
        int landings = 0;
        for (int i = 0; i < 30; ++i) {
            frames(1);
            top = std::max(top, obj.position().y);
            // The last frame is left out because the jump's end itself stands at y = -1. With
            // three hops in 30 frames, the touchdowns fall after frames 10 and 20.
            if (i > 0 && i < 29 && std::fabs(obj.position().y + 1) < 1e-3f) ++landings;
        }
        EXPECT_EQ(obj.position(), (Vec3{1, -1, 0}));
        return std::pair{top, landings};
    };
    auto [normal, normalLandings] = highestOf(false);
    auto [calm, calmLandings] = highestOf(true);
    // From y = -1 a hop of 2 peaks near 1, and a hop of half that near 0.
    EXPECT_GT(normal, 0.9f);
    EXPECT_LT(calm, -1 + 1.01f);  // half the height
    EXPECT_GT(calm, -1 + 0.5f);
    EXPECT_GT(normalLandings, 0);  // three hops touch down on the way
    EXPECT_EQ(calmLandings, 0);    // one hop does not
}

}  // namespace
