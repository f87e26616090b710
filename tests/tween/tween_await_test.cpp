// A routine that awaits a tween goes on in the routine pass of the frame the tween ends in:
// finished, killed, or with its target gone.
#include "tests/tween/tween_fixture.hpp"

using namespace khana;

namespace {

// Records the clock's frame number each time an awaiting routine goes on, so a test can tell both
// whether and when it resumed.
struct Waiter : Component {
    std::vector<unsigned long long> resumed;
    Routine await(Tween t) {
        co_await t;
        resumed.push_back(world().clock().frame);
    }
};

// The routine's owner is separate from the tweened objects, so destroying a target does not take
// the waiting routine's component with it.
struct AwaitTween : khana::testing::TweenTest {
    Object& holder = world.createObject("holder");
    Waiter& waiter = holder.addComponent<Waiter>();
};

TEST_F(AwaitTween, ResumesInTheFrameTheTweenCompletes) {
    unsigned long long completed = 0;
    waiter.startRoutine(waiter.await(tween::moveX(obj, 1, 1).ease(Ease::Linear).onComplete([&] { completed = frame(); })));
    frames(59);
    EXPECT_TRUE(waiter.resumed.empty());
    // Two frames rather than one leave room for rounding in the summed frame times; the comparison
    // with `completed` still pins the exact frame.
    frames(2);
    ASSERT_EQ(waiter.resumed.size(), 1u);
    EXPECT_EQ(waiter.resumed[0], completed);
    EXPECT_FLOAT_EQ(obj.position().x, 1);
}

TEST_F(AwaitTween, ADelayCountsAsPartOfTheTween) {
    waiter.startRoutine(waiter.await(tween::moveX(obj, 1, 0.5f).delay(0.5f)));
    // 45 frames are 0.75 s: past the delay, but only halfway through the move.
    frames(45);
    EXPECT_TRUE(waiter.resumed.empty());
    frames(16);
    EXPECT_EQ(waiter.resumed.size(), 1u);
}

TEST_F(AwaitTween, AKilledTweenOrADestroyedTargetLetsTheRoutineGoOn) {
    Tween killed = tween::moveX(obj, 1, 5);
    waiter.startRoutine(waiter.await(killed));
    Object& other = world.createObject("other");
    waiter.startRoutine(waiter.await(tween::moveY(other, 1, 5)));
    // Both tweens last 5 s and only 12 frames run, so neither can resume its routine by finishing.
    frames(10);
    killed.kill();
    world.destroy(other);
    frames(2);
    EXPECT_EQ(waiter.resumed.size(), 2u);
    EXPECT_TRUE(faults.empty());
}

}  // namespace
