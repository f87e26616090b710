/*
 * Checks how routines started on a component advance as frames pass: when the first step runs,
 * when waits come due, and what ends a routine early. Stepper's routines append a step number and
 * the game time to its log, or raise a counter, so a test can read their progress from outside.
 * The fixture gives every test a new World holding one object with a Stepper, and frames() moves
 * the clock by sixtieths of a second, so 60 calls make one second at the normal time scale.
 */
#include <gtest/gtest.h>

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"

using namespace khana;

namespace {

struct Stepper : Component {
    std::vector<std::pair<int, double>> log;  // (step, game time)
    Routine steps() {
        log.push_back({0, world().time()});
        co_await wait(1);
        log.push_back({1, world().time()});
        co_await nextFrame();
        log.push_back({2, world().time()});
        co_await wait(0);
        log.push_back({3, world().time()});
    }
    Routine child() {
        log.push_back({10, world().time()});
        co_await wait(0.5);
        log.push_back({11, world().time()});
    }
    Routine parent() {
        co_await child();
        log.push_back({12, world().time()});
    }
    Routine quick(int& count) {
        ++count;
        co_return;
    }
    // The deepest call waits a frame, then the chain unwinds and adds one at every level: depth
    // 10000 gives 10001, since depth 0 counts too.
    Routine nested(int depth, int& reached) {
        if (depth == 0) {
            co_await nextFrame();
            ++reached;
            co_return;
        }
        co_await nested(depth - 1, reached);
        ++reached;
    }
    Routine manyQuick(int n, int& count) {
        for (int i = 0; i < n; ++i) co_await quick(count);
    }
    Routine faulty() {
        co_await nextFrame();
        throw SceneFault("missing thing");
    }
};

struct RoutineTest : ::testing::Test {
    World world;
    Object& obj = world.createObject("obj");
    Stepper& s = obj.addComponent<Stepper>();
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0 / 60);
    }
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndWaitsResumeOnLaterFrames) {
    s.startRoutine(s.steps());
    ASSERT_EQ(s.log.size(), 1u);
    frames(59);
    EXPECT_EQ(s.log.size(), 1u);  // 59/60 s is not yet one second
    frames(1);
    ASSERT_EQ(s.log.size(), 2u);
    EXPECT_NEAR(s.log[1].second, 1.0, 1e-6);
    frames(1);
    EXPECT_EQ(s.log.size(), 3u);
    frames(1);
    EXPECT_EQ(s.log.size(), 4u);  // wait(0) still takes a frame
}

TEST_F(RoutineTest, TimeScaleStretchesGameWaits) {
    world.setTimeScale(0.5);
    s.startRoutine(s.steps());
    // At half scale 119 frames make 119/120 of a game second; the 120th completes the wait.
    frames(119);
    EXPECT_EQ(s.log.size(), 1u);
    frames(1);
    EXPECT_EQ(s.log.size(), 2u);
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    s.startRoutine(s.parent());
    ASSERT_EQ(s.log.size(), 1u);
    EXPECT_EQ(s.log[0].first, 10);
    // 30 frames are the child's half second; its last step and the parent's next one come in the
    // same frame.
    frames(30);
    ASSERT_EQ(s.log.size(), 3u);
    EXPECT_EQ(s.log[1].first, 11);
    EXPECT_EQ(s.log[2].first, 12);
}

// Sub-steps hand over through the scheduler's loop, not by resuming one another from inside:
// a long run of sub-steps that end at once, or a deep chain, must not grow the stack.
TEST_F(RoutineTest, AMillionSubStepsInARowAndAChainTenThousandDeepRunWithoutGrowingTheStack) {
    int count = 0;
    s.startRoutine(s.manyQuick(1000000, count));
    EXPECT_EQ(count, 1000000);
    int reached = 0;
    s.startRoutine(s.nested(10000, reached));
    EXPECT_EQ(reached, 0);
    frames(1);
    EXPECT_EQ(reached, 10001);
}

TEST_F(RoutineTest, DeactivationEndsRoutinesForGood) {
    s.startRoutine(s.steps());
    obj.setActive(false);
    obj.setActive(true);
    // Long enough for the one-second wait to come due; the log stays at one entry because
    // switching the object on again does not revive the routine.
    frames(120);
    EXPECT_EQ(s.log.size(), 1u);
}

TEST_F(RoutineTest, DisablingTheComponentDoesNotStopIt) {
    s.startRoutine(s.steps());
    s.setEnabled(false);
    frames(61);
    EXPECT_EQ(s.log.size(), 3u);
}

TEST_F(RoutineTest, FaultEndsOnlyThatRoutine) {
    std::vector<std::string> faults;
    world.onFault = [&](const std::string& f) { faults.push_back(f); };
    s.startRoutine(s.faulty());
    s.startRoutine(s.steps());
    // The throw comes on the first frame, and the other routine's wait still comes due on the
    // 60th.
    frames(60);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("missing thing"), std::string::npos);
    EXPECT_EQ(s.log.size(), 2u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectRunsNothing) {
    obj.setActive(false);
    s.startRoutine(s.steps());
    EXPECT_TRUE(s.log.empty());
}

TEST_F(RoutineTest, DestroyEndsRoutinesAtTheEndOfTheFrame) {
    s.startRoutine(s.steps());
    world.destroy(obj);
    EXPECT_TRUE(world.find("obj"));  // still there until the frame ends
    frames(1);
    EXPECT_FALSE(world.findAny("obj"));
    // Runs past the moment the wait would have come due. The Stepper went with its object, so its
    // log can no longer be read here.
    frames(120);
    SUCCEED();
}

}  // namespace
