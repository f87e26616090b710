// The washing scene: the tap, the water, the basket with the potato, the brush and the clean skin.
#include "recipes/fries/TapDown.hpp"
#include "tests/fries/fries_world.hpp"

namespace khana::test {
namespace {

class Washing : public FriesWorld {
protected:
    Washing() { open(kWashing); }
    SpriteRenderer& skin() { return sprite("CleanSkin"); }
    void tapTheTap() {
        press(object("Tap").position().xy());
        letGo();
    }
    // The water has run and the basket has landed; the potato is tapped into the sink and
    // the brush has come.
    void readyToScrub() {
        tapTheTap();
        seconds(4.2);
        tap("Potato");
        seconds(1.6);
    }
    // Keeps the brush on the potato for that many physics steps of 0.02 s.
    void scrubFor(int steps) {
        Object& brush = object("cleaner");
        Vec3 home = brush.position();
        brush.setPosition(object("Potato").position());
        for (int i = 0; i < steps; ++i) world().frame(0.02);
        if (world().find("cleaner")) brush.setPosition(home);
        frames(2);
    }
};

TEST_F(Washing, TheTapRunsTheWaterOnceAndThenBringsTheBasket) {
    tapTheTap();
    EXPECT_EQ(object("Tap").getComponent<TapDown>(), nullptr);
    EXPECT_FALSE(shown("hand"));
    EXPECT_EQ(sprite("Tap").sprite.name, "fries_tap_open");
    EXPECT_TRUE(playing("Tap"));
    EXPECT_TRUE(object("Stream").getComponent<ParticleSystem>()->isPlaying());
    seconds(3.55);  // the water rises for 3 s after half a second
    EXPECT_NEAR(object("water").localScale.x, 1, 1e-4f);
    EXPECT_EQ(sprite("Tap").sprite.name, "fries_tap_closed");
    EXPECT_FALSE(playing("Tap"));
    seconds(0.6);
    EXPECT_NEAR(x("Basket"), 2.98f, 1e-4f);
    EXPECT_NEAR(y("Basket"), -1.33f, 1e-4f);

    // A second touch does nothing: the tap stays closed and silent.
    tapTheTap();
    seconds(1);
    EXPECT_EQ(sprite("Tap").sprite.name, "fries_tap_closed");
    EXPECT_FALSE(playing("Tap"));
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Washing, ThePotatoCannotBeTappedBeforeTheWaterHasRun) {
    // It waits in the basket, off stage until the water is up, where nothing can press it.
    EXPECT_GT(x("Potato") - 0.52f, 4.8f);
    tap("Potato");
    seconds(1.5);
    EXPECT_EQ(object("Potato").parent(), &object("Basket"));
    EXPECT_NE(object("Potato").getComponent<ActionButton>(), nullptr);
    EXPECT_GT(x("cleaner"), 4.8f);

    tapTheTap();
    seconds(1);  // the water is still rising
    tap("Potato");
    seconds(1);
    EXPECT_EQ(object("Potato").parent(), &object("Basket"));
    EXPECT_GT(x("cleaner"), 4.8f);
}

TEST_F(Washing, TheTappedPotatoDropsIntoTheSinkAndTheBrushTakesTheBasketsPlace) {
    tapTheTap();
    seconds(4.2);
    tap("Potato");
    EXPECT_EQ(object("Potato").parent(), &object("water-tap"));
    EXPECT_EQ(object("Potato").getComponent<ActionButton>(), nullptr);
    EXPECT_FALSE(shown("hand1"));
    seconds(1.6);
    EXPECT_NEAR(object("Potato").localPosition.x, 0.1f, 1e-4f);
    EXPECT_NEAR(object("Potato").localPosition.y, -0.19f, 1e-4f);
    EXPECT_NEAR(x("Basket"), 7.39f, 1e-4f);
    EXPECT_NEAR(x("cleaner"), 2.98f, 1e-4f);
    EXPECT_NEAR(y("cleaner"), -1.33f, 1e-4f);
    EXPECT_TRUE(shown("hand2"));
    EXPECT_FLOAT_EQ(skin().alpha(), 0);  // nothing scrubbed it on the way
}

TEST_F(Washing, ScrubbingResumedAfterLettingGoCarriesOnFromWhereItWas) {
    readyToScrub();
    skin().color = {0.4f, 0.2f, 0.1f, 0};  // the colour goes back to white with every stroke
    scrubFor(60);
    float reached = skin().alpha();
    EXPECT_NEAR(reached, 60 * 0.005f, 0.011f);
    EXPECT_EQ(skin().color.r, 1);
    EXPECT_EQ(skin().color.b, 1);
    EXPECT_FALSE(shown("hand2"));
    EXPECT_TRUE(playing("cleaner"));
    seconds(2);
    EXPECT_FLOAT_EQ(skin().alpha(), reached);
    scrubFor(40);
    EXPECT_NEAR(skin().alpha(), reached + 40 * 0.005f, 0.011f);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Washing, LettingGoOfTheBrushPutsItBackAndShowsItsHint) {
    readyToScrub();
    Vec3 home = object("cleaner").position();
    press(home.xy());
    moveTo(object("Potato").position().xy());
    EXPECT_FALSE(shown("hand2"));
    letGo();
    EXPECT_NEAR(x("cleaner"), home.x, 1e-4f);
    EXPECT_TRUE(shown("hand2"));
    EXPECT_GT(skin().alpha(), 0);
}

TEST_F(Washing, ACleanPotatoSendsTheBrushAwayAndBringsNextOnce) {
    readyToScrub();
    scrubFor(220);
    EXPECT_FLOAT_EQ(skin().alpha(), 1);
    EXPECT_EQ(world().find("cleaner"), nullptr);
    EXPECT_TRUE(object("Amazing").getComponent<AudioSource>()->isPlaying());
    seconds(1.1);
    EXPECT_NEAR(x("next"), 3.9f, 1e-4f);
    tap("next");
    EXPECT_EQ(world().sceneIndex(), kCutting);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Washing, TheBackKeyLeavesForTheSelectionScreen) {
    pressBackKey();
    EXPECT_EQ(world().sceneIndex(), 1);
}

}  // namespace
}  // namespace khana::test
