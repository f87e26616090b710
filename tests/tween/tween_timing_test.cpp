/*
 * Checks in exact frames when tweens start, write values and complete, in a world stepped at 60
 * frames per second. A test builds a tween, steps the world, then compares the frame numbers
 * stored by its callbacks with the ones that elapsed time predicts. The creation point matters: a
 * tween made ahead of a frame's tween pass starts in that pass at elapsed zero, while one made
 * before the first frame, by a routine or by a tween callback first updates in the next pass and
 * already counts 1/60 s. Frames add up over a test, so later numbers are sums of the earlier
 * steps.
 */
#include <cmath>
#include <limits>

#include "platform/render/sprite_renderer.hpp"
#include "tests/tween/tween_fixture.hpp"

using namespace khana;
using khana::testing::expectNear;

namespace {

// Runs a function in its per-frame handler once, at a chosen frame.
struct AtFrame : Component {
    unsigned long long when = 0;
    std::function<void()> fn;
    void update() override {
        // The function is moved out of fn before it is called, so a later update finds fn empty.
        // This handler runs ahead of the frame's tween pass, which the tests of elapsed zero rely
        // on.
        if (fn && world().clock().frame == when) std::exchange(fn, nullptr)();
    }
};

// Runs a function in the routine pass of the next frame, then waits a second.
struct Scripted : Component {
    std::vector<unsigned long long> resumed;
    // fn is taken by value because the coroutine suspends before it calls it; a reference to the
    // caller's temporary would dangle by then.
    Routine step(std::function<void()> fn) {
        co_await nextFrame();
        fn();
        co_await wait(1);
        resumed.push_back(world().clock().frame);
    }
};

// The frame fields hold the latest start and completion, and 0 means not yet, since the first
// frame is number 1. The counts reveal a repeated callback. All watched tweens of a test write to
// the same fields.
struct Timing : khana::testing::TweenTest {
    unsigned long long started = 0, completed = 0;
    int starts = 0, completions = 0;
    Tween watched(Tween t) {
        return std::move(t)
            .onStart([this] {
                started = frame();
                ++starts;
            })
            .onComplete([this] {
                completed = frame();
                ++completions;
            });
    }
};

TEST_F(Timing, OneSecondEndsSixtyFramesAfterTheFrameItWasCreatedIn) {
    // Before the first frame: first update in frame 1, which already counts 1/60 s.
    watched(tween::moveX(obj, 1, 1).ease(Ease::Linear));
    frames(1);
    EXPECT_EQ(started, 1u);
    EXPECT_NEAR(obj.position().x, 1 / 60.0f, 1e-5);
    // 1 + 58 frames make 59/60 s, one short of the end. The sixtieth writes exactly 1, so the last
    // check needs no tolerance.
    frames(58);
    EXPECT_EQ(completions, 0);
    frames(1);
    EXPECT_EQ(completed, 60u);
    EXPECT_EQ(obj.position().x, 1);
}

// The handler adds the tween in frame 5 and the pass of that frame gives it no time. Sixty more
// frames follow: 64 is still running, 65 completes.
TEST_F(Timing, CreatedBeforeThePassItStartsThatFrameAtElapsedZero) {
    auto& at = obj.addComponent<AtFrame>();
    at.when = 5;
    at.fn = [&] { watched(tween::moveX(obj, 1, 1).ease(Ease::Linear)); };
    frames(5);
    EXPECT_EQ(started, 5u);
    EXPECT_EQ(obj.position().x, 0);  // the start value, written at elapsed 0
    // Writing a start value equal to the current position must not count as a movement.
    EXPECT_FALSE(obj.hasChanged);
    frames(59);
    EXPECT_EQ(completions, 0);
    frames(1);
    EXPECT_EQ(completed, 65u);
}

// The routine runs after the tween pass of frame 1, so the tween first updates in frame 2 with
// 1/60 s counted. It ends in frame 61, where the one-second wait begun in frame 1 also resumes.
TEST_F(Timing, CreatedInARoutineItEndsWithTheRoutinesWaitOfTheSameLength) {
    auto& s = obj.addComponent<Scripted>();
    unsigned long long created = 0;
    s.startRoutine(s.step([&] {
        created = frame();
        watched(tween::moveX(obj, 1, 1).ease(Ease::Linear));
    }));
    frames(1);
    EXPECT_EQ(created, 1u);
    EXPECT_EQ(starts, 0);  // the tween pass of that frame is over
    frames(1);
    EXPECT_EQ(started, 2u);
    EXPECT_NEAR(obj.position().x, 1 / 60.0f, 1e-5);
    frames(60);
    EXPECT_EQ(completed, created + 60);
    ASSERT_EQ(s.resumed.size(), 1u);
    EXPECT_EQ(s.resumed[0], completed);
}

// The first tween completes in frame 30 and its callback adds the second, which the running pass
// leaves out. It starts in frame 31 with 1/60 s counted and ends at 30 + 60 = 90, so a chain loses
// no time.
TEST_F(Timing, CreatedByACallbackItWaitsForTheNextPass) {
    Object& other = world.createObject("other");
    tween::moveX(obj, 1, 0.5f).onComplete([&] { watched(tween::moveX(other, 1, 1).ease(Ease::Linear)); });
    frames(30);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(other.position().x, 0);
    frames(1);
    EXPECT_EQ(started, 31u);
    EXPECT_NEAR(other.position().x, 1 / 60.0f, 1e-5);
    frames(59);
    EXPECT_EQ(completed, 90u);
}

// At scale 0.5 sixty frames give half a second of game time but a full second of real time. Thirty
// frames at scale 0 add nothing and sixty more at 0.5 add the missing half: 60 + 30 + 60 = 150.
TEST_F(Timing, GameTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
    Object& real = world.createObject("real");
    watched(tween::moveX(obj, 1, 1).ease(Ease::Linear));
    tween::moveX(real, 1, 1).ease(Ease::Linear).realTime();
    world.setTimeScale(0.5);
    frames(60);
    EXPECT_EQ(real.position().x, 1);
    EXPECT_NEAR(obj.position().x, 0.5f, 1e-5);
    world.setTimeScale(0);
    frames(30);
    EXPECT_NEAR(obj.position().x, 0.5f, 1e-5);
    world.setTimeScale(0.5);
    frames(59);
    EXPECT_EQ(completions, 0);
    frames(1);
    EXPECT_EQ(completed, 150u);
}

// The delay of 0.5 s is 30 frames, and the position set meanwhile becomes the start value. The
// tween then runs from 2 to 4, with its midpoint 3 at frame 60; a start value read at creation
// would give 2 there.
TEST_F(Timing, DelayedTweenReadsItsStartValueWhenTheDelayIsOver) {
    float xAtStart = -1;
    tween::moveX(obj, 4, 1).ease(Ease::Linear).delay(0.5f).onStart([&] {
        xAtStart = obj.position().x;
        started = frame();
    });
    frames(10);
    obj.setPosition({2, 0, 0});  // moved by someone else during the delay
    frames(19);
    EXPECT_EQ(started, 0u);
    EXPECT_EQ(obj.position().x, 2);
    frames(1);
    EXPECT_EQ(started, 30u);
    EXPECT_EQ(xAtStart, 2);
    frames(30);
    EXPECT_NEAR(obj.position().x, 3, 1e-4);
    frames(30);
    EXPECT_EQ(obj.position().x, 4);
    EXPECT_FALSE(tween::isTweening(obj));
}

// The start callback runs before the first write and the completion callback after the last, so a
// tween of no length logs x as 0 and then as 1 within one frame.
TEST_F(Timing, CallbacksBracketTheValuesInTheSameUpdate) {
    std::vector<std::string> log;
    auto& at = obj.addComponent<AtFrame>();
    at.when = 3;
    at.fn = [&] {
        tween::move(obj, {1, 2, 0}, 0)
            .onStart(
                [&] { log.push_back("start " + std::to_string(obj.position().x) + " @" + std::to_string(frame())); })
            .onComplete(
                [&] { log.push_back("end " + std::to_string(obj.position().x) + " @" + std::to_string(frame())); });
    };
    frames(3);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "start 0.000000 @3");
    EXPECT_EQ(log[1], "end 1.000000 @3");

