/*
 * Drives audio sources frame by frame through a world with an audio system and checks their state
 * after a known amount of game time. Clip lengths come from a small table, not from files, and
 * each start is caught by a hook that appends the object and clip names to a list. Each test has
 * its own world with one ready source on "BGS", which stays quiet until it is played. Between
 * frames the playing position stands still, so frame counts translate directly into expected
 * times.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/audio/audio_system.hpp"
#include "platform/audio/registration.hpp"
#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"

using namespace khana;

namespace {

constexpr double kFrame = 1.0 / 60;

// Members are initialised in the order they are declared, so the world comes first, then the
// system on it, then the object and its source.
struct AudioTest : ::testing::Test {
    World world;
    AudioSystem& audio = world.addSystem<AudioSystem>(world);
    std::vector<std::pair<std::string, std::string>> started;  // (object, clip)
    Object& bgs = world.createObject("BGS");
    AudioSource& music = add(bgs, "music");

    static void SetUpTestSuite() { registerAudioClasses(); }
    void SetUp() override {
        Log::setQuiet(true);
        // At 60 frames a second "music" lasts 120 frames and "click" 30. Other names throw, which
        // stands for a missing sound.
        audio.clipLength = [](const std::string& clip) {
            static const std::map<std::string, double> lengths{{"music", 2.0}, {"click", 0.5}};
            auto it = lengths.find(clip);
            if (it == lengths.end()) throw SceneFault("no sound \"" + clip + "\"");
            return it->second;
        };
        audio.onPlay = [this](AudioSource& s, const std::string& clip) { started.emplace_back(s.object().name, clip); };
    }
    void TearDown() override { Log::setQuiet(false); }
    AudioSource& add(Object& o, const std::string& clip) {
        auto& s = o.addComponent<AudioSource>();
        s.clip.name = clip;
        return s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
};

// The time scale multiplies each frame's step: at 0.5 a frame adds 1/120 s, so 2 s take 240
// frames. One frame before the end the position is one scaled step short of 2; when the clip ends
// it goes back to 0.
TEST_F(AudioTest, AClipPlaysForItsLengthInGameTime) {
    struct Case {
        double timeScale;
        int framesToEnd;
    } cases[] = {{1.0, 120}, {0.5, 240}, {2.0, 60}};
    for (auto c : cases) {
        SCOPED_TRACE(c.timeScale);
        world.setTimeScale(c.timeScale);
        music.play();  // between frames: the next frame is its first
        frames(c.framesToEnd - 1);
        EXPECT_TRUE(music.isPlaying());
        EXPECT_NEAR(music.time(), 2.0 - kFrame * c.timeScale, 1e-6);
        frames(1);
        EXPECT_FALSE(music.isPlaying());
        EXPECT_EQ(music.time(), 0.0);
    }
}

// Starts its source from its update handler in the given frame, as a game script does.
struct Starter : Component {
    AudioSource* source = nullptr;
    unsigned long long inFrame = 0;
    void update() override {
        if (world().clock().frame == inFrame) source->play();
    }
};

TEST_F(AudioTest, ASoundStartedDuringAFrameBeginsInTheNext) {
    auto& starter = world.createObject("script").addComponent<Starter>();
    starter.source = &music;
    starter.inFrame = 5;
    // The source starts during frame 5, so the position is still 0 when that frame is over, and
    // frame 6 adds the first 1/60 s.
    frames(5);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.time(), 0.0);
    frames(1);
    EXPECT_NEAR(music.time(), kFrame, 1e-9);
}

TEST_F(AudioTest, AFrozenClockHoldsEverySound) {
    music.play();
    frames(30);
    world.setTimeScale(0);
    frames(600);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), 0.5, 1e-6);
}

// 150 frames are 2.5 s, so after one wrap of the 2 s clip the position is 0.5.
TEST_F(AudioTest, ALoopingClipWrapsAndGoesOn) {
    music.loop = true;
    music.play();
    frames(150);  // 2.5 s of play
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), 0.5, 1e-6);
}

TEST_F(AudioTest, PauseHoldsThePositionAndPlayStartsAgain) {
    music.play();
    frames(30);
    music.pause();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(music.isPaused());
    frames(300);  // far past the clip's end
    EXPECT_NEAR(music.time(), 0.5, 1e-6);
    music.unPause();
    EXPECT_TRUE(music.isPlaying());
    // 1.5 s remain after the pause at 0.5, which is 90 frames: the clip still plays after 89 and
    // ends on the next one.
    frames(89);
    EXPECT_TRUE(music.isPlaying());
    frames(1);
    EXPECT_FALSE(music.isPlaying());

    // Calling play on a paused source starts from 0, whereas unPause goes on from the held
    // position.
    music.play();
    frames(30);
    music.pause();
    music.play();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.time(), 0.0);
}

// The one-shot's own volume multiplies the source's: 0.5 * 0.8 = 0.4. It starts between frames, so
// it lasts through 29 frames and is gone after the 30th. By then the main clip has run 60 frames,
// to 1.0 s, under an unchanged voice id, which shows that it was not restarted.
TEST_F(AudioTest, AOneShotPlaysOnceOverTheClipWithoutStoppingIt) {
    music.volume = 0.5f;
    music.play();
    frames(30);
    std::uint64_t mainId = music.mainVoice()->id;
    music.playOneShot({"click"}, 0.8f);
    ASSERT_EQ(music.oneShots().size(), 1u);
    EXPECT_NEAR(music.effectiveVolume(music.oneShots()[0]), 0.4, 1e-6);
    EXPECT_EQ(music.oneShots()[0].startedFrame, world.clock().frame);
    frames(29);
    EXPECT_EQ(music.oneShots().size(), 1u);
    frames(1);
    EXPECT_TRUE(music.oneShots().empty());
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.mainVoice()->id, mainId);
    EXPECT_NEAR(music.time(), 1.0, 1e-6);

    Object& button = world.createObject("Button");
    AudioSource& silent = add(button, "");
    silent.playOneShot({"click"});
    EXPECT_FALSE(silent.isPlaying());  // a one-shot is not the source's clip
    EXPECT_EQ(silent.oneShots().size(), 1u);
    // The hook records one-shots and main clips alike, in the order they started.
    std::vector<std::pair<std::string, std::string>> expected{{"BGS", "music"}, {"BGS", "click"}, {"Button", "click"}};
    EXPECT_EQ(started, expected);
}

// Stop clears the main clip and the one-shots together and leaves no main voice. The new id lets a
// restart be told apart from a voice that simply went on.
TEST_F(AudioTest, StopEndsEverythingAndARestartIsANewVoice) {
    music.play();
    std::uint64_t first = music.mainVoice()->id;
    music.playOneShot({"click"});
    frames(10);
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(music.oneShots().empty());
    EXPECT_EQ(music.mainVoice(), nullptr);
    music.play();
    EXPECT_NE(music.mainVoice()->id, first);
}

// The play call on the inactive object is dropped, so the sound heard after activation comes from
// playOnEnable. Deactivating the object and disabling the source both stop playback.
TEST_F(AudioTest, ActivationDrivesPlayOnEnableAndDeactivationStops) {
    Object& sfx = world.createObject("Sfx");
    sfx.setActive(false);
    AudioSource& s = add(sfx, "click");
    s.playOnEnable = true;
    s.play();
    EXPECT_FALSE(s.isPlaying());  // nothing plays on an inactive object
    sfx.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    frames(5);
    sfx.setActive(false);
    EXPECT_FALSE(s.isPlaying());
    music.play();
    music.setEnabled(false);
    EXPECT_FALSE(music.isPlaying());
}

// Operations are called on the object and report how many handlers ran, while fields are read from
// one component.
TEST_F(AudioTest, OperationsAndStateByName) {
    EXPECT_EQ(callOperation(bgs, "Play").called, 1);
    EXPECT_EQ(getFieldNumber(music, "isPlaying"), 1.0);
    callOperation(bgs, "Pause");
    EXPECT_EQ(getFieldNumber(music, "isPlaying"), 0.0);
    callOperation(bgs, "Play");
    callOperation(bgs, "Stop");
    EXPECT_FALSE(music.isPlaying());

    // State is read by name but never set from a scene file.
    const FieldInfo* f = music.classInfo()->field("isPlaying");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->readOnly);
    FieldContext ctx;
    // The two ways of writing refuse differently: loading throws FieldError, setting by name
    // returns false.
    EXPECT_THROW(f->load(music, true, ctx), FieldError);
    EXPECT_FALSE(setFieldNumber(music, "isPlaying", 1));
}

// The operation still counts as called, because it was found and run. The failed length lookup
// becomes a single fault on the world, and the start hook is not reached.
TEST_F(AudioTest, AMissingSoundIsOneFaultAndNothingPlays) {
    music.clip.name = "no-such-sound";
    EXPECT_EQ(callOperation(bgs, "Play").called, 1);
    EXPECT_EQ(world.faultCount(), 1);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(started.empty());
}

}  // namespace
