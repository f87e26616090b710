/*
 * Plays the eating scene as a player would: pick a dish by its number, wait out the opening, then
 * bite the food or drink through the straw. The dish and the fruit are set on the GameManager
 * before the scene starts, and the scene shows its plate or glass from them. Bites are followed
 * both as a count and as marks in the world, and drinking as the height of the juice. Both lead to
 * a button that makes the dish or the glass whole again, after which the counting starts afresh.
 */
#include <gtest/gtest.h>

#include "platform/core/registry.hpp"
#include "platform/render/sprite_mask.hpp"
#include "serving/EatScript.hpp"
#include "serving/Eating.hpp"
#include "serving/Pipedown.hpp"
#include "tests/serving/serving_world.hpp"
#include "toolkit/ActionButton.hpp"

using namespace khana;
using namespace khana::test;

namespace {

class EatingTest : public ServingWorld {
protected:
    // The eating scene for that eat number, past its opening.
    void sitDown(int eatNumber, int fruit = 0) {
        // The numbers must be set before start(), since the opening shows the dish from them. The
        // 1.8 s take the scene just past the moment at 1.75 s when the dish comes.
        GameManager::of(world()).EatNumber = eatNumber;
        GameManager::of(world()).Fruitsnumber = fruit;
        start(21);
        seconds(1.8);
    }
    Eating& eating() { return *object("Eating").getComponent<Eating>(); }
    EatRect& rect() { return object("EatObj").getComponent<EatScript>()->eatRect(); }
    int bites() { return count("DepthMask(Clone)"); }
    bool eatAgainUp() { return object("EatAgain").getComponent<ActionButton>()->enabled(); }
    void bite(int n) {
        // The taps go from x = -1.0 to 0.95 in 14 steps of 0.15 and then start again at -1.0, so
        // any number of bites stays well inside the plate rectangle.
        for (int i = 0; i < n; ++i) tapAt({-1.0f + 0.15f * static_cast<float>(i % 14), -0.9f});
    }
};

TEST_F(EatingTest, TheCameraZoomsInAndTheDishComesAtOneAndThreeQuarterSeconds) {
    GameManager::of(world()).EatNumber = 1;
    start(21);
    Camera& cam = *Camera::main(world());
    float zoom0 = cam.zoom;
    seconds(0.72);
    // The zoom grows by 0.02 a step: 14 steps make 0.28 by 0.72 s, and the 15th brings it to 0.3
    // by 0.76 s.
    EXPECT_NEAR(cam.zoom, zoom0 + 0.28f, 1e-4);
    seconds(0.04);
    EXPECT_NEAR(cam.zoom, zoom0 + 0.3f, 1e-4);
    // This reaches 1.36 s, with the camera in place and no dish yet; the 0.4 s further down reach
    // 1.76 s, just past the dish's time.
    seconds(0.6);
    EXPECT_NEAR(cam.object().position().y, -0.66, 1e-4);
    EXPECT_FALSE(active("BiryaniPlate"));
    EXPECT_FALSE(active("EatObj"));
    seconds(0.4);
    EXPECT_TRUE(active("BiryaniPlate"));
    EXPECT_TRUE(active("EatObj"));
    EXPECT_NEAR(cam.zoom, zoom0 + 0.3f, 1e-4) << "the zoom stops after 15 steps";
    EXPECT_EQ(spriteOf("Eat"), "hint_eat");
}

// What one eat number should bring up: the one dish shown, if any, and whether the bite area is
// active.
struct DishRow {
    int eatNumber;
    const char* shown;  // nullptr: none
    bool biteArea;
};

class EatNumbers : public EatingTest, public ::testing::WithParamInterface<DishRow> {};

TEST_P(EatNumbers, ShowTheirDish) {
    const char* dishes[] = {"BiryaniPlate", "Drinks", "SamosaPlate", "FriesPlate", "DatesPlate", "KheerPlate"};
    sitDown(GetParam().eatNumber, 4);
    for (const char* d : dishes) {
        bool want = GetParam().shown && std::string(d) == GetParam().shown;
        EXPECT_EQ(active(d), want) << d;
    }
    EXPECT_EQ(active("EatObj"), GetParam().biteArea);
    EXPECT_EQ(world().faultCount(), 0);
}

// The drink is the only row without a bite area. 0 and 7 lie outside the dishes 1 to 6: they show
// no dish, keep the bite area and must raise no fault.
INSTANTIATE_TEST_SUITE_P(All, EatNumbers,
                         ::testing::Values(DishRow{1, "BiryaniPlate", true}, DishRow{2, "Drinks", false},
                                           DishRow{3, "SamosaPlate", true}, DishRow{4, "FriesPlate", true},
                                           DishRow{5, "DatesPlate", true}, DishRow{6, "KheerPlate", true},
                                           DishRow{0, nullptr, true}, DishRow{7, nullptr, true}));

TEST_F(EatingTest, TheJuiceShowsTheChosenFruitAndTheDrinkHint) {
    sitDown(2, 5);
    EXPECT_EQ(spriteOf("Juice"), "juice_level_strawberry");
    EXPECT_EQ(spriteOf("Eat"), "hint_drink");
}

TEST_F(EatingTest, OnlyTapsStrictlyInsideThePlateRectangleBite) {
    sitDown(5);
    struct Tap {
        float x, y;
        bool bites;
    };
    // The rectangle runs from -2 to 2 across and from -2.5 to 2.5 up. A point on an edge is
    // outside, one 0.01 within it is inside.
    for (Tap t : {Tap{2, 0, false}, Tap{-2, 0, false}, Tap{0, 2.5f, false}, Tap{0, -2.5f, false}, Tap{1.99f, -2.49f, true},
                  Tap{-1.99f, 2.49f, true}, Tap{0, 0, true}}) {
        int before = eating().Eatcheck;
        // Called directly and not through a tap, so the exact edge values reach the test without
        // going through screen pixels. The point is remembered even when it does not bite.
        rect().AddMask(t.x, t.y);
        EXPECT_FLOAT_EQ(rect().xay, t.x);
        EXPECT_FLOAT_EQ(rect().yay, t.y);
        EXPECT_EQ(eating().Eatcheck - before, t.bites ? 1 : 0) << t.x << ", " << t.y;
    }
    frames();
    EXPECT_EQ(bites(), 3);
}

// A bite's edge is drawn only inside the food's own shape, which follows the dish's picture,
// so a bite at the rim of the food takes only food and the bare plate never shows one.
TEST_F(EatingTest, ABitesEdgeShowsOnlyOverTheFoodItself) {
    const std::pair<int, const char*> plates[] = {{1, "BiryaniPlate"}, {3, "SamosaPlate"}, {4, "FriesPlate"},
                                                  {5, "DatesPlate"},   {6, "KheerPlate"}};
    // Number 2 is left out because the drink has no bite area.
    for (auto [eatNumber, plate] : plates) {
        // The scene starts anew for each plate, so the mark found below is the one from this
        // plate's single tap.
        sitDown(eatNumber);
        tapAt({0.0f, -0.9f});
        Object* mark = world().findAny("DepthMask(Clone)");
        ASSERT_NE(mark, nullptr) << plate;
        auto* edge = mark->child(1)->getComponent<SpriteRenderer>();
        EXPECT_EQ(edge->maskInteraction, 1) << plate;
        Object* food = nullptr;
        for (Object* c : object(plate).children())
            if (c->name == "Food") food = c;
        ASSERT_NE(food, nullptr) << plate;
        auto* shape = food->getComponent<SpriteMask>();
        ASSERT_NE(shape, nullptr) << plate;
        // The mask must use the food's own picture; if the two differed, a bite's edge could show
        // on the bare plate or be missing on the food.
        EXPECT_EQ(shape->sprite.name, food->getComponent<SpriteRenderer>()->sprite.name) << plate;
        EXPECT_TRUE(shape->affects(*edge)) << plate;
        // The mask must reach the bite's edge but not the food's own renderer.
        EXPECT_FALSE(shape->affects(*food->getComponent<SpriteRenderer>())) << plate << ": the food itself is bitten, not cut to shape";
    }
}

TEST_F(EatingTest, TapsOnTheFoodLeaveMarksUnderContainerA) {
    sitDown(1);
    tapAt({0.5f, -1.2f});
    ASSERT_EQ(bites(), 1);
    Object* mark = world().findAny("DepthMask(Clone)");
    EXPECT_EQ(mark->parent(), &object("ContainerA"));
    EXPECT_NEAR(mark->position().x, 0.5, 0.02);
    EXPECT_NEAR(mark->position().y, -1.2, 0.02);
    EXPECT_TRUE(object("Eats").getComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(eating().Eatcheck, 1);
}

TEST_F(EatingTest, ABiteHidesTheSystemPointerUntilTheMouseMovesOffThePlate) {
    sitDown(1);
    EXPECT_TRUE(input().cursorVisible());
    tapAt({0.5f, -1.2f});
    ASSERT_EQ(bites(), 1);
    EXPECT_FALSE(input().cursorVisible());
    // Near the corner but inside 2 and 2.5, and with no button down: moving alone does not bring
    // the pointer back while it is over the plate.
    input().setMouse(screenOf({1.8f, 2.3f}), false);  // still over the plate
    frames();
    EXPECT_FALSE(input().cursorVisible());
    // x = 2.3 is past the plate's edge at 2, and this is enough to show the pointer again.
    input().setMouse(screenOf({2.3f, 0.0f}), false);
    frames();
    EXPECT_TRUE(input().cursorVisible());
    tapAt({-0.5f, -1.0f});
    EXPECT_FALSE(input().cursorVisible());
}

TEST_F(EatingTest, ThePointerHiddenByABiteIsShownAgainInTheNextScene) {
    sitDown(1);
    tapAt({0.5f, -1.2f});
    ASSERT_FALSE(input().cursorVisible());
    // The mouse is not moved off the plate first, so the pointer can only come back through the
    // change of scene.
    start(1);
    frames();
    EXPECT_TRUE(input().cursorVisible());
}

TEST_F(EatingTest, FourteenBitesBringTheEatAgainButtonWhichMakesTheDishWholeAgain) {
    sitDown(1);
    bite(13);
    // The button grows over time, so its size is read after a wait, even here where it must have
    // stayed at 0.
    seconds(0.6);
    EXPECT_FALSE(eatAgainUp());
    EXPECT_FLOAT_EQ(object("EatAgain").localScale.x, 0);
    bite(1);
    seconds(0.6);
    EXPECT_TRUE(eatAgainUp());
    EXPECT_NEAR(object("EatAgain").localScale.x, 0.5, 1e-4);
    bite(2);
    // The button is only an offer: 13 + 1 + 2 bites give 16, and the food goes on being eaten
    // until it is pressed.
    EXPECT_EQ(eating().Eatcheck, 16) << "bites go on after the 14th";
    EXPECT_EQ(bites(), 16);

    tap("EatAgain");
    EXPECT_EQ(eating().Eatcheck, 0);
    EXPECT_EQ(bites(), 0);
    EXPECT_FALSE(eatAgainUp());
    seconds(0.6);
    EXPECT_NEAR(object("EatAgain").localScale.x, 0, 1e-4);

    // The count has to start again from 0; if the 16 old bites still counted, the button would be
    // up already.
    bite(13);
    seconds(0.6);
    EXPECT_FALSE(eatAgainUp());
    bite(1);
    // No wait is needed here, unlike for the size: the button is enabled with the 14th bite
    // itself.
    EXPECT_TRUE(eatAgainUp());
}

TEST_F(EatingTest, NextGoesToTheDishesAndTheBackKeyIsIgnored) {
    sitDown(1);
    backKey(true);
    frames(3);
    backKey(false);
    EXPECT_EQ(world().sceneIndex(), 21);
    ASSERT_EQ(callOperation(object("Eating"), "Next").called, 1);
    frames();
    EXPECT_EQ(world().sceneIndex(), 1);
}

class DrinkingTest : public EatingTest {
protected:
    void SetUp() override { sitDown(2, 0); }
    Pipedown& straw() { return *object("Straw").getComponent<Pipedown>(); }
    float level() { return object("JuiceLevel").localPosition.y; }
    // Presses a little above the straw's position, keeps the button down for s seconds and lets
    // go. The juice sinks only during that time.
    void hold(double s) {
        press(object("Straw").position().xy() + Vec2{0, 0.8f});
        seconds(s);
        letGo();
    }
    bool refillUp() { return object("Refill").getComponent<ActionButton>()->enabled(); }
};

TEST_F(DrinkingTest, EachHoldAimsOneLowerThanTheLastTarget) {
    hold(3);
    // The first hold heads from 0 to -1 in 10 s, so 3 s bring it to -0.3.
    EXPECT_NEAR(level(), -0.3, 0.01);
    EXPECT_FLOAT_EQ(straw().A, -1);
    EXPECT_FLOAT_EQ(straw().B, -1);
    EXPECT_FALSE(object("Drink").getComponent<AudioSource>()->isPlaying());
    seconds(1);
    EXPECT_NEAR(level(), -0.3, 0.01) << "the level stays where the hold left it";
    // The pull lasts 10 s whatever the distance, so this one, with 1.7 to go, sinks faster than
    // the first.
    hold(5);
    EXPECT_FLOAT_EQ(straw().A, -2);
    // From -0.3 to -2 in 10 s: half way after 5 s.
    EXPECT_NEAR(level(), -0.3 - 1.7 * 0.5, 0.01);
}

TEST_F(DrinkingTest, AnEmptyGlassOffersTheRefillAndDrinksNothing) {
    // Each hold runs just over the 10 s of a full pull, so the first ends at -1 and the second at
    // -2, the bottom.
    hold(10.1);
    hold(10.1);
    EXPECT_NEAR(level(), -2, 1e-4);
    // Reaching the bottom does not bring the button yet; it takes one more hold on the empty
    // glass, which also leaves the target at -2.
    EXPECT_FALSE(refillUp());
    hold(1);
    EXPECT_NEAR(level(), -2, 1e-4);
    EXPECT_FLOAT_EQ(straw().A, -2);
    EXPECT_TRUE(refillUp());
    seconds(0.5);
    EXPECT_NEAR(object("Refill").localScale.x, 0.5, 1e-4);

    tap("Refill");
    EXPECT_FLOAT_EQ(level(), 0);
    EXPECT_FLOAT_EQ(straw().A, 0);
    EXPECT_FLOAT_EQ(straw().B, 0);
    EXPECT_FALSE(refillUp());
    hold(5);
    EXPECT_FLOAT_EQ(straw().A, -1);
    // Half of the way from 0 to -1, as for a new glass: the refill has put back the target as well
    // as the level.
    EXPECT_NEAR(level(), -0.5, 0.01);
}

}  // namespace