    // A timed tween: completion comes in the frame that writes the end value.
    float xAtEnd = 0;
    // Added between frames 3 and 4, so its 15 frames end at 3 + 15 = 18.
    tween::moveX(obj, -1, 0.25f).onComplete([&] {
        xAtEnd = obj.position().x;
        completed = frame();
    });
    frames(15);
    EXPECT_EQ(completed, 18u);
    EXPECT_EQ(xAtEnd, -1);
}

TEST_F(Timing, ZeroLengthLandsOnTheEndAtItsFirstUpdate) {
    // NaN compares false with any number, so a plain test for length <= 0 would miss it and
    // progress would become NaN.
    const float lengths[] = {0, -2, std::numeric_limits<float>::quiet_NaN()};
    for (float length : lengths) {
        Object& o = world.createObject("z");
        int calls = 0;
        tween::scale(o, 3, length).onStart([&] { ++calls; }).onComplete([&] { ++calls; });
        frames(1);
        EXPECT_EQ(calls, 2) << length;
        EXPECT_EQ(o.localScale, (Vec3{3, 3, 3})) << length;
        EXPECT_FALSE(tween::isTweening(o)) << length;
    }
}

// A loop is 60 frames, so frame 75 is a quarter into the second one: restart gives 0.25, yoyo runs
// back to 0.75, and in-quad yoyo gives 0.75 squared, 0.5625. Incremental adds the finished loops,
// so frame 150 gives 2 + 0.5.
TEST_F(Timing, LoopsOfEachKind) {
    struct Sample {
        int frame;
        float x;
    };
    struct Row {
        const char* name;
        int count;
        LoopType type;
        Ease ease;
        std::vector<Sample> samples;
        int endFrame;  // 0: endless
    };
    const Row rows[] = {
        {"restart", 2, LoopType::Restart, Ease::Linear, {{30, 0.5f}, {75, 0.25f}, {120, 1}}, 120},
        {"yoyo", 2, LoopType::Yoyo, Ease::Linear, {{30, 0.5f}, {75, 0.75f}, {120, 0}}, 120},
        // Backwards loops run the curve backwards in time: ease(1 - p).
        {"yoyo in-quad", 3, LoopType::Yoyo, Ease::InQuad, {{75, 0.5625f}, {150, 0.25f}, {180, 1}}, 180},
        {"incremental", 3, LoopType::Incremental, Ease::Linear, {{90, 1.5f}, {150, 2.5f}, {180, 3}}, 180},
        {"endless restart", -1, LoopType::Restart, Ease::Linear, {{630, 0.5f}, {645, 0.75f}}, 0},
        {"endless yoyo", -1, LoopType::Yoyo, Ease::Linear, {{90, 0.5f}, {135, 0.25f}, {150, 0.5f}}, 0},
    };
    for (const Row& r : rows) {
        World w;
        Object& o = w.createObject("o");
        int starts = 0, completions = 0, completedAt = 0;
        tween::moveX(o, 1, 1).ease(r.ease).loops(r.count, r.type).onStart([&] { ++starts; }).onComplete([&] {
            ++completions;
            completedAt = static_cast<int>(w.clock().frame);
        });
        // Carried over from sample to sample, so the samples of a row must be in ascending order.
        int at = 0;
        for (const Sample& s : r.samples) {
            for (; at < s.frame; ++at) w.frame(1.0 / 60);
            EXPECT_NEAR(o.position().x, s.x, 1e-4) << r.name << " at frame " << s.frame;
        }
        // Runs on past the longest finite row, 180 frames, to catch a late or second completion.
        // The endless restart row already stands at 645 and gets no more frames here.
        for (; at < 400; ++at) w.frame(1.0 / 60);
        EXPECT_EQ(starts, 1) << r.name;
        EXPECT_EQ(completions, r.endFrame ? 1 : 0) << r.name;
        EXPECT_EQ(completedAt, r.endFrame) << r.name;
        EXPECT_EQ(tween::isTweening(o), r.endFrame == 0) << r.name;
    }
}

