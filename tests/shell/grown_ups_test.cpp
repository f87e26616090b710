// The grown-ups' settings: the three volumes, starting again, the gate switched off.
#include <gtest/gtest.h>

#include "platform/audio/audio_system.hpp"
#include "shell/GameManager.hpp"
#include "platform/core/motion.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_text.hpp"
#include "toolkit/tovrel.hpp"
#include "shell/GrownUps.hpp"
#include "tests/shell/shell_world.hpp"

using namespace khana;
using namespace khana::test;

namespace {

class GrownUpsTest : public ShellWorld {
protected:
    // Looked up on each call, so it belongs to the world running then, also after a restart.
    AudioSystem& audio() { return *world().system<AudioSystem>(); }
};

TEST_F(GrownUpsTest, EveryVolumeIsFullWhileNothingIsStored) {
    start(0);
    // With no key stored the reading is 100, not 0, so an untouched store isn't silent; 100
    // percent is channel level 1.
    for (const char* key : {grownups::kMusicKey, grownups::kEffectsKey, grownups::kVoiceKey}) EXPECT_EQ(grownups::volume(world(), key), 100);
    EXPECT_FLOAT_EQ(audio().level(AudioChannel::Music), 1);
}

TEST_F(GrownUpsTest, AStoredVolumeIsKeptInRangeAndAppliedToItsOwnChannelOnly) {
    start(0);
    // Clamped before storing: 130 is written as 100. Then 25 becomes level 0.25 on the voice
    // channel, with the other two left at 1.
    grownups::setVolume(world(), grownups::kVoiceKey, 130);
    EXPECT_EQ(pref(grownups::kVoiceKey), 100);
    grownups::setVolume(world(), grownups::kVoiceKey, 25);
    EXPECT_FLOAT_EQ(audio().level(AudioChannel::Voice), 0.25f);
    EXPECT_FLOAT_EQ(audio().level(AudioChannel::Music), 1);
    EXPECT_FLOAT_EQ(audio().level(AudioChannel::Effects), 1);
    setPref(grownups::kMusicKey, -40);  // a damaged value
    // Written past setVolume, so the clamp on reading has to catch it: -40 reads as 0.
    EXPECT_EQ(grownups::volume(world(), grownups::kMusicKey), 0);
}

TEST_F(GrownUpsTest, ThePraiseIsVoiceTheMusicIsMusicAndTheRestAreEffects) {
    start(0);
    EXPECT_EQ(audio().channel("music"), AudioChannel::Music);
    for (const char* clip : {"praise_1", "praise_7", "amazing", "great_job", "very_good"}) EXPECT_EQ(audio().channel(clip), AudioChannel::Voice) << clip;
    for (const char* clip : {"click_01", "pour", "sizzle", "win"}) EXPECT_EQ(audio().channel(clip), AudioChannel::Effects) << clip;
}

TEST_F(GrownUpsTest, StartingAgainClearsTicksShelfTimeAndLikesButKeepsTheConsent) {
    start(0);
    setPref("Con", 1);
    setPref("T2", 1);
    setPref("I6", 1);
    setPref("T7", 1);
    setPref("I7", 1);
    setPref("Timer", 2);
    setPref("Item0", 20);
    setPref("Item21", 20);
    setPref(grownups::kMusicKey, 50);
    // The time of the running game lives in memory as well as under Timer, so startAgain has to
    // reset both, or the old 1.5 would carry on.
    GameManager::of(world()).TimeMinus = 1.5f;
    grownups::startAgain(world());
    // hasKey and not pref, because pref also gives 0 for a key that is absent; the keys must be
    // gone, those of the seventh dish included.
    for (const char* key : {"T2", "I6", "T7", "I7", "Timer", "Item0", "Item21"}) EXPECT_FALSE(world().system<Preferences>()->hasKey(key)) << key;
    EXPECT_EQ(pref("Con"), 1);
    EXPECT_EQ(pref(grownups::kMusicKey), 50);
    EXPECT_FLOAT_EQ(GameManager::of(world()).TimeMinus, 3);
}

TEST_F(GrownUpsTest, SwitchedOffInTheSettingsTheGateStaysOffAfterARestart) {
    start(0);
    grownups::openSettings(world());
    frames();
    // One click must both store the choice and switch the running gate off; the restart then shows
    // that the stored key alone is enough.
    object("Gate").getComponent<UIButton>()->click();
    EXPECT_EQ(pref(grownups::kGateOffKey), 1);
    EXPECT_FALSE(services().gate().enabled);
    frames();
    restart();
    EXPECT_FALSE(services().gate().enabled);
}

TEST_F(GrownUpsTest, LessMovementChosenInTheSettingsIsTakenAtOnceAndKeptForTheNextStart) {
    auto label = [this] { return object("Motion").child(0)->getComponent<UIText>()->shown(); };
    start(0);
    EXPECT_FALSE(reducedMotion(world()));  // a store from before the setting: as it always moved
    EXPECT_FALSE(world().system<Preferences>()->hasKey(kReducedMotionKey));
    grownups::openSettings(world());
    frames();
    EXPECT_EQ(label(), "Less movement: off");
    object("Motion").getComponent<UIButton>()->click();
    EXPECT_TRUE(reducedMotion(world()));
    EXPECT_EQ(pref(kReducedMotionKey), 1);
    EXPECT_EQ(label(), "Less movement: on");
    frames();
    restart();
    EXPECT_TRUE(reducedMotion(world()));
    start(0);
    grownups::openSettings(world());
    frames();
    // After this second click the stored choice reads 0, so later only the flag can make motion
    // reduced.
    object("Motion").getComponent<UIButton>()->click();
    EXPECT_FALSE(reducedMotion(world()));
    EXPECT_EQ(pref(kReducedMotionKey), 0);
    frames();
    // --reduced-motion moves less for one run and keeps nothing.
    reducedMotionFlag = true;
    restart();
    EXPECT_TRUE(reducedMotion(world()));
    EXPECT_EQ(pref(kReducedMotionKey), 0);
}

TEST_F(GrownUpsTest, MovingLessTheCelebrationsFillNoScreenAndTheSparkOfAStepStaysSmall) {
    reducedMotionFlag = true;
    // The flag is set before the restart so the scene opens with it already in force.
    restart();
    start(2);  // the biryani pot, with the celebrations' emitters of every dish scene
    frames();
    auto particles = [this](const char* name) { return object(name).getComponent<ParticleSystem>()->particles().size(); };
    tovrel_namespace::tovrel::particles_1(world());
    tovrel_namespace::tovrel::particles_2(world());
    tovrel_namespace::tovrel::hit(object("Hit_03"));
    // Twenty frames give the emitters time to act, so a count of 0 means held back and not merely
    // not started.
    frames(20);
    for (const char* wide : {"particles_set_1", "particles_set_2", "last_2 (1)"}) EXPECT_EQ(particles(wide), 0u) << wide;
    // Small but not absent: the step's spark needs at least one particle and at most kCalmBurst.
    EXPECT_GT(particles("Hit_03"), 0u);
    EXPECT_LE(particles("Hit_03"), static_cast<std::size_t>(kCalmBurst));
    // Moving normally, the same calls fill the view.
    reducedMotionFlag = std::nullopt;
    restart();
    start(2);
    frames();
    tovrel_namespace::tovrel::particles_1(world());
    frames(20);
    EXPECT_GT(particles("particles_set_1"), 50u);
}

TEST_F(GrownUpsTest, FullscreenTurnedOnOrOffWithF11IsKeptForTheNextRun) {
    start(0);
    // The setter itself does the storing, so whoever calls it needs no second step to have the
    // choice kept.
    services().setFullscreen(true);  // what the window does at F11
    EXPECT_EQ(pref(grownups::kFullscreenKey), 1);
    restart();
    EXPECT_TRUE(services().fullscreen());
    services().setFullscreen(false);
    restart();
    EXPECT_FALSE(services().fullscreen());
    EXPECT_EQ(pref(grownups::kFullscreenKey), 0);
}

TEST_F(GrownUpsTest, TheBackKeyClosesTheSettingsBeforeTheExitDialog) {
    setPref("Con", 1);
    frames();
    restart();
    start(0);
    frames();
    grownups::openSettings(world());
    frames();
    // Held for five frames, then released: one press may close the settings only, and must not go
    // on to open the exit dialog, whose scale of 0 means closed.
    backKey(true);
    frames(5);
    backKey(false);
    frames();
    EXPECT_EQ(grownups::settingsPanel(world()), nullptr);
    EXPECT_FLOAT_EQ(object("DialougeBox").localScale.x, 0);
}

}  // namespace
