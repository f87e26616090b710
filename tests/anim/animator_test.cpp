// The animator: keyframe sampling, event timing, loops, and what disabling or destroying it does.
#include <gtest/gtest.h>

#include "platform/anim/animation_system.hpp"
#include "platform/anim/registration.hpp"
#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/render/registration.hpp"
#include "platform/render/sprite_renderer.hpp"

using namespace khana;

namespace {

// Notes every event it receives with the frame it came in.
struct Recorder : Component {
    struct Hit {
        std::string op;
        int arg;
        unsigned long long frame;
    };
    std::vector<Hit> hits;
    // Reads the frame number at the moment of the call, which lets a test state the exact frame an
    // event fired in.
    void note(const std::string& op, int arg) { hits.push_back({op, arg, world().clock().frame}); }
    void Mark(int arg) { note("Mark", arg); }
    void End() { note("End", 0); }
    int count(const std::string& op) const {
        int n = 0;
        for (auto& h : hits) n += h.op == op;
        return n;
    }
};

// Builds a track of numeric keys. The third member of a key is a sprite name, which only sprite
// tracks use, so it stays empty here.
AnimTrack track(const std::string& path, AnimProperty p, std::vector<std::pair<float, float>> keys) {
    AnimTrack t;
    t.path = path;
    t.property = p;
    for (auto [time, value] : keys) t.keys.push_back({time, value, ""});
    return t;
}

// Without an argument the event carries nullopt, which suits operations such as End that take
// none.
AnimEvent event(float time, const std::string& op, std::optional<int> arg = std::nullopt) { return {time, op, arg}; }

class AnimatorTest : public ::testing::Test {
protected:
    // Events find their operations by registered name, so Recorder has to be in the registry
    // before a clip plays. The log is silenced because some tests provoke faults on purpose.
    static void SetUpTestSuite() {
        registerRenderClasses();
        registerAnimClasses();
        Registry::global().add<Recorder>("Recorder").op("Mark", &Recorder::Mark).op("End", &Recorder::End);
        Log::setQuiet(true);
    }
    // The system goes in before any animator exists, and faults are collected as text so that a
    // test can compare the exact messages.
    void SetUp() override {
        world.addSystem<AnimationSystem>(world);
        world.onFault = [this](const std::string& f) { faults.push_back(f); };
    }
    // An object with a sprite, a recorder, a child "Arm" and an animator playing `clip`.
    Animator& animate(AnimationClip clip, bool enabled = true) {
        auto clips = std::make_shared<ClipSet::Map>();
        (*clips)["main"] = std::make_shared<AnimationClip>(std::move(clip));
        // The clip name, the clip set and the enabled flag are all in place before endLoad, so a
        // test can begin with an animator that has never run.
        world.beginLoad();
        Object& o = world.createObject("obj");
        world.createObject("Arm", &o);
        o.addComponent<SpriteRenderer>();
        recorder = &o.addComponent<Recorder>();
        Animator& a = o.addComponent<Animator>();
        a.clip = "main";
        a.setClips(std::make_shared<ClipSet>(clips, nullptr));
        a.setEnabled(enabled);
        world.endLoad();
        obj = &o;
        return a;
    }
    // At the default step, n frames are n/60 of a second, which is how the tests turn frame counts
    // into clip times.
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
    World world;
    Object* obj = nullptr;
    Recorder* recorder = nullptr;
    std::vector<std::string> faults;
};

// After 15 frames the clip is at 0.25, so x is 10 * 0.25 = 2.5 and alpha is 1 - 0.25 = 0.75. At
// 0.75 the arm is halfway between its keys at 0.5 and 1, which gives 45 degrees. Sprite keys do
// not blend: "a" holds until the key at 0.5 is reached.
TEST_F(AnimatorTest, TracksInterpolateLinearlyAndSpritesStep) {
    AnimationClip clip{1, false, {}, {}};
    clip.tracks.push_back(track("", AnimProperty::PositionX, {{0, 0}, {1, 10}}));
    clip.tracks.push_back(track("Arm", AnimProperty::Rotation, {{0.5f, 90}, {1, 0}}));
    clip.tracks.push_back(track("", AnimProperty::Alpha, {{0, 1}, {1, 0}}));
    AnimTrack sprite;
    sprite.property = AnimProperty::Sprite;
    sprite.keys = {{0, 0, "a"}, {0.5f, 0, "b"}};
    clip.tracks.push_back(sprite);
    animate(clip);
    frames(15);  // 0.25 s
    EXPECT_NEAR(obj->localPosition.x, 2.5f, 1e-4);
    EXPECT_NEAR(obj->child(0)->localRotation, 90, 1e-4);  // before its first key: the first value
    EXPECT_NEAR(obj->getComponent<SpriteRenderer>()->alpha(), 0.75f, 1e-4);
    EXPECT_EQ(obj->getComponent<SpriteRenderer>()->sprite.name, "a");
    frames(30);  // 0.75 s
    EXPECT_NEAR(obj->child(0)->localRotation, 45, 1e-3);
    EXPECT_EQ(obj->getComponent<SpriteRenderer>()->sprite.name, "b");
    // Writing a pose must also mark the object as changed.
    EXPECT_TRUE(obj->hasChanged);
}

TEST_F(AnimatorTest, EventsFireInTheFrameWhoseClipTimePassesThem) {
    // The later times lie between frame boundaries (0.26 * 60 = 15.6 and 0.51 * 60 = 30.6), so
    // rounding cannot push an event into a neighbouring frame.
    AnimationClip clip{1, false, {}, {event(0, "Mark", 0), event(0.26f, "Mark", 1), event(0.51f, "Mark", 2)}};
    animate(clip);
    frames(40);
    ASSERT_EQ(recorder->hits.size(), 3u);
    EXPECT_EQ(recorder->hits[0].frame, 1u);   // an event at 0 fires on the first pass
    EXPECT_EQ(recorder->hits[1].frame, 16u);  // 15/60 < 0.26 <= 16/60
    EXPECT_EQ(recorder->hits[2].frame, 31u);  // 30/60 < 0.51 <= 31/60
    EXPECT_EQ(recorder->hits[2].arg, 2);
}

TEST_F(AnimatorTest, TheEndEventOfAClipThatDoesNotLoopAlwaysFires) {
    // Speed 1 reaches the end in 30 frames, 0.7 steps over it (0.5 s takes about 42.9 frames), and
    // 50 covers the whole clip in the first frame. The End event sits exactly on the clip's
    // length, so it would be lost if the time were clamped before events were checked.
    for (float speed : {1.0f, 0.7f, 50.0f}) {
        SCOPED_TRACE(speed);
        faults.clear();
        AnimationClip clip{0.5f, false, {}, {event(0.3f, "Mark", 1), event(0.5f, "End")}};
        clip.tracks.push_back(track("", AnimProperty::PositionY, {{0, 0}, {0.5f, 4}}));
        Animator& a = animate(clip);
        a.speed = speed;
        frames(120);
        EXPECT_EQ(recorder->count("Mark"), 1);
        EXPECT_EQ(recorder->count("End"), 1);
        EXPECT_FALSE(a.playing());
        EXPECT_NEAR(a.clipTime(), 0.5, 1e-9);
        EXPECT_NEAR(obj->localPosition.y, 4, 1e-5);  // rests on its last pose
        // The extra frame lets the destruction take effect before the next round creates another
        // "obj".
        world.destroy(*obj);
        frames(1);
    }
}

// Mark falls at 0.1, 0.6, 1.1 and 1.6 s, End at 0.5, 1.0 and 1.5 s; the next End would be at 2.0,
// after the run stops. The remainder is 1.833 - 1.5 = 0.333 s, two thirds of a pass, so the scale
// is about 1.667.
TEST_F(AnimatorTest, ALoopingClipWrapsAndFiresEveryPass) {
    AnimationClip clip{0.5f, true, {}, {event(0.1f, "Mark", 1), event(0.5f, "End")}};
    clip.tracks.push_back(track("", AnimProperty::ScaleX, {{0, 1}, {0.5f, 2}}));
    Animator& a = animate(clip);
    frames(110);  // 1.833 s: passes start at 0, 0.5, 1.0, 1.5
    EXPECT_EQ(recorder->count("Mark"), 4);
    EXPECT_EQ(recorder->count("End"), 3);
    EXPECT_TRUE(a.playing());
    EXPECT_NEAR(a.clipTime(), 110.0 / 60 - 1.5, 1e-6);
    EXPECT_NEAR(obj->localScale.x, 1 + (110.0 / 60 - 1.5) / 0.5, 1e-4);
}

TEST_F(AnimatorTest, ALongFrameRunsEveryPassItCovers) {
    AnimationClip clip{0.5f, true, {}, {event(0.1f, "Mark", 1)}};
    Animator& a = animate(clip);
    // Speed 3 over a third of a second is one clip second. Mark is passed at 0.1 in both passes,
    // and the time wraps back to 0.
    a.speed = 3;
    world.frame(1.0 / 3);  // one clip second: two whole passes
    EXPECT_EQ(recorder->count("Mark"), 2);
    EXPECT_NEAR(a.clipTime(), 0, 1e-6);
}

// Speed and time scale multiply: 60 frames give 1 s * 0.5 * 2 = 1 clip second. A time scale of 0
// then holds the clip wherever it is.
TEST_F(AnimatorTest, ClipTimeFollowsScaledGameTimeAndSpeed) {
    AnimationClip clip{10, false, {}, {}};
    Animator& a = animate(clip);
    world.setTimeScale(0.5);
    a.speed = 2;
    frames(60);
    EXPECT_NEAR(a.clipTime(), 1.0, 1e-6);
    world.setTimeScale(0);
    frames(10);
    EXPECT_NEAR(a.clipTime(), 1.0, 1e-6);
}

TEST_F(AnimatorTest, DisabledItHoldsPoseAndTimeThenGoesOnFromThere) {
    // The event at 0.58 lies just past the pause at 0.5, so it would fire during the 60 disabled
    // frames if clip time kept running. Six more frames reach 0.6, where the rotation is 0.6 * 90
    // = 54.
    AnimationClip clip{1, false, {}, {event(0.58f, "Mark", 1)}};
    clip.tracks.push_back(track("", AnimProperty::Rotation, {{0, 0}, {1, 90}}));
    Animator& a = animate(clip);
    frames(30);
    a.setEnabled(false);
    float held = obj->localRotation;
    frames(60);
    EXPECT_FLOAT_EQ(obj->localRotation, held);
    EXPECT_NEAR(a.clipTime(), 0.5, 1e-6);
    EXPECT_EQ(recorder->count("Mark"), 0);
    a.setEnabled(true);
    frames(6);  // on to 0.6 s of clip time, past the event at 0.58
    EXPECT_EQ(recorder->count("Mark"), 1);
    EXPECT_NEAR(obj->localRotation, 54, 1e-3);
}

TEST_F(AnimatorTest, AnInactiveObjectHoldsItsClipToo) {
    AnimationClip clip{1, false, {}, {}};
    Animator& a = animate(clip);
    frames(12);
    obj->setActive(false);
    frames(30);
    // No frame runs after this, so the check shows that reactivation itself does not rewind the
    // clip from 12/60 = 0.2.
    obj->setActive(true);
    EXPECT_NEAR(a.clipTime(), 0.2, 1e-6);
}

TEST_F(AnimatorTest, DestroyedThePoseStaysAsItIs) {
    AnimationClip clip{1, true, {}, {event(0.9f, "Mark", 1)}};
    clip.tracks.push_back(track("Arm", AnimProperty::PositionX, {{0, 0}, {1, 6}}));
    Animator& a = animate(clip);
    frames(30);
    // Removal is deferred, so the animator still plays frame 31 and the arm rests at 31 * 6 / 60 =
    // 3.1. The event at 0.9 would come at frame 54, well within the 60 frames that follow, so a
    // count of 0 proves that nothing plays on.
    world.destroy(a);
    frames(1);  // destroyed at the end of this frame, after its last pass
    EXPECT_EQ(obj->getComponent<Animator>(), nullptr);
    float frozen = obj->child(0)->localPosition.x;
    EXPECT_NEAR(frozen, 31 * 6.0 / 60, 1e-3);
    frames(60);
    EXPECT_FLOAT_EQ(obj->child(0)->localPosition.x, frozen);
    EXPECT_EQ(recorder->count("Mark"), 0);
    EXPECT_EQ(world.system<AnimationSystem>()->count(), 0u);
}

// Twenty frames are 0.333 s, past the 0.2 s end. Enabling a finished clip starts it from the
// beginning, whereas one stopped midway resumes where it was held.
TEST_F(AnimatorTest, EnablingAFinishedClipPlaysItAgain) {
    AnimationClip clip{0.2f, false, {}, {event(0.2f, "End")}};
    Animator& a = animate(clip);
    frames(20);
    EXPECT_FALSE(a.playing());
    a.setEnabled(false);
    a.setEnabled(true);
    EXPECT_TRUE(a.playing());
    frames(20);
    EXPECT_EQ(recorder->count("End"), 2);
}

TEST_F(AnimatorTest, PlayByNameRestartsAndAnEventThatRestartsEndsThePass) {
    // The "Play" event is sent by name to the animator's own object and so restarts the clip from
    // inside its own pass. The rest of that pass is dropped, leaving the time at 0 and not at the
    // 0.5 that was still to run.
    AnimationClip clip{1, false, {}, {event(0.5f, "Play"), event(0.8f, "Mark", 1)}};
    Animator& a = animate(clip);
    a.speed = 6;
    world.frame(1.0 / 6);  // clip time 0 -> 1: the Play at 0.5 restarts before 0.8 is reached
    EXPECT_EQ(recorder->count("Mark"), 0);
    EXPECT_NEAR(a.clipTime(), 0, 1e-9);
    EXPECT_TRUE(a.playing());
    EXPECT_TRUE(callOperation(*obj, "Play").problem.empty());
    // A failed play also stops the clip that was running before it.
    EXPECT_THROW(a.play("missing"), SceneFault);
    EXPECT_FALSE(a.playing());
}

// An event at time 0 belongs to the first frame that actually plays, so being disabled delays it
// without losing it.
TEST_F(AnimatorTest, ADisabledAnimatorWaitsForItsFirstRun) {
    AnimationClip clip{1, false, {}, {event(0, "Mark", 1)}};
    Animator& a = animate(clip, false);
    frames(30);
    EXPECT_EQ(recorder->count("Mark"), 0);
    a.setEnabled(true);
    frames(1);
    EXPECT_EQ(recorder->count("Mark"), 1);
}

TEST_F(AnimatorTest, MissingObjectsAndOperationsAreReportedOnce) {
    AnimationClip clip{1, true, {}, {event(0.1f, "Nope")}};
    clip.tracks.push_back(track("Leg", AnimProperty::Rotation, {{0, 0}, {1, 90}}));
    clip.tracks.push_back(track("", AnimProperty::Rotation, {{0, 0}, {1, 90}}));
    animate(clip);
    // The track for "Leg" fails to find its object on each of these 30 frames yet adds one fault.
    // The event at 0.1 comes up once in this half second.
    frames(30);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0], "Animator on \"obj\": clip \"main\": no object at \"Leg\"");
    EXPECT_EQ(faults[1], "Animator on \"obj\": event at 0.1 of clip \"main\": no operation \"Nope\" on \"obj\"");
    EXPECT_NEAR(obj->localRotation, 45, 1e-3);  // the other track still plays
}

}  // namespace
