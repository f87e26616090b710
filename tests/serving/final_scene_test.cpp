#include <gtest/gtest.h>

#include "platform/core/registry.hpp"
#include "platform/ui/ui_text.hpp"
#include "serving/FinalScene.hpp"
#include "shell/GameSettings.hpp"
#include "tests/serving/serving_world.hpp"

using namespace khana;
using namespace khana::test;

namespace {

class FinalSceneTest : public ServingWorld {
protected:
    // The results scene after a dish, as the dish's last scene opens it.
    void finish(const std::string& flag) {
        // Flags are cleared first because finish can be called several times in one run, and the
        // scene should find just the newest dish set.
        GameManager::of(world()).clearDishFlags();
        GameManager::of(world()).setDish(flag);
        start(19);
        frames();
    }
    std::string remTime() { return object("RemTime").getComponent<UIText>()->shown(); }
    float timer() { return world().system<Preferences>()->getFloat("Timer"); }
};

TEST(FinalSceneText, RemainingTimeInItsShortestDecimalForm) {
    EXPECT_EQ(FinalScene::shortest(3), "3");
    EXPECT_EQ(FinalScene::shortest(2.5f), "2.5");
    EXPECT_EQ(FinalScene::shortest(0.5f), "0.5");
    EXPECT_EQ(FinalScene::shortest(0), "0");
}

TEST_F(FinalSceneTest, FirstBiryaniEverLowersTheTimeStoresItsKeysAndJumpsOntoTheShelf) {
    finish("Baryani");
    EXPECT_EQ(remTime(), "Rem Time : 2.5 Hrs");
    EXPECT_FLOAT_EQ(timer(), 2.5f);
    EXPECT_EQ(pref("I1"), 1);
    EXPECT_EQ(pref("T1"), 1);
    for (const char* other : {"I2", "I3", "I4", "I5", "I6", "T2", "T3", "T4", "T5", "T6"}) EXPECT_EQ(pref(other), 0) << other;
    EXPECT_EQ(GameManager::of(world()).EatNumber, 0);
    // The places reflect what was stored before this visit, so even the biryani's own place is
    // still hidden although I1 is already 1.
    for (const char* place : {"BiryaniPlace", "JuiceDishPlace", "SamosaPlace", "FriesPlace", "DatesPlace", "KheerPlace"})
        EXPECT_FALSE(active(place)) << place;
    seconds(0.55);
    Vec3 at = object("Biryani").position();
    EXPECT_NEAR(at.x, -3.1, 1e-4);
    EXPECT_NEAR(at.y, 0.72, 1e-4);
    seconds(2);
    EXPECT_TRUE(active("Biryani")) << "a first finish keeps its jumping copy";
}

TEST_F(FinalSceneTest, TheSameDishAgainKeepsTheTimeStandsInPlaceAndDropsItsJumpingCopyAfterTwoSeconds) {
    finish("Baryani");
    finish("Baryani");
    EXPECT_EQ(remTime(), "Rem Time : 2.5 Hrs");
    EXPECT_TRUE(active("BiryaniPlace"));
    // Checks at about 1.9 s and 2.1 s enclose the two-second removal; the place must outlive the
    // copy.
    seconds(1.9);
    EXPECT_EQ(count("Biryani"), 1);
    seconds(0.2);
    EXPECT_EQ(count("Biryani"), 0);
    EXPECT_TRUE(active("BiryaniPlace"));
}

TEST_F(FinalSceneTest, ANewRunStartsAgainAtThreeAndOnlyNewDishesLowerIt) {
    finish("Baryani");
    finish("Datess");
    EXPECT_EQ(remTime(), "Rem Time : 2 Hrs");
    // Before the restart the time went 3, 2.5, 2. The new run must start from 3 and not from the
    // stored 2, and the repeated biryani leaves it there until the kheer, new to the store, takes
    // it to 2.5.
    restart();
    finish("Baryani");
    EXPECT_EQ(remTime(), "Rem Time : 3 Hrs") << "whatever \"Timer\" held before";
    EXPECT_TRUE(active("BiryaniPlace"));
    EXPECT_TRUE(active("DatesPlace"));
    finish("Kheeeer");
    EXPECT_EQ(remTime(), "Rem Time : 2.5 Hrs");
    EXPECT_EQ(pref("I6"), 1);
    EXPECT_EQ(pref("T5"), 1);
}

TEST_F(FinalSceneTest, NothingIsSubtractedOnceTheTimeIsUp) {
    GameManager::of(world()).TimeMinus = 0;
    finish("Samosaaa");
    EXPECT_EQ(remTime(), "Rem Time : 0 Hrs");
    EXPECT_FLOAT_EQ(GameManager::of(world()).TimeMinus, 0);
    EXPECT_EQ(pref("I3"), 1);
    EXPECT_EQ(pref("T6"), 1);
}

// More dishes than the three hours hold: the last half hour runs out at 0, never below.
TEST_F(FinalSceneTest, AFirstDishWithLessThanHalfAnHourLeftTakesTheTimeToZeroAndNoFurther) {
    // 0.25 - 0.5 would be -0.25, so the result is held at 0; the dates that follow start from 0
    // and leave it there.
    GameManager::of(world()).TimeMinus = 0.25f;
    finish("Friesss");
    EXPECT_EQ(remTime(), "Rem Time : 0 Hrs");
    finish("Datess");
    EXPECT_EQ(remTime(), "Rem Time : 0 Hrs");
    EXPECT_FLOAT_EQ(timer(), 0);
    EXPECT_EQ(pref("I5"), 1);
}

// A store written before the chapati came holds the six dishes' keys only: they all stand on the
// shelf, and the seventh place waits empty with no eat button.
TEST_F(FinalSceneTest, AStoreOfTheSixDishesOpensWithAllSixInPlaceAndTheSeventhPlaceEmpty) {
    for (int k = 1; k <= 6; ++k) {
        setPref("I" + std::to_string(k), 1);
        setPref("T" + std::to_string(k), 1);
    }
    // The kheer's I6 is already set, so this counts as a repeat and the time stays at 3.
    finish("Kheeeer");
    EXPECT_EQ(remTime(), "Rem Time : 3 Hrs");
    seconds(1.1);
    for (const char* place : {"BiryaniPlace", "JuiceDishPlace", "SamosaPlace", "FriesPlace", "DatesPlace", "KheerPlace"})
        EXPECT_TRUE(active(place)) << place;
    EXPECT_FALSE(active("ChapatiPlace"));
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(active("Eat" + std::to_string(n)), n != 7) << "Eat" << n;
    EXPECT_EQ(pref("I7"), 0);
    EXPECT_EQ(spriteOf("KheerPlace"), "dish_kheer");
    // I7 is absent from the older store, which makes the chapati a first finish: 3 - 0.5 = 2.5.
    finish("Chapati");
    EXPECT_EQ(remTime(), "Rem Time : 2.5 Hrs");
    EXPECT_EQ(pref("I7"), 1);
    EXPECT_EQ(pref("T7"), 1);
    EXPECT_EQ(spriteOf("Chapati"), "dish_chapati");
}

TEST_F(FinalSceneTest, TheJuiceShowsTheChosenFruitOnItsCopyAndInItsPlace) {
    GameManager::of(world()).Fruitsnumber = 3;
    finish("Juice");
    EXPECT_EQ(spriteOf("Juice"), "juice_cup_kiwi");
    EXPECT_EQ(pref("I2"), 1);
    EXPECT_EQ(pref("T4"), 1);
    // I2 is stored by now, so this finish shows the juice in its place, and the look comes from
    // the current number rather than the one at the first finish.
    GameManager::of(world()).Fruitsnumber = 6;
    finish("Juice");
    EXPECT_EQ(spriteOf("Juice1"), "juice_cup_watermelon");
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(FinalSceneTest, AJuiceLookBeyondTheListIsOneFaultAndTheDishIsStillRecorded) {
    GameManager::of(world()).Fruitsnumber = 9;
    finish("Juice");
    // The bad index costs one logged fault, which must not cut short the recording of the dish or
    // the buttons that come a second later.
    EXPECT_EQ(world().faultCount(), 1);
    EXPECT_EQ(logged("JuiceSpritess has no element 9"), 1);
    EXPECT_EQ(remTime(), "Rem Time : 2.5 Hrs");
    EXPECT_EQ(pref("I2"), 1);
    seconds(1.1);
    EXPECT_TRUE(active("BtnsAll"));
}

TEST_F(FinalSceneTest, ButtonsComeAfterOneSecondAndThePopupShrinksAwayFromFourToSix) {
    finish("Friesss");
    // Running total: 0.95 s no buttons, 1.05 s buttons, 3.95 s popup still at full size, 4.95 s
    // part way down, 6.05 s gone. The resting scale is read from the scene, so the test doesn't
    // fix its value.
    seconds(0.95);
    EXPECT_FALSE(active("BtnsAll"));
    seconds(0.1);
    EXPECT_TRUE(active("BtnsAll"));
    float rest = object("Popup").localScale.x;
    seconds(2.9);
    EXPECT_FLOAT_EQ(object("Popup").localScale.x, rest);
    seconds(1);
    float half = object("Popup").localScale.x;
    EXPECT_GT(half, 0);
    EXPECT_LT(half, rest);
    seconds(1.1);
    EXPECT_FLOAT_EQ(object("Popup").localScale.x, 0);
}

struct ButtonRow {
    int select;
    int scene;  // -1: stays
};

class ResultsButtons : public FinalSceneTest, public ::testing::WithParamInterface<ButtonRow> {};

TEST_P(ResultsButtons, LoadTheirScene) {
    start(19);
    frames();
    // Requiring one call matters for the rows that stay: scene 19 would also remain if nothing had
    // answered to Btns.
    ASSERT_EQ(callOperation(object("FinalScene"), "Btns", GetParam().select).called, 1);
    frames();
    EXPECT_EQ(world().sceneIndex(), GetParam().scene < 0 ? 19 : GetParam().scene);
    EXPECT_TRUE(services().urls().opened().empty());
}

INSTANTIATE_TEST_SUITE_P(All, ResultsButtons,
                         ::testing::Values(ButtonRow{1, 0}, ButtonRow{2, 1}, ButtonRow{4, 1}, ButtonRow{0, -1}, ButtonRow{5, -1}));

TEST_F(FinalSceneTest, RateOpensTheStorePageAndTheEatButtonsPassTheirEatNumber) {
    finish("Datess");
    seconds(1.1);
    tap("Rate");
    answerGate();
    GameSettings settings = GameSettings::of(world());
    ASSERT_EQ(services().urls().opened().size(), 1u);
    EXPECT_EQ(services().urls().opened()[0], settings.storePagePrefix + settings.packageId);
    tap("Eat5");
    frames();
    EXPECT_EQ(GameManager::of(world()).EatNumber, 5);
    EXPECT_EQ(world().sceneIndex(), 21);
}

TEST_F(FinalSceneTest, AnEatButtonStandsOnlyUnderADishOnTheShelf) {
    start(19);
    seconds(1.1);
    for (int n = 1; n <= 6; ++n) EXPECT_FALSE(active("Eat" + std::to_string(n))) << "nothing cooked yet: Eat" << n;
    finish("Friesss");
    finish("Juice");
    seconds(1.1);
    // Eat numbers follow the shelf: fries hold I4 and juice I2, so exactly Eat4 and Eat2 appear.
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(active("Eat" + std::to_string(n)), n == 2 || n == 4) << "Eat" << n;
    EXPECT_EQ(spriteOf("Eat2"), "button_drink") << "juice is drunk, not cut";
    EXPECT_EQ(spriteOf("Eat4"), "button_eat");
    restart();
    start(19);
    seconds(1.1);
    EXPECT_TRUE(active("Eat4")) << "the shelf is kept from one run to the next";
    EXPECT_FALSE(active("Eat1"));
}

TEST_F(FinalSceneTest, TheBackKeyGoesToTheDishes) {
    start(19);
    frames();
    pressBackKey();
    EXPECT_EQ(world().sceneIndex(), 1);
}

TEST_F(FinalSceneTest, TheRatePromptIsNeverPutToTheChildAndWaitsForTheGrownUpsSettings) {
    RatePrompt& prompt = services().ratePrompt();
    for (int visit = 1; visit <= 4; ++visit) {
        finish("Baryani");
        // Six seconds outlasts the buttons' arrival and most of the popup's life, so a prompt with
        // a late start would be seen too.
        seconds(6);
        EXPECT_FALSE(prompt.isShowing()) << visit;
        EXPECT_EQ(world().findAny(RatePrompt::kPanel), nullptr) << visit;
    }
    EXPECT_TRUE(prompt.isDue());
    setPref("Con", 1);
    start(0);
    seconds(3.5);
    tap("GrownUps");
    answerGate();
    ASSERT_TRUE(active("Settings"));
    ASSERT_TRUE(prompt.isShowing());
    // Searched for below the panel, so a Rate elsewhere in the scene can't be taken for it, and
    // pressed where it is drawn.
    tapScreen(drawnAt(*below(object("Settings"), "Rate")));
    EXPECT_TRUE(prompt.answered());
    GameSettings settings = GameSettings::of(world());
    EXPECT_EQ(services().urls().opened(), std::vector<std::string>{settings.storePagePrefix + settings.packageId});
    EXPECT_TRUE(active("Settings"));  // the settings stay, with nothing more asked
    EXPECT_FALSE(services().gate().isShowing());
}

}  // namespace
