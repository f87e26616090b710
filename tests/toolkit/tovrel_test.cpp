/*
 * Calls the feedback helpers of tovrel against a loaded scene and checks which sounds start and
 * which particle bursts play. The fixture hooks the audio system's play callback and counts starts
 * by object name, so a test calls a helper and then reads the counts, or asks a named particle
 * system whether it plays. The last test uses a bare World instead, to see how the helpers fail
 * when their objects are absent.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/render/particle_system.hpp"
#include "tests/toolkit/toolkit_world.hpp"
#include "toolkit/tovrel.hpp"

using namespace khana;
using namespace khana::test;
using khana::tovrel_namespace::tovrel;

namespace {

// The effect objects come from the game's own prefabs, placed in a small scene.
class FeedbackTest : public ToolkitWorld {
protected:
    FeedbackTest() {
        EXPECT_TRUE(world.loadSceneFileNow(KHANA_SOURCE_DIR "/tests/toolkit/scenes/feedback.json", ""));
        world.system<AudioSystem>()->onPlay = [this](AudioSource& s, const std::string&) { ++started[s.object().name]; };
    }
    // The name must exist in the scene and carry a ParticleSystem, since neither lookup is
    // checked.
    bool bursting(const std::string& name) { return world.find(name)->getComponent<ParticleSystem>()->isPlaying(); }
    std::map<std::string, int> started;
};

TEST_F(FeedbackTest, ClicksSpreadEvenlyOverAllEighteenSounds) {
    constexpr int kCalls = 18 * 400;
    for (int i = 0; i < kCalls; ++i) tovrel::click(world);
    // Checked before the loop because started[name] inserts a zero for an unknown name, which
    // would change the size.
    ASSERT_EQ(started.size(), 18u);
    for (const char* name : tovrel::clickNames()) {
        SCOPED_TRACE(name);
        // 400 expected each; five standard deviations either side.
        EXPECT_GT(started[name], 300);
        EXPECT_LT(started[name], 500);
    }
    EXPECT_EQ(world.faultCount(), 0);
}

// The three coordinates are exact binary fractions, so plain equality holds without a tolerance.
TEST_F(FeedbackTest, HitPutsTheBurstExactlyOnTheObjectAndPlaysIt) {
    Object& onion = *world.find("Onion");
    tovrel::hit(onion);
    Vec3 at = world.find("Hit_03")->position();
    EXPECT_EQ(at.x, 1.25f);
    EXPECT_EQ(at.y, -0.5f);
    EXPECT_EQ(at.z, 0.75f);
    EXPECT_TRUE(bursting("Hit_03"));
}

TEST_F(FeedbackTest, EachHelperPlaysExactlyItsSoundsAndBursts) {
    struct Case {
        const char* helper;
        void (*call)(World&);
        std::vector<std::string> sounds;
        std::vector<std::string> bursts;
    };
    const std::vector<std::string> allBursts{"particles_set_1", "particles_set_2", "last_2 (1)", "Hit_03"};
    const std::vector<Case> cases{
        {"particles_1", tovrel::particles_1, {"particle_1"}, {"particles_set_1", "last_2 (1)"}},
        {"particles_2", tovrel::particles_2, {"particles_3"}, {"particles_set_2", "last_2 (1)"}},
        {"particles_3", tovrel::particles_3, {"particles_3"}, {"last_2 (1)"}},
        {"amazing", tovrel::amazing, {"Amazing"}, {}},
        {"good_job", tovrel::good_job, {"Great job"}, {}},
        {"very_good", tovrel::very_good, {"Very good"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.helper);
        // A burst left playing by the previous case would pass for one of this case; "last_2 (1)"
        // is wanted three times in a row.
        for (auto& b : allBursts) world.find(b)->getComponent<ParticleSystem>()->stop();
        started.clear();
        c.call(world);
        std::map<std::string, int> want;
        for (auto& s : c.sounds) want[s] = 1;
        // Comparing whole maps catches a missing sound, an extra one and one started twice.
        EXPECT_EQ(started, want);
        for (auto& b : allBursts) {
            bool wanted = std::find(c.bursts.begin(), c.bursts.end(), b) != c.bursts.end();
            EXPECT_EQ(bursting(b), wanted) << b;
        }
    }
}

TEST_F(FeedbackTest, ThePraiseGroupHoldsSevenSpokenClips) {
    Object& group = *world.find("Sounds");
    ASSERT_EQ(group.children().size(), 7u);
    for (std::size_t k = 0; k < 7; ++k) {
        auto* s = group.child(k)->getComponent<AudioSource>();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->clip.name, "praise_" + std::to_string(k + 1));
    }
}

TEST_F(FeedbackTest, PraiseDrawsEveryChildOfTheGroup) {
    for (int i = 0; i < 7 * 100; ++i) tovrel::praise(world);
    ASSERT_EQ(started.size(), 7u);
    // 700 draws over seven clips give 100 expected each, with a standard deviation of about 9.3,
    // so the bounds lie a little over four deviations away.
    for (auto& [name, count] : started) {
        EXPECT_EQ(name.rfind("praise_", 0), 0u) << name;
        EXPECT_GT(count, 60) << name;
        EXPECT_LT(count, 140) << name;
    }
}

TEST(FeedbackFaults, AMissingEffectObjectIsASceneFaultNamingIt) {
    World world;
    try {
        tovrel::particles_1(world);
        FAIL() << "no fault";
    } catch (const SceneFault& f) {
        // The burst objects are absent too, but "particles_set_1" does not contain "particle_1",
        // so only a message naming the sound object matches.
        EXPECT_NE(std::string(f.what()).find("particle_1"), std::string::npos) << f.what();
    }
    Object& mute = world.createObject("Amazing");  // there, but without its audio source
    (void)mute;
    try {
        tovrel::amazing(world);
        FAIL() << "no fault";
    } catch (const SceneFault& f) {
        EXPECT_NE(std::string(f.what()).find("has no"), std::string::npos) << f.what();
    }
}

}  // namespace
