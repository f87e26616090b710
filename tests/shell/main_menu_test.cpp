/*
 * Drives the real menu scene through simulated frames, mouse taps and the back key, and checks
 * what can be pressed, stored, logged or opened at each moment. Each test loads scene 0 itself and
 * lets frames run before it looks, since jumps, the dialog's scaling and the storing of the
 * consent all take game time. Tests about a player who has already agreed call consentGiven()
 * before start(0), because it replaces the whole world. Waits are chosen to fall just before or
 * just after a change is due, so a changed duration in the menu shows up here.
 */
#include <gtest/gtest.h>

#include "platform/core/registry.hpp"
#include "shell/MainMenu.hpp"
#include "shell/TovrelAds.hpp"
#include "tests/shell/shell_world.hpp"

using namespace khana;
using namespace khana::test;

namespace {

class MainMenuTest : public ShellWorld {
protected:
    // Runs an operation by name without a press, so it works whatever the colliders allow. The
    // fatal assertion leaves only this helper: the test that called it carries on after a failure.
    void call(const std::string& object, const std::string& op, std::optional<int> arg = std::nullopt) {
        CallResult r = callOperation(this->object(object), op, arg);
        ASSERT_EQ(r.called, 1) << op << ": " << r.problem;
    }
    float dialogScale() { return object("DialougeBox").localScale.x; }
    // Stores the consent, then builds a new world on the same data folder. References taken from
    // the old world dangle afterwards, and no scene is loaded yet, so the caller still has to call
    // start(0).
    void consentGiven() {
        setPref("Con", 1);
        frames();
        restart();
    }
};

TEST_F(MainMenuTest, FirstStartAsksForConsentAndNothingElseAnswers) {
    start(0);
    frames();
    EXPECT_TRUE(active("Consent"));
    EXPECT_FALSE(pressable("play"));
    EXPECT_FALSE(pressable("Privacy-Policy"));
    tap("play");
    tap("Privacy-Policy");
    // Half a second lets a delayed reaction to either tap show itself before the checks that
    // nothing happened.
    seconds(0.5);
    EXPECT_EQ(world().sceneIndex(), 0);
    EXPECT_TRUE(services().urls().opened().empty());
    EXPECT_EQ(logged(TovrelAds::kNoConsentLine), 1);
    EXPECT_FALSE(services().ads().isInitialised());
}

TEST_F(MainMenuTest, AcceptingStoresTheConsentAfterAThirdOfASecond) {
    start(0);
    frames();
    call("MainMenu", "Accep");
    // At 60 frames a second 0.28 s takes 17 frames and the later 0.04 s takes 3 more, so the
    // consent has to be stored between 0.283 s and 0.333 s after the call.
    seconds(0.28);
    EXPECT_EQ(pref("Con"), 0);
    EXPECT_TRUE(active("Consent"));
    seconds(0.04);
    EXPECT_EQ(pref("Con"), 1);
    EXPECT_FALSE(active("Consent"));
    EXPECT_TRUE(pressable("play"));
    EXPECT_TRUE(pressable("Privacy-Policy"));
    EXPECT_TRUE(services().ads().hasConsent());
    EXPECT_TRUE(services().ads().isInitialised());
    EXPECT_EQ(logged(TovrelAds::kNoConsentLine), 1);  // only the first start's
}

TEST_F(MainMenuTest, LaterStartsSkipThePanelAndInitialiseTheAdsAtOnce) {
    start(0);
    frames();
    call("MainMenu", "Accep");
    // Longer than the third of a second the consent takes to be stored; a restart before that
    // would find no consent in the data folder.
    seconds(0.5);
    restart();
    start(0);
    frames();
    EXPECT_FALSE(active("Consent"));
    EXPECT_TRUE(pressable("play"));
    EXPECT_TRUE(services().ads().isInitialised());
    // The log lines belong to the fixture and outlive restart(), so this one line is from the
    // first world and the second start added none.
    EXPECT_EQ(logged(TovrelAds::kNoConsentLine), 1);
}

TEST_F(MainMenuTest, TheSixItemsJumpInOneAfterAnother) {
    start(0);
    auto& menu = *world().findComponent<MainMenu>();
    ASSERT_EQ(menu.Items.size(), 6u);
    std::vector<Vec3> from;
    // Read before any frame has run, so these are the places the items wait at.
    for (auto& item : menu.Items) from.push_back(item->position());
    // An item counts as landed when both x and y match its target; waiting compares x alone with
    // the starting place.
    auto landed = [&](std::size_t k) {
        return std::abs(menu.Items[k]->position().x - menu.PSTS[k].x) < 1e-4 &&
               std::abs(menu.Items[k]->position().y - menu.PSTS[k].y) < 1e-4;
    };
    auto waiting = [&](std::size_t k) { return std::abs(menu.Items[k]->position().x - from[k].x) < 1e-4; };
    // Just short of the first jump, which begins at 0.5 s.
    seconds(0.45);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_TRUE(waiting(k)) << k;
    // Item i jumps from 0.5 + 0.5 i s for half a second: sample each one halfway.
    for (std::size_t i = 0; i < 6; ++i) {
        // The first sample falls at 0.45 + 0.3 = 0.75 s, the middle of item 0's jump from 0.5 to
        // 1.0 s. Steps of 0.5 s then hit the middle of each later jump, up to 3.25 s for item 5.
        seconds(i == 0 ? 0.3 : 0.5);
        for (std::size_t k = 0; k < 6; ++k) {
            if (k < i) {
                EXPECT_TRUE(landed(k)) << "item " << k << " while " << i << " jumps";
            }
            if (k == i) {
                EXPECT_FALSE(landed(k) || waiting(k)) << "item " << k << " should be in the air";
            }
            if (k > i) {
                EXPECT_TRUE(waiting(k)) << "item " << k << " while " << i << " jumps";
            }
        }
    }
    // Reaches 3.55 s, just past the end of the last jump at 3.5 s.
    seconds(0.3);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_TRUE(landed(k)) << k;
}

TEST_F(MainMenuTest, BackKeyBeforeConsentHidesThePanelAndStayBringsItBack) {
    start(0);
    frames();
    backKey(true);
    // The key is down for a single frame, because every frame it is held starts another grow of
    // the dialog.
    frames();
    backKey(false);
    EXPECT_FALSE(active("Consent"));
    seconds(1.05);
    EXPECT_NEAR(dialogScale(), 1, 1e-4);
    tap("Stay");
    EXPECT_TRUE(active("Consent"));
    EXPECT_FALSE(pressable("play"));
    seconds(1.05);
    EXPECT_NEAR(dialogScale(), 0, 1e-4);
    // Stay brings the question back but does not count as an answer to it.
    EXPECT_EQ(pref("Con"), 0);
}

TEST_F(MainMenuTest, BackKeyAfterConsentLocksPlayUntilStay) {
    consentGiven();
    start(0);
    frames();
    backKey(true);
    frames();
    backKey(false);
    EXPECT_FALSE(pressable("play"));
    EXPECT_TRUE(pressable("Privacy-Policy"));
    seconds(1.05);
    // With the dialog up, a press on play must not leave the menu, even after the extra wait for a
    // late scene load.
    tap("play");
    seconds(0.2);
    EXPECT_EQ(world().sceneIndex(), 0);
    tap("Stay");
    EXPECT_TRUE(pressable("play"));
    // With the consent stored, Stay unlocks play and leaves the panel hidden, unlike the same tap
    // before consent.
    EXPECT_FALSE(active("Consent"));
    seconds(1.05);
    EXPECT_NEAR(dialogScale(), 0, 1e-4);
}

TEST_F(MainMenuTest, HoldingTheBackKeyRestartsTheGrowAndTheDialogEndsAtFullSize) {
    consentGiven();
    start(0);
    frames();
    backKey(true);
    seconds(0.5);
    // Each new grow starts from where the others have got to, so the dialog hardly moves
    // while the key is down.
    EXPECT_LT(std::abs(dialogScale()), 0.1);
    backKey(false);
    seconds(0.6);
    EXPECT_LT(std::abs(dialogScale() - 1), 0.2);  // the last grow still runs
    // Together with the 0.6 s above this makes 1.05 s since the key was let go, the wait that the
    // other dialog tests give a single grow.
    seconds(0.45);
    EXPECT_NEAR(dialogScale(), 1, 1e-4);
}

TEST_F(MainMenuTest, QuitEndsTheGame) {
    consentGiven();
    start(0);
    frames();
    backKey(true);
    frames();
    backKey(false);
    seconds(1.05);
    tap("Quit");
    EXPECT_TRUE(world().quitRequested());
}

TEST_F(MainMenuTest, OtherDialogSelectorsDoNothing) {
    start(0);
    frames();
    // call() also asserts that one method ran, so the lack of any effect comes from how the method
    // treats 3, not from an operation that was not found.
    call("DialougeBox", "Btn", 3);
    frames();
    EXPECT_FALSE(world().quitRequested());
    EXPECT_TRUE(active("Consent"));
    EXPECT_EQ(dialogScale(), 0);
}

TEST_F(MainMenuTest, PlayOpensTheSelectionScreen) {
    consentGiven();
    start(0);
    frames();
    tap("play");
    EXPECT_EQ(world().sceneName(), "1.Selection");
}

TEST_F(MainMenuTest, ThePrivacyButtonOpensTheShippedPage) {
    consentGiven();
    start(0);
    frames();
    tap("Privacy-Policy");
    // The tap only raises the grown-ups' question; the page opens after the right answer.
    answerGate();
    ASSERT_EQ(services().urls().opened().size(), 1u);
    EXPECT_EQ(services().urls().opened()[0], "assets/privacy.html");
    ASSERT_EQ(services().desktop().commands().size(), 1u);
    // The opener records the address as the settings give it, while the desktop command ends with
    // the full path below the source folder.
    EXPECT_EQ(services().desktop().commands()[0].back(), std::string(KHANA_SOURCE_DIR) + "/assets/privacy.html");
}

TEST_F(MainMenuTest, ReturningKeepsOneMusicPlayingOnAtFullVolume) {
    consentGiven();
    start(0);
    seconds(1);
    tap("play");
    EXPECT_FLOAT_EQ(music().volume, 0.2f);
    // Taken on the selection screen, so a larger value back in the menu shows the same playback
    // went on through the scene change.
    double position = music().time();
    backKey(true);
    frames();
    backKey(false);
    frames(2);
    EXPECT_EQ(world().sceneIndex(), 0);
    EXPECT_EQ(count("BGS"), 1);
    EXPECT_FLOAT_EQ(music().volume, 1);
    EXPECT_GT(music().time(), position);  // not started again
    EXPECT_EQ(world().faultCount(), 0);
}

}  // namespace