// Incremental loops build on the net change of the loop before. The rotation gains 90 in 30
// frames, so 45 frames give 135. A punch comes back to where it began, so its net change is zero
// and ten loops must not drift.
TEST_F(Timing, IncrementalLoopsOfARotationGoOnAndOfAPunchRepeatIt) {
    tween::rotate(obj, 90, 0.5f).loops(2, LoopType::Incremental).ease(Ease::Linear);
    frames(45);
    EXPECT_NEAR(obj.rotation(), 135, 1e-3);
    frames(15);
    EXPECT_NEAR(obj.rotation(), 180, 1e-3);

    // The blender's shake: 0.1 s punches by 2 degrees, ten of them.
    Object& jug = world.createObject("jug");
    jug.localRotation = 4;
    tween::punchRotation(jug, {0, 0, 2}, 0.1f, 1, 0.1f).ease(Ease::Linear).loops(10, LoopType::Incremental);
    for (int loop = 0; loop < 10; ++loop) {
        frames(2);  // a third into this loop: the first segment's full reach
        EXPECT_NEAR(jug.localRotation, 6, 1e-3) << "loop " << loop;
        frames(4);
    }
    EXPECT_FLOAT_EQ(jug.localRotation, 4);
    EXPECT_FALSE(tween::isTweening(jug));
}

