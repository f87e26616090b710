// Scene 16: every fruit's own chain of presses, as the child plays it.
#include <cmath>

#include "platform/core/registry.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/tween/tween.hpp"
#include "recipes/juice/FruitCutting.hpp"
#include "recipes/juice/FuirtsDown.hpp"
#include "tests/juice/juice_world.hpp"
#include "toolkit/ActionButton.hpp"
#include "toolkit/Drag.hpp"

namespace khana::test {
namespace {

class Cutting : public JuiceWorld {
protected:
    FruitCutting& cutting() { return *object("Controller").getComponent<FruitCutting>(); }
    bool armed(const std::string& tool) { return object(tool).getComponent<ActionButton>()->enabled(); }
    std::string next(const std::string& tool) { return object(tool).getComponent<ActionButton>()->ActionDown; }
    bool nextIn() { return std::fabs(x("next") - 3.9f) < 1e-3f; }
    // What a press of the tool does at once: its button calls the operation it is armed with.
    // (A tap through the input makes the same call a few frames later, after the press grows.)
    void act(const std::string& tool) {
        auto* b = object(tool).getComponent<ActionButton>();
        ASSERT_TRUE(b->enabled()) << tool << " is not armed";
        ASSERT_EQ(callOperation(*b->targetObject, b->ActionDown).called, 1);
    }
    // Presses a tool once its button is on again and it stands still.
    void pressWhenReady(const std::string& tool) {
        for (int i = 0; i < 600 && (!armed(tool) || tween::isTweening(object(tool))); ++i) frames();
        act(tool);
    }
};

struct FruitParts {
    int fruit;
    std::vector<const char*> shown;
};

void PrintTo(const FruitParts& f, std::ostream* os) { *os << "fruit " << f.fruit; }

class Opening : public Cutting, public ::testing::WithParamInterface<FruitParts> {};

const char* const kEveryGroup[] = {"AppleGroup", "Chako", "BlueberryBowl", "GrapesBowl", "KiwiGroup", "KiwiCutter",
                                   "MangoGroup", "MangoCutter", "StrawberryGroup", "ChakoStraw", "MelonGroup",
                                   "watermelon-spoon"};

TEST_P(Opening, BringsOutOnlyTheChosenFruitAndItsTools) {
    openWith(kCutting, GetParam().fruit);
    for (const char* name : kEveryGroup) {
        bool wanted = std::find_if(GetParam().shown.begin(), GetParam().shown.end(),
                                   [&](const char* s) { return std::string(s) == name; }) != GetParam().shown.end();
        EXPECT_EQ(active(name), wanted) << name;
    }
    EXPECT_EQ(world().faultCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(SevenFruits, Opening,
                         ::testing::Values(FruitParts{0, {"AppleGroup", "Chako"}}, FruitParts{1, {"BlueberryBowl"}},
                                           FruitParts{2, {"GrapesBowl"}}, FruitParts{3, {"KiwiGroup", "KiwiCutter"}},
                                           FruitParts{4, {"MangoGroup", "MangoCutter"}},
                                           FruitParts{5, {"StrawberryGroup", "ChakoStraw"}},
                                           FruitParts{6, {"MelonGroup", "watermelon-spoon"}}));

TEST_F(Cutting, TheAppleIsHalvedByOnePressAndCutFourTimesByTheNextAndAThirdDoesNothing) {
    openWith(kCutting, 0);
    const Vec2 home = at("Chako");
    act("Chako");
    EXPECT_FALSE(armed("Chako"));
    seconds(1.9);
    EXPECT_FALSE(active("CutApple"));
    seconds(0.2);
    EXPECT_TRUE(active("CutApple"));
    EXPECT_EQ(world().find("apple"), nullptr);
    EXPECT_EQ(next("Chako"), "Cutting1");
    seconds(0.6);
    EXPECT_NEAR(at("Chako").x, home.x, 1e-4f);

    act("Chako");
    for (int i = 0; i < 4; ++i) {
        seconds(1.0);  // one cut a second, its mark placed at its half second
        Vec2 want = cutting().PSTS.at(static_cast<std::size_t>(i));
        EXPECT_NEAR(x("Seam" + std::to_string(i)), want.x, 1e-4f) << i;
        EXPECT_NEAR(y("Seam" + std::to_string(i)), want.y, 1e-4f) << i;
    }
    seconds(1.1);
    EXPECT_TRUE(nextIn());
    EXPECT_FALSE(armed("Chako"));
    tap("Chako");
    seconds(1);
    EXPECT_NEAR(at("Chako").x, home.x, 1e-4f);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Cutting, TheKiwiCutterGoesLowerEachPassThenGivesWayToTheKnifeWhichCutsFourTimes) {
    openWith(kCutting, 3);
    const float lows[] = {-0.35f, -0.86f, -1.06f, -1.57f};
    for (float low : lows) {
        pressWhenReady("KiwiCutter");
        seconds(1.0);  // half way through its sweep across, at the height it was lowered to
        EXPECT_NEAR(y("KiwiCutter"), low, 1e-3f);
    }
    EXPECT_TRUE(active("KiwiCutter"));
    seconds(1.5);  // two seconds after the last press
    EXPECT_EQ(world().find("KiwiCutter"), nullptr);
    EXPECT_EQ(world().find("Kiwi1"), nullptr);
    EXPECT_GT(x("ChakoKiwi"), 6);
    seconds(1.0);
    EXPECT_NEAR(x("ChakoKiwi"), 4.01f, 1e-3f);
    EXPECT_NEAR(y("ChakoKiwi"), -0.86f, 1e-3f);

    act("ChakoKiwi");
    seconds(2.6);  // each cut leaves its mark on the kiwi as the knife comes down
    EXPECT_NEAR(x("KiwiSeam0"), cutting().PSTS[0].x, 1e-4f);
    EXPECT_GT(x("KiwiSeam1"), 10);
    seconds(6.1);
    EXPECT_NEAR(x("KiwiSeam3"), cutting().PSTS[3].x, 1e-4f);
    EXPECT_TRUE(world().find("ChakoKiwi"));
    EXPECT_FALSE(active("CutKiwi"));
    seconds(0.4);  // nine seconds after the press
    EXPECT_EQ(world().find("ChakoKiwi"), nullptr);
    EXPECT_TRUE(active("CutKiwi"));
    EXPECT_FALSE(shown("kiwi"));
    EXPECT_FALSE(shown("KiwiSeam2"));  // the slices take their place
    seconds(1.1);
    EXPECT_TRUE(nextIn());
    EXPECT_EQ(world().faultCount(), 0);
}

// A cutter's or knife's button is on again while it still jumps home; a quick second press
// must not take that mid-air spot for its home.
TEST_F(Cutting, ACutterPressedAgainWhileJumpingHomeStillGoesBackToWhereItRests) {
    openWith(kCutting, 3);
    const Vec2 home = at("KiwiCutter");
    act("KiwiCutter");
    for (int i = 0; i < 200 && !armed("KiwiCutter"); ++i) frames();
    ASSERT_GT((at("KiwiCutter") - home).length(), 0.2f);  // in the air, its button on
    frames(6);
    tap("KiwiCutter");  // a real finger, a tenth of a second later
    seconds(3);
    EXPECT_NEAR(at("KiwiCutter").x, home.x, 1e-3f);
    EXPECT_NEAR(at("KiwiCutter").y, home.y, 1e-3f);
    EXPECT_EQ(next("KiwiCutter"), "CutterBtn2");
}

TEST_F(Cutting, TheMangoKnifeStrokesSixTimesCountingThenTheMangoFallsInPieces) {
    openWith(kCutting, 4);
    const float starts[] = {0.1f, 0.1f, -0.3f, 0.1f};  // the third pass is lowered further left
    for (float start : starts) {
        pressWhenReady("MangoCutter");
        float leftmost = 10;
        for (int i = 0; i < 60; ++i, frames()) leftmost = std::min(leftmost, x("MangoCutter"));
        EXPECT_NEAR(leftmost, start, 1e-3f);
    }
    seconds(2.1);  // the knife lands three seconds after the last pass began
    ASSERT_NEAR(x("ChakoMango"), 3.71f, 1e-3f);
    const Vec2 rest = at("ChakoMango");
    EXPECT_FALSE(pressable("Mango"));
    for (int stroke = 1; stroke <= 6; ++stroke) {
        SCOPED_TRACE(stroke);
        pressWhenReady("ChakoMango");
        seconds(1.1);
        EXPECT_EQ(cutting().A, 2 * stroke);
        EXPECT_EQ(spriteOf("Mango"), cutting().MangosSprites.at(static_cast<std::size_t>(stroke - 1)).name);
        if (stroke < 6) {
            seconds(1.05);
            EXPECT_EQ(loggedExactly(std::to_string(2 * stroke)), 1);  // the count alone
            if (stroke == 3) {  // pressed again at once, while it jumps home
                act("ChakoMango");
                seconds(3.2);
                EXPECT_NEAR(at("ChakoMango").x, rest.x, 1e-3f);
                ++stroke;
                EXPECT_EQ(cutting().A, 2 * stroke);
            }
        }
    }
    seconds(1.1);
    EXPECT_EQ(loggedExactly("12"), 1);
    EXPECT_EQ(world().find("ChakoMango"), nullptr);
    EXPECT_TRUE(pressable("Mango"));
    EXPECT_TRUE(shown("handMango1"));
    act("Mango");
    EXPECT_FALSE(shown("Mango"));
    for (int i = 1; i <= 9; ++i) EXPECT_TRUE(shown("Cube" + std::to_string(i))) << i;
    seconds(1.1);
    EXPECT_TRUE(nextIn());
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Cutting, TheFirstStrawberryMovesAsideAfterItsCutAndTheSecondComesForTheKnife) {
    openWith(kCutting, 5);
    act("ChakoStraw");
    seconds(2.1);
    EXPECT_EQ(spriteOf("strawberry1"), "juice_straw_cut_left");
    EXPECT_EQ(spriteOf("strawberry2"), "juice_straw_cut_right");
    EXPECT_FALSE(armed("ChakoStraw"));
    seconds(1.5);
    EXPECT_NEAR(x("MainStraw"), -1.67f, 1e-3f);
    EXPECT_NEAR(y("MainStraw"), 0.54f, 1e-3f);
    EXPECT_NEAR(object("MainStraw").localScale.x, 0.66f, 1e-3f);
    EXPECT_NEAR(x("MainStraw1"), 0, 1e-3f);
    EXPECT_EQ(next("ChakoStraw"), "StrawCut1");
    EXPECT_TRUE(armed("ChakoStraw"));
    act("ChakoStraw");
    seconds(2.6);
    EXPECT_EQ(spriteOf("strawberry11"), "juice_straw_cut_left");
    seconds(1.1);
    EXPECT_TRUE(nextIn());
    EXPECT_FALSE(armed("ChakoStraw"));
}

struct Scoops {
    std::vector<int> parts;
    bool done;
};

void PrintTo(const Scoops& s, std::ostream* os) {
    *os << "parts";
    for (int p : s.parts) *os << " " << p;
}

class MelonScoops : public Cutting, public ::testing::WithParamInterface<Scoops> {
protected:
    // The spoon put on a part, as a finger lets it go there.
    void scoop(int part) {
        std::string name = "WatermelonPart" + std::to_string(part);
        object("watermelon-spoon").setPosition(object(name).position());
        frames(2);
        seconds(3.2);
    }
};

TEST_P(MelonScoops, OnlyAllThreePartsInAnyOrderFinishTheMelon) {
    openWith(kCutting, 6);
    seconds(0.2);
    for (int p : GetParam().parts) scoop(p);
    seconds(1.1);
    EXPECT_EQ(nextIn(), GetParam().done);
    EXPECT_EQ(logged("All"), GetParam().done ? 1 : 0);
    for (int p : GetParam().parts) {
        std::string name = "WatermelonPart" + std::to_string(p);
        EXPECT_FALSE(pressable(name)) << name;
        EXPECT_FALSE(shown(name)) << name;
    }
    EXPECT_NE(object("watermelon-spoon").getComponent<Drag>(), nullptr);  // ready for more
    EXPECT_EQ(world().faultCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, MelonScoops,
                         ::testing::Values(Scoops{{1, 2, 3}, true}, Scoops{{3, 1, 2}, true}, Scoops{{2, 3, 1}, true},
                                           Scoops{{1, 3}, false}));

// However the spoon is held, it never touches two parts at once: a scoop takes it from the
// child's hand before it could start a second one.
TEST_F(Cutting, TheSpoonNeverTouchesTwoMelonPartsAtOnce) {
    openWith(kCutting, 6);
    auto box = [&](const std::string& name) {
        auto* c = object(name).getComponent<BoxCollider>();
        Vec2 p = object(name).position().xy() + c->offset;
        return std::pair<Vec2, Vec2>{p - c->size * 0.5f, p + c->size * 0.5f};
    };
    auto spoon = object("watermelon-spoon").getComponent<BoxCollider>();
    for (int a = 1; a <= 3; ++a)
        for (int b = a + 1; b <= 3; ++b) {
            auto [lo1, hi1] = box("WatermelonPart" + std::to_string(a));
            auto [lo2, hi2] = box("WatermelonPart" + std::to_string(b));
            float gapX = std::max(lo2.x - hi1.x, lo1.x - hi2.x);
            float gapY = std::max(lo2.y - hi1.y, lo1.y - hi2.y);
            EXPECT_TRUE(gapX >= spoon->size.x || gapY >= spoon->size.y) << a << " and " << b;
        }
}

class Berries : public Cutting, public ::testing::WithParamInterface<int> {
protected:
    std::string bowl() { return GetParam() == 1 ? "BlueberryBowl" : "GrapesBowl"; }
    bool falling(int i) { return !object(bowl()).child(static_cast<std::size_t>(i))->getComponent<Rigidbody>()->isKinematic; }
    bool clicking() { return object("click_5").getComponent<AudioSource>()->isPlaying(); }
    void tapBowl(Vec2 at) {
        press(at);
        letGo();
    }
};

TEST_P(Berries, EachTapLetsOneFallWithAClickAndTheEighthEmptiesTheBowl) {
    openWith(kCutting, GetParam());
    const Vec2 middle = at(bowl());
    for (int i = 0; i < 7; ++i) {
        object("click_5").getComponent<AudioSource>()->stop();
        // Taps land on the bowl and on the berries still lying over it alike.
        Vec2 onBerry = object(bowl()).child(static_cast<std::size_t>(7))->position().xy();
        tapBowl(i % 2 ? onBerry : middle);
        EXPECT_TRUE(falling(i)) << i;
        EXPECT_FALSE(falling(i + 1)) << i;
        EXPECT_TRUE(clicking()) << i;
        seconds(0.3);
    }
    EXPECT_EQ(object(bowl()).getComponent<FuirtsDown>()->A, 7);
    EXPECT_GT(x("next"), 6);
    object("click_5").getComponent<AudioSource>()->stop();
    tapBowl(middle);
    EXPECT_TRUE(falling(7));
    EXPECT_FALSE(clicking());
    EXPECT_FALSE(shown(bowl()));
    EXPECT_TRUE(object("Great job").getComponent<AudioSource>()->isPlaying());
    seconds(1.1);
    EXPECT_TRUE(nextIn());
    // the berries lie in the glass bowl below, and the bowl takes no more taps
    for (int i = 0; i < 8; ++i) EXPECT_LT(object(bowl()).child(static_cast<std::size_t>(i))->position().y, -1.6f) << i;
    EXPECT_EQ(object(bowl()).getComponent<Collider>(), nullptr);
    EXPECT_EQ(world().faultCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(BlueberriesAndGrapes, Berries, ::testing::Values(1, 2));

TEST_F(Cutting, NextLeavesThroughTheOverlayForTheBlendingScene) {
    openWith(kCutting, 1);
    callOperation(object("Controller"), "Next");
    frames();
    EXPECT_EQ(GameManager::of(world()).SceneNumber, 4);
    EXPECT_TRUE(active("Loading"));
    EXPECT_FALSE(active("next"));
    seconds(4.4);
    if (built(kBlending)) {
        EXPECT_EQ(world().sceneName(), "16.FruitMixing");
    }
}

TEST_F(Cutting, TheBackKeyGoesToTheSelectionScreen) {
    openWith(kCutting, 4);
    pressBackKey();
    EXPECT_EQ(world().sceneIndex(), 1);
}

}  // namespace
}  // namespace khana::test
