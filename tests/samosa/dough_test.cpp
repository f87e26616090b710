/*
 * Plays the dough scene from the first pour to the cut sheet, partly with a simulated finger and
 * partly by calling the scene's operations by name. The stages follow one another: four containers
 * are poured into the bowl, the dough is kneaded, a button swaps the bowl for the board, then come
 * flour, rolling and cutting. Each test opens the scene afresh and takes a shortcut to its own
 * stage, so it does not depend on the stages before. The checks sit at set moments after a
 * contact, tap or call, so changing a delay in the scene means adding up the waits again.
 */
#include <cmath>

#include "platform/core/registry.hpp"
#include "toolkit/StirringState.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/ui_image.hpp"
#include "recipes/samosa/SamosaDough.hpp"
#include "tests/samosa/samosa_world.hpp"
#include "toolkit/ActionButton.hpp"

namespace khana::test {
namespace {

class Dough : public SamosaWorld {
protected:
    void SetUp() override { open(kDough); }
    // Looks the controller up on each call and does not check that it is there, so it may only be
    // used while the dough scene is loaded.
    SamosaDough& controller() { return *object("Controller").getComponent<SamosaDough>(); }
    // Two images make the bar: this one reads Bar, whether it is shown, while barFill() reads the
    // amount from Bar1.
    bool barShown() { return world().findByPath("Canvas/Bar")->getComponent<UIImage>()->enabled(); }
    float barFill() { return world().findByPath("Canvas/Bar1")->getComponent<UIImage>()->fillAmount; }
    // The kneading done as its clip's end would do it, and the button pressed.
    void toTheBoard() {
        // An ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_EQ(callOperation(object("Mixing"), "StopDough").called, 1);
        ASSERT_EQ(callOperation(object("Controller"), "Next").called, 1);
        seconds(0.2);
    }
    // Needs the board, so toTheBoard() comes first. By the flour test below, both StopFloor calls
    // are over within 3.7 s of the tap, but the pin is still on its way when this wait ends; a
    // test that uses the pin must wait about a second more.
    void dustTheBoard() {
        ASSERT_EQ(callOperation(object("Controller"), "Ata").called, 1);
        seconds(4.5);  // the sprinkling calls StopFloor twice
    }
};

// One dough row: where the container pours, at which angle, how long its layer grows, which
// mask drains, where it leaves to and which container is live next.
struct DoughRow {
    const char* container;
    float x;
    float angle;
    const char* layer;
    // Must not exceed 3.55, because the test subtracts it from that to find its next wait.
    double layerSeconds;
    const char* mask;  // "" for none
    float maskTo;
    float exitX;
    const char* next;  // "" for the salt, after which the bowl moves
};

class DoughRows : public Dough, public ::testing::WithParamInterface<DoughRow> {};

TEST_P(DoughRows, PourIntoTheBowlAndMakeTheNextContainerLive) {
    const DoughRow& row = GetParam();
    seconds(2.6);  // the four have landed
    // Lets each row run on its own, without the containers before it having been poured.
    release(row.container);
    arrive(row.container, "bowl");
    Object& c = object(row.container);
    // From the moment of contact the container can be neither grabbed nor moved by its own
    // animation, so nothing disturbs the pour.
    EXPECT_FALSE(colliderOn(row.container));
    EXPECT_EQ(c.getComponent<Drag>(), nullptr);
    EXPECT_EQ(c.getComponent<Animator>(), nullptr);
    seconds(1.05);
    EXPECT_NEAR(c.position().x, row.x, 1e-3);
    EXPECT_NEAR(c.position().y, 0.05f, 1e-3) << "tipped just above the bowl's rim";
    EXPECT_NEAR(c.rotation(), row.angle, 1e-2);
    // The stream is looked up as the first child, so the order of a container's children matters.
    EXPECT_TRUE(c.child(0)->getComponent<ParticleSystem>()->isPlaying());
    seconds(0.5 + row.layerSeconds);
    EXPECT_NEAR(object(row.layer).localScale.x, 1, 1e-4);
    // The layer's time cancels out: 0.5 + 3 and then 3.55 - 3 make 4.05 s, just as 0.5 + 2 and
    // 3.55 - 2 do, so every row is checked at the same moment.
    seconds(3.55 - row.layerSeconds);  // 4.6 s in
    // Looks at the first character, so an absent name must be an empty string in the table and not
    // a null pointer.
    if (*row.mask) {
        EXPECT_NEAR(object(row.mask).localPosition.y, row.maskTo, 1e-4);
    }
    if (*row.next) {
        EXPECT_TRUE(colliderOn(row.next));
        EXPECT_TRUE(animatorOn(row.next));
    }
    seconds(0.6);
    EXPECT_NEAR(c.position().x, row.exitX, 1e-3);
    EXPECT_EQ(world().faultCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(FourContainers, DoughRows,
                         ::testing::Values(DoughRow{"water-cap", -1.71f, 65.6f, "WaterLayer", 3, "Mask", -1.89f, 8, "Floor"},
                                           DoughRow{"Floor", -1.71f, 83.78f, "FlourLayer", 3, "", 0, 8, "oil-bottle"},
                                           DoughRow{"oil-bottle", -1.09f, 97.62f, "OilLayer", 3, "", 0, 8, "Salt"},
                                           DoughRow{"Salt", -1.71f, 72, "SaltLayer", 2, "Mask7", -2.36f, 6, ""}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "water-cap" becomes "watercap".
                             std::string n = info.param.container;
                             std::erase(n, '-');
                             return n;
                         });

TEST_F(Dough, TheContainersLandHalfASecondApartAndOnlyTheWaterIsLive) {
    EXPECT_FALSE(StirringState::of(world()).Anim);
    EXPECT_FALSE(GameManager::of(world()).Dough);
    std::vector<double> started(4, -1);
    // The clock for this test starts ten frames before this line; the expected starts at 0.5, 1,
    // 1.5 and 2 s count from there.
    double at = world().time() - 10.0 / 60;
    while (world().time() < at + 2.6) {
        frames();
        // Runs one frame at a time to catch the first frame in which each container moves; -1
        // means not yet. The tolerance below is a frame and a half.
        for (std::size_t i = 0; i < 4; ++i)
            if (started[i] < 0 && tween::isTweening(*controller().Items[i])) started[i] = world().time() - at;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(started[i], 0.5 * static_cast<double>(i + 1), 1.5 / 60) << "container " << i;
        EXPECT_NEAR(controller().Items[i]->position().x, controller().PSTS[i].x, 1e-4);
    }
    EXPECT_TRUE(colliderOn("water-cap"));
    for (const char* c : {"Floor", "oil-bottle", "Salt"}) EXPECT_FALSE(colliderOn(c)) << c;
}

TEST_F(Dough, TheOilBottleShowsItsPouringSpriteFromTheContact) {
    seconds(2.6);
    release("oil-bottle");
    arrive("oil-bottle", "bowl");
    // Checked straight after the contact with no wait, since the sprite has to change before the
    // bottle tips.
    EXPECT_EQ(object("oil-bottle").getComponent<SpriteRenderer>()->sprite.name, "oil_pouring");
}

TEST_F(Dough, AfterTheSaltTheBowlGoesToTheKneadingPlaceAndTakesNothingMore) {
    seconds(2.6);
    release("Salt");
    arrive("Salt", "bowl");
    seconds(4.1);
    // The bowl keeps its collider while the salt pours and loses it by the time it stands at the
    // kneading place. The hand is still below the screen's working area then and arrives within
    // two more seconds.
    EXPECT_NE(object("bowl").getComponent<Collider>(), nullptr);
    seconds(1.0);  // 5.1 s in
    EXPECT_NEAR(object("bowl").position().x, 0, 1e-4);
    EXPECT_EQ(object("bowl").getComponent<Collider>(), nullptr);
    EXPECT_EQ(object("bowl").getComponent<Rigidbody>(), nullptr);
    EXPECT_NEAR(object("bowl").localScale.x, 1, 1e-4);  // the punch ends where it began
    EXPECT_LT(object("hand-1").position().y, -4);
    seconds(2);  // 7.1 s in
    EXPECT_NEAR(object("hand-1").position().y, -2.66f, 1e-4);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Dough, TheFirstKneadingStrokeEmptiesTheBowlAndTheEndBringsTheButton) {
    // Puts the hand where it would rest after the salt, which skips all four pours.
    object("hand-1").setPosition({0, -2.66f, 0});
    frames();
    stir("hand-1", object("bowl").position().xy(), 1);
    for (const char* layer : {"WaterLayer", "FlourLayer", "OilLayer", "SaltLayer"}) EXPECT_TRUE(gone(layer)) << layer;
    EXPECT_TRUE(visible("Mixing"));
    EXPECT_TRUE(barShown());
    EXPECT_GT(controller().BarNumber, 0.05f);
    EXPECT_GT(std::abs(object("Mixing").rotation()), 1);  // the dough turns as it is kneaded
    // One second of stirring only starts the bar; nine more are ample to fill it. At the end the
    // number, the fill and the shown state are all reset, because rolling uses the same bar again.
    stir("hand-1", object("bowl").position().xy(), 9);
    EXPECT_TRUE(gone("hand-1"));
    EXPECT_FLOAT_EQ(controller().BarNumber, 0);
    EXPECT_FALSE(barShown());
    EXPECT_FLOAT_EQ(barFill(), 0);
    EXPECT_FALSE(StirringState::of(world()).Anim);
    seconds(1.05);
    EXPECT_NEAR(object("BtnNext").position().x, 3.9f, 1e-4);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Dough, TheButtonWorksOnceAndSwapsTheBowlForTheBoard) {
    ASSERT_EQ(callOperation(object("Mixing"), "StopDough").called, 1);
    seconds(1.1);
    auto burstsShowing = [this] {
        int alive = 0;
        for (const char* b : {"particles_set_1", "particles_set_2", "last_2 (1)"})
            alive += object(b).getComponent<ParticleSystem>()->isAlive() ? 1 : 0;
        return alive;
    };
    // Without a burst alive here, the later check for none would prove nothing.
    ASSERT_GT(burstsShowing(), 0) << "the kneading ends with a celebration";
    // A quick tap: the button answers when it has sprung back, a few frames after the finger.
    auto& in = *world().system<InputSystem>();
    // The mouse is set in screen pixels, so the button's world position has to go through the
    // camera.
    Vec2 at = Camera::main(world())->worldToScreen(object("BtnNext").position().xy());
    in.setMouse(at, true);
    frames();
    in.setMouse(at, false);
    // Waits for the swap itself and not a fixed time; the limit of 20 frames keeps a button that
    // never answers from hanging the test.
    for (int i = 0; i < 20 && !active("Board"); ++i) frames();
    EXPECT_FALSE(pressable("BtnNext"));  // a second tap finds no collider
    EXPECT_EQ(burstsShowing(), 0) << "the kneading's hearts and stars stay behind with the bowl";
    for (const char* o : {"Board", "FlourDust", "FlourPack", "Dough", "rolling-pill", "knife-1", "hand"}) EXPECT_TRUE(active(o)) << o;
    seconds(0.1);
    EXPECT_TRUE(gone("BtnNext"));
    EXPECT_TRUE(gone("bowl"));
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Dough, TheRollingPinWaitsForTheFlour) {
    toTheBoard();
    EXPECT_FALSE(pressable("rolling-pill"));
    Vec3 at = object("rolling-pill").position();
    // Drags the pin for a second before any flour is down: it must not move, fill the bar or start
    // the dough's animation.
    stir("rolling-pill", {0, 0}, 1);
    EXPECT_NEAR(object("rolling-pill").position().x, at.x, 1e-4);
    EXPECT_FLOAT_EQ(controller().BarNumber, 0);
    EXPECT_FALSE(animatorOn("Dough"));
}

TEST_F(Dough, ThePackDustsTheBoardOnceAndBringsTheDoughAndThePin) {
    toTheBoard();
    tap("FlourPack");
    EXPECT_FALSE(visible("hand"));
    EXPECT_FALSE(object("FlourPack").getComponent<ActionButton>()->enabled());
    EXPECT_TRUE(world().findByPath("FlourPack/Pour")->getComponent<ParticleSystem>()->isPlaying());
    seconds(2);  // the first of the sprinkle's two ends: a count only
    EXPECT_EQ(loggedExactly("1"), 1);  // the count alone
    EXPECT_TRUE(active("FlourPack"));
    // Two seconds after the tap the dust is part way through its fade, so it lies strictly between
    // clear and full; it reaches 1 by the end.
    float dust = object("FlourDust").getComponent<SpriteRenderer>()->alpha();
    EXPECT_GT(dust, 0.1f);  // the flour settles on the board from a second after the tap
    EXPECT_LT(dust, 0.9f);
    seconds(1.7);  // the second
    EXPECT_EQ(loggedExactly("2"), 1);
    EXPECT_FALSE(visible("FlourPack"));
    EXPECT_FALSE(colliderOn("rolling-pill"));  // in the air: a pin grabbed now would miss its board
    // Now 5.3 s after the tap: dough and pin have landed, and only here does the pin become
    // pressable.
    seconds(1.6);
    EXPECT_TRUE(gone("FlourPack"));
    EXPECT_NEAR(object("Dough").position().x, 0, 1e-4);
    EXPECT_NEAR(object("rolling-pill").position().y, 0, 1e-4);
    EXPECT_TRUE(pressable("rolling-pill"));
    EXPECT_TRUE(visible("hand1"));
    EXPECT_NEAR(object("FlourDust").getComponent<SpriteRenderer>()->alpha(), 1, 1e-4);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Dough, RollingEndsWithTheBarEmptyAndTheKnifeASecondLater) {
    toTheBoard();
    dustTheBoard();
    // With the 4.5 s inside dustTheBoard() this makes 5.5 s, past the landing of the pin.
    seconds(1);
    stir("rolling-pill", {0, 0}, 9);
    EXPECT_TRUE(gone("rolling-pill"));
    EXPECT_FALSE(barShown());
    EXPECT_FLOAT_EQ(barFill(), 0);
    EXPECT_FALSE(visible("hand1"));
    EXPECT_TRUE(visible("hand"));
    EXPECT_EQ(object("Dough").getComponent<SpriteRenderer>()->sprite.name, "samosa_dough_sheet");
    // The knife's flight is sampled three times: at 0.95 s it still waits off to the right, at
    // 1.25 s it is moving with its button off, and at 1.55 s it has landed and can be tapped.
    seconds(0.95);
    EXPECT_GT(object("knife-1").position().x, 7);
    seconds(0.3);  // in the air: a tap finds the knife's button still off
    EXPECT_FALSE(object("knife-1").getComponent<ActionButton>()->enabled());
    seconds(0.3);
    EXPECT_NEAR(object("knife-1").position().x, 3.62f, 1e-4);
    EXPECT_TRUE(object("knife-1").getComponent<ActionButton>()->enabled());
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Dough, TheKnifeCutsOnceAndTheNextArrowComes) {
    toTheBoard();
    // Sets the state that flour and rolling would leave, so the cut can be tested alone.
    object("knife-1").setPosition({3.62f, 0, 0});
    object("knife-1").getComponent<ActionButton>()->setEnabled(true);
    object("Dough").setPosition({0, 0, 0});
    frames();
    tap("knife-1");
    EXPECT_EQ(object("knife-1").getComponent<SpriteRenderer>()->sprite.name, "samosa_knife_cutting");
    EXPECT_FALSE(object("knife-1").getComponent<ActionButton>()->enabled());
    seconds(1.1);
    EXPECT_TRUE(playing("CutSound"));
    // The knife keeps its cutting look through the cut: the button does not put its own back.
    EXPECT_EQ(object("knife-1").getComponent<SpriteRenderer>()->sprite.name, "samosa_knife_cutting");
    seconds(1.5);  // 2.6 s in
    EXPECT_FALSE(visible("Dough"));
    seconds(1.0);
    EXPECT_TRUE(gone("knife-1"));
    EXPECT_NEAR(object("next").position().x, 3.9f, 1e-3);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Dough, TheBackKeyLeavesForTheSelectionWithoutTouchingTheClock) {
    // An unusual speed makes a reset visible: if leaving set the clock back to 1, the last check
    // would catch it.
    world().setTimeScale(0.5);
    seconds(2.6);
    arrive("water-cap", "bowl");
    seconds(1);
    backKey(true);
    frames();
    backKey(false);
    EXPECT_EQ(world().sceneIndex(), 1);
    EXPECT_DOUBLE_EQ(world().timeScale(), 0.5);
    EXPECT_EQ(world().faultCount(), 0);
}

}  // namespace
}  // namespace khana::test