// Paused frames count towards neither the delay nor the value. The start comes at 10 + 100 + 20 =
// 130 and the end at 130 + 15 + 50 + 45 = 240. Pausing through the object and through the handle
// has the same effect.
TEST_F(Timing, PausingHoldsDelaysAndValuesAndPlayResumes) {
    Tween t = watched(tween::moveX(obj, 1, 1).ease(Ease::Linear).delay(0.5f));
    frames(10);
    tween::pause(obj);
    EXPECT_TRUE(tween::isTweening(obj));
    // With true as second argument a paused tween no longer counts, though it still exists.
    EXPECT_FALSE(tween::isTweening(obj, true));
    EXPECT_FALSE(t.playing());
    frames(100);
    EXPECT_EQ(starts, 0);
    tween::play(obj);
    frames(19);
    EXPECT_EQ(starts, 0);
    frames(1);
    EXPECT_EQ(started, 130u);  // 10 + 20 frames of delay, none while paused
    frames(15);
    t.pause();
    frames(50);
    EXPECT_NEAR(obj.position().x, 0.25f, 1e-5);
    t.play();
    frames(45);
    EXPECT_EQ(completed, 240u);
    EXPECT_EQ(obj.position().x, 1);
}

// The fade belongs to the sprite, yet a pause by object has to reach it: alpha stays at 0.5 for
// the 30 paused frames.
TEST_F(Timing, PausingAnObjectPausesItsComponentTweensToo) {
    auto& sprite = obj.addComponent<SpriteRenderer>();
    tween::fade(sprite, 0, 1).ease(Ease::Linear);
    frames(30);
    tween::pause(obj);
    frames(30);
    EXPECT_NEAR(sprite.alpha(), 0.5f, 1e-5);
    tween::play(obj);
    frames(30);
    EXPECT_EQ(sprite.alpha(), 0);
}

TEST_F(Timing, DestroyingTheTargetEndsItsTweensSilently) {
    Tween t = watched(tween::moveX(obj, 1, 1));
    frames(30);
    world.destroy(obj);
    frames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(t.active());
    EXPECT_EQ(running(), 0u);
    t.onComplete([] { FAIL(); }).kill();  // a handle to an ended tween does nothing

    // A component tween dies with its component; the object's other tweens go on.
    Object& o = world.createObject("o");
    auto& sprite = o.addComponent<SpriteRenderer>();
    bool faded = false, moved = false;
    tween::fade(sprite, 0, 1).onComplete([&] { faded = true; });
    tween::moveY(o, 1, 1).onComplete([&] { moved = true; });
    frames(30);
    world.destroy(sprite);
    frames(30);
    EXPECT_FALSE(faded);
    EXPECT_TRUE(moved);
    EXPECT_EQ(o.position().y, 1);
}

// The callback of the first tween changes the set while the pass goes through it: b is killed
// before its turn, c is only marked for destruction, and the new tween on d waits for frame 31.
TEST_F(Timing, CallbacksMayAddKillAndDestroyDuringThePass) {
    Object& b = world.createObject("b");
    Object& c = world.createObject("c");
    Object& d = world.createObject("d");
    std::vector<std::string> log;
    // Declared ahead of the lambda that captures it by reference and assigned afterwards, well
    // before the callback runs in frame 30.
    Tween tb;
    unsigned long long dStarted = 0;
    tween::moveX(obj, 1, 0.5f).onComplete([&] {
        log.push_back("a done");
        tb.kill();         // later in this very pass
        world.destroy(c);  // at the end of this frame
        tween::moveX(d, 1, 1).onStart([&] { dStarted = frame(); });
    });
    tb = tween::moveX(b, 1, 1).ease(Ease::Linear).onComplete([&] { log.push_back("b done"); });
    tween::moveX(c, 1, 0.5f).onComplete([&] { log.push_back("c done"); });
    tween::moveX(obj, 1, 0.5f).onComplete([&] { log.push_back("a2 done"); });
    frames(29);
    const float bBefore = b.position().x;
    frames(1);
    EXPECT_EQ(b.position().x, bBefore);  // killed before its update in frame 30
    // c still lives in frame 30, so it completes; completions follow creation order.
    EXPECT_EQ(log, (std::vector<std::string>{"a done", "c done", "a2 done"}));
    EXPECT_EQ(dStarted, 0u);
    frames(1);
    EXPECT_EQ(dStarted, 31u);
    frames(100);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_FALSE(world.findAny("c"));
    EXPECT_EQ(b.position().x, bBefore);
}

