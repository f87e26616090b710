#include <gtest/gtest.h>

#include "platform/ui/ui_image.hpp"
#include "shell/LoadingScene.hpp"
#include "shell/TovrelAds.hpp"
#include "tests/shell/shell_world.hpp"

using namespace khana;
using namespace khana::test;

namespace {

// The selection screen's overlay, shown for a SceneNumber as a leaving scene shows it.
class Overlay : public ShellWorld {
protected:
    // From the menu, which starts the music, to the selection screen, then the overlay.
    void open(int sceneNumber) {
        if (world().sceneIndex() != 1) {
            start(0);
            frames();
            start(1);
        }
        frames();
        GameManager::of(world()).SceneNumber = sceneNumber;
        object("Loading").setActive(true);
        opened = world().time();
    }
    float fill() { return object("LoadingBar").getComponent<UIImage>()->fillAmount; }
    double since(double t) const { return t - opened; }
    double opened = 0;
};

struct Row {
    int sceneNumber;
    const char* scene;  // what it asks to load
    bool advert;        // else the cross-promotion
};

class OverlayRoutes : public Overlay, public ::testing::WithParamInterface<Row> {};

TEST_P(OverlayRoutes, OffersAtTwoSecondsAndLoadsAtFourPointThree) {
    Row row = GetParam();
    open(row.sceneNumber);
    seconds(1.95);
    EXPECT_FALSE(services().crossPromotion().isShowing());
    EXPECT_LT(loggedAt(LoadingScene::kAdvertLine), 0);
    seconds(0.1);
    EXPECT_EQ(services().crossPromotion().isShowing(), !row.advert);
    if (row.advert) {
        EXPECT_NEAR(since(loggedAt(LoadingScene::kAdvertLine)), 2.0, 1.5 / 60);
    }
    seconds(2.4);
    double load = loggedAt(LoadingScene::kLoadingLine);
    ASSERT_GE(load, 0);
    EXPECT_NEAR(since(load), 4.3, 1.5 / 60);
    if (built(indexNamed(row.scene))) {
        EXPECT_EQ(world().sceneName(), row.scene);
    } else {
        // A scene not written yet: one clear line, and the overlay's scene stays.
        double refused = loggedAt(std::string("(\"") + row.scene + "\") is not built yet");
        EXPECT_NEAR(refused, load, 1e-9);
        EXPECT_EQ(world().sceneName(), "1.Selection");
    }
    EXPECT_EQ(world().faultCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(EverySceneNumber, OverlayRoutes,
                         ::testing::Values(Row{0, "3.RiceBowl", true}, Row{1, "5.SamosaDough", false},
                                           Row{2, "10.FryFries", true}, Row{3, "12.KheerDecorating", true},
                                           Row{4, "16.FruitMixing", true}, Row{5, "RecipeScene", false}));

TEST_F(Overlay, BarFillsOverFourSecondsWithTheMusicPaused) {
    open(5);
    EXPECT_FLOAT_EQ(fill(), 0);
    EXPECT_TRUE(music().isPaused());
    seconds(1);
    EXPECT_NEAR(fill(), 0.4375, 0.02);  // out-quad at a quarter of the way
    seconds(2.9);
    EXPECT_LT(fill(), 1);
    EXPECT_TRUE(music().isPaused());
    seconds(0.15);
    EXPECT_FLOAT_EQ(fill(), 1);
    EXPECT_TRUE(music().isPlaying());  // before the load, which is still 0.3 s away
    EXPECT_LT(loggedAt(LoadingScene::kLoadingLine), 0);
}

TEST_F(Overlay, ResumesTheMusicWhereItWasPaused) {
    start(0);
    seconds(2);
    start(1);
    double before = music().time();
    ASSERT_GT(before, 1.5);
    open(5);
    seconds(3.9);
    EXPECT_NEAR(music().time(), before, 0.05);
    seconds(0.2);
    ASSERT_TRUE(music().isPlaying());
    EXPECT_NEAR(music().time(), before + 0.1, 0.05);  // on from where it was, not from the start
}

TEST_F(Overlay, BackingOutOfADishsOverlayBringsTheMusicBackOnTheSelectionScreen) {
    start(0);
    seconds(1);
    start(2);
    frames();
    GameManager::of(world()).SceneNumber = 0;
    object("Loading").setActive(true);
    seconds(1);
    ASSERT_TRUE(music().isPaused());
    double before = music().time();
    pressBackKey();
    ASSERT_EQ(world().sceneIndex(), 1);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_NEAR(music().time(), before, 0.1);  // on from where the overlay paused it
}

TEST_F(Overlay, TheCameraGetsTheOverlaysAspectAndThePromotionItsCanvas) {
    open(5);
    EXPECT_FLOAT_EQ(Camera::main(world())->aspect, 1.5f);
    EXPECT_EQ(object("Promotion").getComponent<CrossPromotionView>()->rootCanvas.get(), &object("Loading"));
}

TEST_F(Overlay, AnUnknownSceneNumberLoadsNothingAndSaysSo) {
    open(9);
    seconds(4.5);
    EXPECT_TRUE(active("Loading"));
    EXPECT_FLOAT_EQ(fill(), 1);
    EXPECT_FALSE(services().crossPromotion().isShowing());
    EXPECT_LT(loggedAt(LoadingScene::kAdvertLine), 0);
    EXPECT_GE(loggedAt(LoadingScene::kLoadingLine), 0);
    EXPECT_EQ(world().faultCount(), 1);
    EXPECT_EQ(logged("SceneNumber 9 names no scene"), 1);
    EXPECT_EQ(world().sceneName(), "1.Selection");
}

TEST_F(Overlay, TheCrossPromotionKeepsItsOwnCoolDown) {
    open(5);
    seconds(2.1);
    ASSERT_TRUE(services().crossPromotion().isShowing());
    services().crossPromotion().close();
    // A second overlay within the cool-down shows no second panel.
    ASSERT_TRUE(world().loadSceneNow(1));
    open(5);
    seconds(2.1);
    EXPECT_FALSE(services().crossPromotion().isShowing());
}

}  // namespace
