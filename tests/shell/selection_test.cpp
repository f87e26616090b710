/*
 * Drives the selection screen, scene 1, and checks how its dish buttons, recipe book and back key
 * change the run's state and pick the next scene. The run's state sits in the world's GameManager,
 * the finished dishes in the stored keys T1 to T7, and loading the screen reads the keys but
 * resets the dish flags. Each test therefore prepares its state before start(1) and looks at the
 * result afterwards. A dish scene without a file yet is an accepted outcome: the tests then expect
 * the refusal line in the log.
 */
#include <gtest/gtest.h>

#include "platform/core/registry.hpp"
#include "shell/SelectionScene.hpp"
#include "tests/shell/shell_world.hpp"

using namespace khana;
using namespace khana::test;

namespace {

// The objects to tap, in selector order: selector n is entry n - 1, here and in kFlags. Selector 3
// taps "Fries" and sets "Friesss", so an entry moved in one list has to move in the other.
const char* const kDishButtons[] = {"Biryani", "Dates", "Fries", "Juice", "Kheer", "Samosa", "Chapati"};
// The flag names exactly as GameManager looks them up; the spellings differ from the button names
// and must stay as they are.
const char* const kFlags[] = {"Baryani", "Datess", "Friesss", "Juice", "Kheeeer", "Samosaaa", "Chapati"};
constexpr std::size_t kDishes = std::size(kFlags);

class SelectionTest : public ShellWorld {
protected:
    // Reads all the flags in kFlags order, so that one comparison shows both that the wanted flag
    // is set and that no other is.
    std::vector<double> flags() {
        std::vector<double> out;
        for (const char* f : kFlags) out.push_back(GameManager::of(world()).dish(f));
        return out;
    }
};

TEST_F(SelectionTest, NoTicksOnAFreshStartAndOnlyTheFinishedDishesLater) {
    start(1);
    frames();
    for (std::size_t k = 1; k <= kDishes; ++k) EXPECT_FALSE(active("Tick" + std::to_string(k))) << k;
    setPref("T4", 1);
    setPref("T2", 1);
    setPref("T5", 2);  // only 1 counts as finished
    setPref("T7", 1);
    // Loaded again so that the screen is built with the keys just written.
    start(1);
    frames();
    for (std::size_t k = 1; k <= kDishes; ++k) EXPECT_EQ(active("Tick" + std::to_string(k)), k == 2 || k == 4 || k == 7) << k;
}

TEST_F(SelectionTest, CreationClearsTheDishFlagsAndQuietensTheMusic) {
    GameManager& gm = GameManager::of(world());
    // Every flag is set first; otherwise the zeros below would prove nothing.
    for (const char* f : kFlags) gm.setDish(f);
    gm.TimeMinus = 2.5f;
    start(1);
    // No frame has run since start(1), so the flags must be cleared during the load itself.
    // TimeMinus, set to 2.5 above, has to come through untouched.
    EXPECT_EQ(flags(), std::vector<double>(kDishes, 0));
    EXPECT_FLOAT_EQ(gm.TimeMinus, 2.5f);
    EXPECT_FLOAT_EQ(music().volume, 0.2f);
}

// The run's state is the world's: a second game in the same process starts with its own.
TEST_F(SelectionTest, EachWorldHasARunStateOfItsOwn) {
    start(1);
    seconds(3.1);
    tap("Fries");
    GameManager::of(world()).SceneNumber = 4;
    restart();
    // The GameManager is fetched anew each time, because a reference from before restart() would
    // point into the destroyed world.
    EXPECT_FALSE(GameManager::of(world()).dish("Friesss"));
    EXPECT_EQ(GameManager::of(world()).SceneNumber, 0);
    EXPECT_FLOAT_EQ(GameManager::of(world()).TimeMinus, 3);
}

struct DishRow {
    // Counts from 1, as the buttons pass it; the test subtracts 1 to index the lists.
    int selector;
    int scene;            // the build index it asks for
    const char* refusal;  // the line while that scene is not built yet
};

class DishButtons : public SelectionTest, public ::testing::WithParamInterface<DishRow> {};

TEST_P(DishButtons, SetExactlyTheirFlagAndAskForTheirScene) {
    DishRow row = GetParam();
    start(1);
    // Seven jumps start half a second apart and the last ends at 3.5 s.
    seconds(3.6);  // every dish has landed
    tap(kDishButtons[row.selector - 1]);
    std::vector<double> want(kDishes, 0);
    // Selector 4, for example, sets entry 3, "Juice", and leaves the other six at 0.
    want[static_cast<std::size_t>(row.selector - 1)] = 1;
    EXPECT_EQ(flags(), want);
    if (built(row.scene)) {
        EXPECT_EQ(world().sceneIndex(), row.scene);
    } else {
        // A dish scene not written yet: the load is refused with one line and the screen stays.
        EXPECT_EQ(logged(row.refusal), 1);
        // Counts refusals for any scene, so a second request for a different scene would fail here
        // even if the right line was logged.
        EXPECT_EQ(logged("not built yet"), 1);
        EXPECT_EQ(world().sceneName(), "1.Selection");
    }
    EXPECT_EQ(world().faultCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(AllSeven, DishButtons,
                         ::testing::Values(DishRow{1, 2, "scene 2 is not built yet"}, DishRow{2, 18, "scene 18 is not built yet"},
                                           DishRow{3, 8, "scene 8 is not built yet"}, DishRow{4, 14, "scene 14 is not built yet"},
                                           DishRow{5, 12, "scene 12 is not built yet"},
                                           DishRow{6, 4, "scene 4 (\"4.SamosaMixing\") is not built yet"},
                                           DishRow{7, 22, "scene 22 is not built yet"}));

TEST_F(SelectionTest, SelectorsOutsideTheDishTableAreIgnored) {
    start(1);
    frames();
    // The values just outside 1 to 7, and a negative one. The method must run for each and still
    // set no flag and ask for no scene.
    for (int s : {0, 8, -1}) ASSERT_EQ(callOperation(object("SelectionScene"), "Btns", s).called, 1);
    frames();
    EXPECT_EQ(flags(), std::vector<double>(kDishes, 0));
    EXPECT_EQ(logged("not built yet"), 0);
}

TEST_F(SelectionTest, ADishAnswersDuringTheIntroJumps) {
    start(1);
    seconds(0.25);  // the biryani is in the air
    // tap() aims at where the object is at this moment, so the press lands on the dish in
    // mid-jump.
    tap("Biryani");
    EXPECT_TRUE(GameManager::of(world()).dish("Baryani"));
    if (built(2))
        EXPECT_EQ(world().sceneIndex(), 2);
    else
        EXPECT_EQ(logged("scene 2 is not built yet"), 1);
}

TEST_F(SelectionTest, TheDishesJumpInEveryHalfSecond) {
    start(1);
    auto& sel = *world().findComponent<SelectionScene>();
    for (std::size_t i = 0; i < kDishes; ++i) {
        seconds(i == 0 ? 0.25 : 0.5);  // halfway through jump i
        // Item i jumps from 0.5 i s for half a second and is sampled at 0.25 + 0.5 i s. For i = 2
        // that is 1.25 s: item 2 is well off its target height and item 1 landed at 1.0 s.
        EXPECT_GT(std::abs(sel.Items[i]->position().y - sel.PSTS[i].y), 0.05) << i;
        if (i > 0) {
            EXPECT_NEAR(sel.Items[i - 1]->position().y, sel.PSTS[i - 1].y, 1e-4) << i - 1;
        }
    }
    // Moves from 3.25 s to 3.55 s, past the last landing at 3.5 s.
    seconds(0.3);
    EXPECT_NEAR(sel.Items[kDishes - 1]->position().x, sel.PSTS[kDishes - 1].x, 1e-4);
    EXPECT_NEAR(sel.Items[kDishes - 1]->position().y, sel.PSTS[kDishes - 1].y, 1e-4);
}

TEST_F(SelectionTest, TheRecipeBookHidesTheScreenAndShowsTheOverlay) {
    // Any value but 5 will do; it shows that the tap on the book writes the 5.
    GameManager::of(world()).SceneNumber = 2;
    start(1);
    seconds(3.1);
    tap("RecipeBook");
    EXPECT_EQ(GameManager::of(world()).SceneNumber, 5);
    EXPECT_FALSE(active("Dishes"));
    EXPECT_FALSE(active("Corner"));
    EXPECT_TRUE(active("Loading"));
    seconds(4.5);
    EXPECT_EQ(world().sceneName(), "RecipeScene");
    EXPECT_EQ(flags(), std::vector<double>(kDishes, 0));
}

TEST_F(SelectionTest, TheBackKeyGoesToTheMenuAtNormalSpeed) {
    start(1);
    // Slowed down on purpose, so that the check for 1 below shows the way back resets the speed.
    world().setTimeScale(0.5);
    backKey(true);
    frames();
    // Let go before the menu gets a frame of its own, since a key still held there opens the exit
    // dialog.
    backKey(false);
    EXPECT_EQ(world().sceneIndex(), 0);
    EXPECT_DOUBLE_EQ(world().timeScale(), 1);
}

// Part of the road home: a key held from the selection screen walks on into the menu,
// where it opens the exit dialog.
TEST_F(SelectionTest, AHeldBackKeyCarriesOnIntoTheExitDialog) {
    start(1);
    frames();
    backKey(true);
    frames(3);
    EXPECT_EQ(world().sceneIndex(), 0);
    // The key stays down in the menu and keeps restarting the dialog's grow, so full size is
    // checked only 1.05 s after the release.
    seconds(0.5);
    backKey(false);
    seconds(1.05);
    EXPECT_NEAR(object("DialougeBox").localScale.x, 1, 1e-4);
    EXPECT_FALSE(pressable("play"));
}

}  // namespace