// A kill from the start callback takes effect before the first write, so x stays 7. On the other
// object the kill by target also ends the move, which was created after the scale and has not had
// its turn.
TEST_F(Timing, AStartCallbackThatKillsItsTweenWritesNothing) {
    obj.setPosition({7, 0, 0});
    Tween t;
    bool completedFlag = false;
    t = tween::moveX(obj, 1, 1).onStart([&] { t.kill(); }).onComplete([&] { completedFlag = true; });
    Object& other = world.createObject("other");
    tween::scale(other, 2, 1).onStart([&] { tween::kill(other); });
    tween::moveX(other, 1, 1);  // killed before its first update
    frames(70);
    EXPECT_EQ(obj.position().x, 7);
    EXPECT_FALSE(completedFlag);
    EXPECT_EQ(other.position().x, 0);
    EXPECT_EQ(other.localScale, (Vec3{1, 1, 1}));
}

// The exception becomes one recorded fault that names the object, and the tween itself still moves
// and completes.
TEST_F(Timing, AFaultInACallbackEndsOnlyThatCallback) {
    bool done = false;
    tween::moveX(obj, 1, 0.5f).onStart([] { throw SceneFault("not found: click_1"); }).onComplete([&] { done = true; });
    frames(30);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("not found: click_1"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("\"obj\""), std::string::npos) << faults[0];
    EXPECT_TRUE(done);
    EXPECT_EQ(obj.position().x, 1);
}

// The load is requested after frame 10 and done by the end of frame 11. The keeper's tween holds
// on to its elapsed time and still ends in frame 60.
TEST_F(Timing, TweensOfAReplacedSceneEndButThoseOfSurvivorsGoOn) {
    world.sceneLoader = [](const std::string&, std::string&) -> SceneBuild {
        return [](World& w) { w.createObject("new"); };
    };
    Object& keeper = world.createObject("keeper");
    world.markDontDestroyOnLoad(keeper);
    bool sceneTweenDone = false;
    tween::moveX(obj, 1, 1).onComplete([&] { sceneTweenDone = true; });
    watched(tween::moveX(keeper, 1, 1).ease(Ease::Linear));
    frames(10);
    world.loadSceneFile("next.json", "next");
    frames(1);
    EXPECT_TRUE(world.findAny("new"));
    EXPECT_EQ(running(), 1u);
    frames(60);
    EXPECT_FALSE(sceneTweenDone);
    EXPECT_EQ(completed, 60u);
    EXPECT_EQ(keeper.position().x, 1);
}

// The first tween adds TweenSystem on demand, here while the world is going through its systems.
// Idle follows Starter so that the pass still has a system to visit after the addition.
TEST_F(Timing, TheSystemMayBeAddedFromInsideAnotherSystemsPass) {
    struct Starter : System {
        Object* target;
        explicit Starter(Object* o) : target(o) {}
        void input() override {
            if (target->world().clock().frame == 3) tween::moveX(*target, 1, 1).ease(Ease::Linear);
        }
    };
    struct Idle : System {};
    world.addSystem<Starter>(&obj);
    world.addSystem<Idle>();
    ASSERT_EQ(world.system<TweenSystem>(), nullptr);
    frames(3);
    ASSERT_NE(world.system<TweenSystem>(), nullptr);
    EXPECT_EQ(obj.position().x, 0);  // first updated in frame 3 at elapsed 0
    frames(30);
    EXPECT_NEAR(obj.position().x, 0.5f, 1e-5);
    frames(30);
    EXPECT_EQ(obj.position().x, 1);
}

// The world dies with the inner block while the handle lives on; later calls must find the tween
// gone and do nothing.
TEST(TweenHandle, OutlivesItsWorldHarmlessly) {
    Tween t;
    {
        World w;
        Object& o = w.createObject("o");
        t = tween::moveX(o, 1, 1);
        EXPECT_TRUE(t.active());
    }
    EXPECT_FALSE(t.active());
    t.ease(Ease::Linear).delay(1).kill();
    t.pause();
    t.play();
    EXPECT_FALSE(t.playing());
}

}  // namespace
