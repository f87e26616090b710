// Scene 14: the panel of seven fruits rolls in, a tap chooses the fruit of the run.
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/ui_button.hpp"
#include "recipes/juice/FruitSelection.hpp"
#include "tests/juice/juice_world.hpp"

namespace khana::test {
namespace {

class FruitChoice : public JuiceWorld {
protected:
    // The scene opens through start() and not openWith(), so the tests set no fruit or dish
    // beforehand.
    void SetUp() override { start(kSelection); }
    ScrollView& panel() { return *object("Panel").getComponent<ScrollView>(); }
    FruitSelection& controller() { return *object("Controller").getComponent<FruitSelection>(); }
};

// The horizontal position runs from 1 down to 0: half a second of rest, then two seconds of
// rolling. After 0.45 + 1.05 = 1.5 seconds one of the two has passed, hence 0.5.
TEST_F(FruitChoice, ThePanelRollsFromOneEndToTheOtherHalfASecondInAndStaysThere) {
    seconds(0.45);
    EXPECT_FLOAT_EQ(panel().horizontalNormalizedPosition, 1);
    seconds(1.05);  // half way through the two seconds
    EXPECT_NEAR(panel().horizontalNormalizedPosition, 0.5f, 0.03f);
    EXPECT_NEAR(panel().verticalNormalizedPosition, 0.5f, 0.03f);
    // 2.55 seconds in all, just past the 2.5 at which the roll ends, so the end value can be
    // compared exactly.
    seconds(1.05);
    EXPECT_FLOAT_EQ(panel().horizontalNormalizedPosition, 0);
    panel().setHorizontalNormalizedPosition(0.3f);  // the child scrolls it: it stays where it is put
    seconds(1);
    EXPECT_FLOAT_EQ(panel().horizontalNormalizedPosition, 0.3f);
}

TEST_F(FruitChoice, EveryFruitButtonIsInReachOnceThePanelHasRolledInAndStoresItsOwnIndex) {
    seconds(2.6);
    for (int fruit = 0; fruit < 7; ++fruit) {
        SCOPED_TRACE(kFruitButtons[fruit]);
        EXPECT_EQ(buttonUnder(kFruitButtons[fruit]), object(kFruitButtons[fruit]).getComponent<UIButton>());
        tapUi(kFruitButtons[fruit]);
        EXPECT_EQ(GameManager::of(world()).Fruitsnumber, fruit);
        // The order of kFruitButtons must match both the stored number and the order of Sps, or a
        // button would show another fruit's picture.
        EXPECT_EQ(spriteOf("Item"), controller().Sps.at(static_cast<std::size_t>(fruit)).name);
    }
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(FruitChoice, TheFirstChoiceBringsThePictureInASecondLaterAndASecondOnlyChangesIt) {
    seconds(2.6);
    const float waiting = y("Item");
    tapUi("Grapes");
    // The taps take a few frames themselves, so 0.9 stays just short of the one-second wait.
    seconds(0.9);
    EXPECT_FLOAT_EQ(y("Item"), waiting);
    seconds(0.7);
    EXPECT_NEAR(x("Item"), 0, 1e-4f);
    EXPECT_NEAR(y("Item"), -1.19f, 1e-4f);
    seconds(0.5);
    EXPECT_NEAR(x("next"), 3.9f, 1e-3f);

    tapUi("Strawberry");  // changed their mind before "next": the last choice counts
    // Checked soon after the second tap: an entrance started afresh would have moved the picture
    // from its place by now.
    seconds(0.2);
    EXPECT_NEAR(y("Item"), -1.19f, 1e-4f);  // no second jump
    EXPECT_EQ(spriteOf("Item"), "juice_whole_strawberry");
    seconds(1.5);
    EXPECT_NEAR(x("next"), 3.9f, 1e-3f);
    EXPECT_EQ(GameManager::of(world()).Fruitsnumber, 5);
    EXPECT_TRUE(controller().B);
}

TEST_F(FruitChoice, NextWaitsOffStageUntilAFruitIsChosen) {
    seconds(4);
    // The arrow rests at 3.9 once it is in, so beyond 6 it is still waiting.
    EXPECT_GT(x("next"), 6);
}

TEST_F(FruitChoice, TheBackKeyGoesToTheSelectionScreen) {
    seconds(1);
    pressBackKey();
    EXPECT_EQ(world().sceneIndex(), 1);
}

}  // namespace
}  // namespace khana::test
