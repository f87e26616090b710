// The cutting scene: passes of the potatoes through the cutter, the fries they cut, the second
// potato, and the way out through the loading overlay.
#include "platform/core/registry.hpp"
#include "shell/LoadingScene.hpp"
#include "tests/fries/fries_world.hpp"

namespace khana::test {
namespace {

// Where the first potato stands at rest. The second potato is expected to stop at the same point,
// so one pass() serves both.
constexpr Vec2 kStart{1.69f, -0.13f};

class Cutting : public FriesWorld {
protected:
    Cutting() { open(kCutting); }
    CutterCol& cutter() { return *object("Cutter").getComponent<CutterCol>(); }
    // A push into the cutter and a pull back to where the potato started, as a finger does it.
    void pass(const std::string& potato) {
        // The press reads the potato's current position, so the drag starts on it wherever the
        // last pass left it.
        press(object(potato).position().xy());
        moveTo({-1.2f, kStart.y});
        letGo();
        // The eighth cut removes the potato while it is in the cutter, so there is nothing left to
        // pull back.
        if (!world().find(potato)) return;
        press(object(potato).position().xy());
        moveTo(kStart);
        letGo();
    }
    // Counts the pieces by name, Fry0(Clone) to Fry7(Clone). Pieces of both potatoes add to the
    // same sum: 14 after the first, 28 after the second.
    int fries() {
        int n = 0;
        for (int i = 0; i < 8; ++i) n += count("Fry" + std::to_string(i) + "(Clone)");
        return n;
    }
};

TEST_F(Cutting, EachPassCutsTwoPiecesAndAShorterPotatoUntilTheEighthBringsTheSecond) {
    for (int k = 1; k <= 7; ++k) {
        pass("PotatoCut");
        EXPECT_EQ(fries(), 2 * k) << "pass " << k;
        EXPECT_EQ(cutter().A, k);
        EXPECT_EQ(sprite("PotatoCut").sprite.name, "fries_potato_cut_" + std::to_string(k));
    }
    // An x past 4.8 is off stage: the second potato has to wait there until the first is used up.
    EXPECT_GT(x("PotatoCut1"), 4.8f);
    pass("PotatoCut");
    EXPECT_EQ(world().find("PotatoCut"), nullptr);
    // The eighth pass adds no fries: seven passes of two make 14, and the counter goes back to 0
    // for the next potato.
    EXPECT_EQ(fries(), 14);
    EXPECT_EQ(cutter().A, 0);
    seconds(0.6);
    EXPECT_NEAR(x("PotatoCut1"), kStart.x, 1e-4f);
    EXPECT_NEAR(y("PotatoCut1"), kStart.y, 1e-4f);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Cutting, TheSecondPotatosEighthPassEndsTheScene) {
    for (int k = 0; k < 8; ++k) pass("PotatoCut");
    seconds(0.6);
    for (int k = 0; k < 7; ++k) pass("PotatoCut1");
    EXPECT_EQ(fries(), 28);
    // Seven passes on the second potato bring the pieces to 28, yet "next" must still be off stage
    // until the eighth.
    EXPECT_GT(x("next"), 4.8f);
    pass("PotatoCut1");
    EXPECT_EQ(world().find("PotatoCut1"), nullptr);
    EXPECT_TRUE(object("Amazing").getComponent<AudioSource>()->isPlaying());
    seconds(1.1);
    EXPECT_NEAR(x("next"), 3.9f, 1e-4f);
    EXPECT_EQ(fries(), 28);
}

TEST_F(Cutting, ThePotatoIsHeldToItsLineAndStaysWhereItIsLetGo) {
    press(object("PotatoCut").position().xy());
    // The pointer goes far left and up, but the potato stops at x -1.33 and keeps its height of
    // -0.13. Inside the limit, as at 0.4 below, x follows the finger while y stays fixed.
    moveTo({-3.5f, 1.5f});
    EXPECT_NEAR(x("PotatoCut"), -1.33f, 1e-4f);
    EXPECT_NEAR(y("PotatoCut"), -0.13f, 2e-3f);
    moveTo({0.4f, -2.0f});
    EXPECT_NEAR(x("PotatoCut"), 0.4f, 1e-3f);
    EXPECT_NEAR(y("PotatoCut"), -0.13f, 2e-3f);
    letGo();
    frames(5);
    EXPECT_NEAR(x("PotatoCut"), 0.4f, 1e-3f);
    EXPECT_TRUE(shown("hand"));
}

TEST_F(Cutting, APotatoStandingInTheCutterIsWhatTheFingerGrabs) {
    // At its start it lies outside the cutter: nothing is cut at the scene's opening.
    EXPECT_EQ(cutter().A, 0);
    press(object("PotatoCut").position().xy());
    moveTo({-1.2f, kStart.y});
    letGo();
    ASSERT_EQ(cutter().A, 1);
    // The potato now overlaps the cutter, so the pick has to give the potato; otherwise it could
    // not be pulled back out.
    EXPECT_EQ(pickedAt(object("PotatoCut").position().xy()), &object("PotatoCut"));
    press(object("PotatoCut").position().xy());
    moveTo(kStart);
    letGo();
    EXPECT_NEAR(x("PotatoCut"), kStart.x, 1e-3f);
}

TEST_F(Cutting, APassWhileTheCutSoundPlaysDoesNotRestartIt) {
    press(object("PotatoCut").position().xy());
    moveTo({-1.2f, kStart.y}, 4);
    AudioSource& rub = *object("Cutter").getComponent<AudioSource>();
    ASSERT_TRUE(rub.isPlaying());
    const AudioVoice* voice = rub.mainVoice();
    // The voice's id tells one playing of the sound from another. The second cut raises the
    // counter to 2 while the id stays the same, so the sound ran on.
    std::uint64_t first = voice->id;
    moveTo({0.2f, kStart.y}, 5);  // out and in again at once
    moveTo({-1.2f, kStart.y}, 5);
    ASSERT_EQ(cutter().A, 2);
    ASSERT_TRUE(rub.isPlaying());
    EXPECT_EQ(rub.mainVoice()->id, first);
    letGo();
}

TEST_F(Cutting, TheBackKeyDuringTheOverlayLeavesForTheSelectionScreen) {
    for (int k = 0; k < 8; ++k) pass("PotatoCut");
    seconds(0.6);
    for (int k = 0; k < 8; ++k) pass("PotatoCut1");
    seconds(1.1);
    tap("next");
    EXPECT_EQ(GameManager::of(world()).SceneNumber, 2);
    EXPECT_TRUE(active("Loading"));
    EXPECT_FALSE(active("next"));
    seconds(1);
    pressBackKey();
    EXPECT_EQ(world().sceneIndex(), 1);
    // The overlay needs less than 4.5 s to load its scene, as the next test shows, so a load still
    // pending would have shown itself within these 5 s.
    seconds(5);  // the overlay's own load never comes
    EXPECT_EQ(world().sceneIndex(), 1);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Cutting, TheOverlayLoadsTheSoakingScene) {
    EXPECT_EQ(callOperation(object("Controller"), "Leave").called, 1);
    seconds(4.5);
    EXPECT_EQ(world().sceneName(), "10.FryFries");
}

}  // namespace
}  // namespace khana::test
