#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/tween/tween.hpp"
#include "tests/toolkit/stir_scene.hpp"
#include "toolkit/DragTables.hpp"

using namespace khana;
using namespace khana::test;

namespace {

constexpr float kTol = 1e-4f;

void expectAt(const Object& o, Vec3 want) {
    Vec3 p = o.position();
    EXPECT_NEAR(p.x, want.x, kTol) << o.name;
    EXPECT_NEAR(p.y, want.y, kTol) << o.name;
    EXPECT_NEAR(p.z, want.z, kTol) << o.name;
}

using DragTest = StirScene;

TEST_F(DragTest, ABowlFollowsThePointerKeepingItsGrabOffsetAndJumpsBackWhenLetGo) {
    Object& bowl = tool("Bowl", {1, 1, 0.3f});
    std::string heard;
    auto& drag = *bowl.getComponent<Drag>();
    drag.ActionDownEvent.connect([&] { heard += 'd'; });
    drag.ActionMoveEvent.connect([&] { heard += 'm'; });
    drag.ActionUpEvent.connect([&] { heard += 'u'; });

    mouse({1.2f, 1.1f}, true);
    frames(1);
    expectAt(bowl, {1, 1, 0.3f});
    mouse({3, -1}, true);
    frames(1);
    expectAt(bowl, {2.8f, -1.1f, 0.3f});
    mouse({3.5f, -1.5f}, false);
    frames(1);
    expectAt(bowl, {1, 1, 0.3f});
    EXPECT_EQ(heard, "dmu");
    expectAt(bowl, drag.PSTS);
}

TEST_F(DragTest, ABowlTakenOverByItsReceiverStaysWhereItWasDropped) {
    Object& bowl = tool("Bowl", {-1, 0, 0});
    grab(bowl);
    mouse({2, 1}, true);
    frames(1);
    world.destroy(*bowl.getComponent<Drag>());  // what a pot does when the bowl lands in it
    frames(1);
    release();
    expectAt(bowl, {2, 1, 0});
}

TEST_F(DragTest, AFingerDragsWhatItPressedWhileTheMouseStaysAway) {
    Object& bowl = tool("Bowl", {-1, 0, 0});
    mouse({3, 2}, false);
    touchDown(4, {-1, 0});
    frames(1);
    touchMove(4, {0.5f, 1});
    frames(1);
    expectAt(bowl, {0.5f, 1, 0});
    input().touchUp(4);
    frames(1);
    expectAt(bowl, {-1, 0, 0});
}

// Every row of the clamp table: pulled far past each corner, the object stops on the box,
// keeps its depth, and on release stays (basket, potato) or jumps back.
TEST_F(DragTest, ClampBoxesHoldEachToolInsideItsBox) {
    struct Case {
        const char* name;
        const char* tag;
        float xFrom, xTo, yFrom, yTo;
        bool stays;
    };
    const Case cases[] = {
        {"Basket", "Untagged", -3.77f, 3.77f, -2.5f, -2.499f, true},
        {"Potato7", "TagPotato", -1.33f, 1.69f, -0.13f, -0.129f, true},
        {"SpoonKheer", "Untagged", -2.49f, -1.42f, 0.22f, 1.08f, false},
        {"rolling-pill", "Untagged", 0, 0.001f, -1.49f, 0.99f, false},
        {"hand-1", "Untagged", -0.72f, 0.75f, -2.96f, -1.11f, false},
        {"SpoonSamosa", "Untagged", -3.1f, -1.48f, -0.7f, 0.13f, false},
        {"Spoon", "Untagged", -3.24f, -1.08f, 0.1f, 0.84f, false},
        {"Spoon1", "Untagged", -3.24f, -1.08f, 0.1f, 0.84f, false},
        {"Spoon2", "Untagged", -3.24f, -1.08f, 0.1f, 0.84f, false},
        {"Bowl", "Untagged", -40, 40, -30, 30, false},  // no box: follows the pointer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager::Instance().Anim = true;
        Vec3 centre{(c.xFrom + c.xTo) / 2, (c.yFrom + c.yTo) / 2, 0.25f};
        if (std::string(c.name) == "Bowl") centre = {0.5f, 0.5f, 0.25f};
        Object& o = tool(c.name, centre, c.tag);
        grab(o);
        mouse({centre.x + 30, centre.y + 20}, true);
        frames(1);
        expectAt(o, {std::min(c.xTo, centre.x + 30), std::min(c.yTo, centre.y + 20), 0.25f});
        mouse({centre.x - 30, centre.y - 20}, true);
        frames(1);
        Vec3 low{std::max(c.xFrom, centre.x - 30), std::max(c.yFrom, centre.y - 20), 0.25f};
        expectAt(o, low);
        release();
        expectAt(o, c.stays ? low : centre);
        world.destroy(o);
        frames(1);
    }
    EXPECT_EQ(world.faultCount(), 0);
}

TEST_F(DragTest, APotatoStaysWhereReleasedAndBringsTheHintHandBack) {
    Object& potato = tool("Potato3", {0, -0.13f, 0}, "TagPotato");
    grab(potato);
    mouse({1, 2}, true);
    frames(1);
    release();
    expectAt(potato, {1, -0.129f, 0});
    EXPECT_TRUE(shown("hand"));
    EXPECT_FALSE(shown("hand2"));
}

TEST_F(DragTest, LettingGoOfTheCleanerBringsItsHintBack) {
    Object& cleaner = tool("cleaner", {2, 0, 0});
    grab(cleaner);
    release();
    EXPECT_TRUE(shown("hand2"));
    EXPECT_FALSE(shown("hand"));
}

TEST_F(DragTest, TheShowerSpraysAndWashesOnlyWhileHeld) {
    Object& shower = tool("ShowerFruit", {-2, 1, 0});
    Object& spray = world.createObject("Spray", &shower);
    auto& particles = spray.addComponent<ParticleSystem>();
    auto& sound = spray.addComponent<AudioSource>();
    sound.clip = {"water_running"};
    auto& water = world.createObject("Water", &shower).addComponent<BoxCollider>();
    water.isTrigger = true;
    water.setEnabled(false);

    grab(shower);
    EXPECT_TRUE(particles.isPlaying());
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_TRUE(water.enabled());
    release();
    EXPECT_FALSE(particles.isPlaying());
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_FALSE(water.enabled());
}

// One row of the stirring table as the tests see it.
struct StirCase {
    const char* tool;
    const char* owner;
    float step;
    const char* sound;
    bool bar;
    const char* target;
    std::vector<std::string> removed;
    std::vector<std::string> kept;
    bool soundStopsAtRest;
};

std::vector<StirCase> stirCases() {
    return {
        {"Spoon", "BiryaniMixing", 0.001f, "SpoonSound", true, "Mixing",
         {"item0", "item1", "item2", "item3", "item4", "item5"}, {"item6", "item7"}, true},
        {"Spoon1", "BiryaniMixing", 0.001f, "SpoonSound", false, "Mixing", {"item6"}, {"item5", "item7"}, true},
        {"Spoon2", "BiryaniMixing", 0.003f, "SpoonSound", false, "Mixing", {"item7", "item8", "item9"}, {"item6"}, true},
        {"SpoonSamosa", "SamosaMixing", 0.003f, "SpoonSound", true, "Mixing",
         {"bowl-mix-1", "bowl-mix-4", "bowl-mix-8"}, {"bowl-mix-0", "bowl-mix-9", "item0"}, false},
        {"hand-1", "SamosaDough", 0.002f, "SpoonSound", true, "Mixing",
         {"bowl-0", "bowl-1", "bowl-2", "bowl-3"}, {"bowl-4", "bowl-mix-1"}, false},
        {"rolling-pill", "SamosaDough", 0.0022f, "Stretch", true, "Dough", {}, {"bowl-0", "bowl-mix-1", "item0"}, false},
        {"SpoonKheer", "KherrMixing", 0.001f, "SpoonSound", true, "Mixing", {}, {"bowl-0", "bowl-mix-1", "item0"}, false},
    };
}

class StirRows : public StirScene, public ::testing::WithParamInterface<StirCase> {};

TEST_P(StirRows, MovedFramesFillTheBarDriveTheAnimationAndReplaceTheLooseIngredients) {
    const StirCase& c = GetParam();
    const ClampBox* box = nullptr;
    for (auto& b : clampBoxes())
        if (b.name && c.tool == std::string(b.name)) box = &b;
    ASSERT_NE(box, nullptr);
    Object& o = tool(c.tool, {(box->xFrom + box->xTo) / 2, (box->yFrom + box->yTo) / 2, 0});
    grab(o);
    wiggle(20);

    EXPECT_NEAR(progress(c.owner), 20 * c.step, 1e-5f);
    EXPECT_TRUE(GameManager::Instance().Anim);
    EXPECT_TRUE(animator(c.target).enabled());
    EXPECT_TRUE(shown(c.target));
    EXPECT_TRUE(audio(c.sound).isPlaying());
    EXPECT_EQ(find("Bar").getComponent<UIImage>()->enabled(), c.bar);
    EXPECT_NEAR(find("Bar1").getComponent<UIImage>()->fillAmount, 20 * c.step, 1e-5f);
    for (auto& gone : c.removed) EXPECT_EQ(world.findAny(gone), nullptr) << gone;
    for (auto& kept : c.kept) EXPECT_NE(world.findAny(kept), nullptr) << kept;
    EXPECT_FALSE(o.hasChanged);
    if (std::string(c.tool) == "SpoonKheer") {
        EXPECT_FALSE(shown("Rice1"));
        EXPECT_FALSE(shown("milk-layer"));
    } else {
        EXPECT_TRUE(shown("Rice1"));
    }

    // Held still: the animation holds and the sound rests.
    holdStill(3);
    EXPECT_FALSE(animator(c.target).enabled());
    EXPECT_FALSE(audio(c.sound).isPlaying());
    EXPECT_EQ(audio(c.sound).isPaused(), !c.soundStopsAtRest);

    release();
    EXPECT_FALSE(animator(c.target).enabled());
    EXPECT_FALSE(audio(c.sound).isPlaying());
    EXPECT_EQ(world.faultCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryTool, StirRows, ::testing::ValuesIn(stirCases()),
                         [](const auto& info) {
                             std::string n = info.param.tool;
                             std::erase(n, '-');
                             return n;
                         });

TEST_F(DragTest, TheBiryaniSpoonCountsEveryDragFrameButFillsTheBarOnlyWhenMoved) {
    Object& spoon = tool("Spoon", {-2, 0.5f, 0});
    grab(spoon);
    wiggle(10);
    holdStill(5);
    EXPECT_NEAR(progress("BiryaniMixing"), 15 * 0.001f, 1e-5f);
    EXPECT_NEAR(find("Bar1").getComponent<UIImage>()->fillAmount, 10 * 0.001f, 1e-5f);
}

TEST_F(DragTest, AThousandStirringFramesOfTheBiryaniSpoonFillTheBar) {
    Object& spoon = tool("Spoon", {-2, 0.5f, 0});
    grab(spoon);
    wiggle(999);
    EXPECT_LT(find("Bar1").getComponent<UIImage>()->fillAmount, 1.0f);
    wiggle(2);
    EXPECT_NEAR(progress("BiryaniMixing"), 1.001f, 1e-3f);
    EXPECT_FLOAT_EQ(find("Bar1").getComponent<UIImage>()->fillAmount, 1.0f);
}

TEST_F(DragTest, SpoonsShowTheHeldSpriteWhileDraggedAndTheLaidDownOneAfter) {
    Object& spoon = tool("Spoon2", {-2, 0.5f, 0});
    auto& sprite = *spoon.getComponent<SpriteRenderer>();
    grab(spoon);
    EXPECT_EQ(sprite.sprite.name, "spoon_held");
    wiggle(2);
    release();
    EXPECT_EQ(sprite.sprite.name, "spoon_down");
}

TEST_F(DragTest, TheStirringAnimationAdvancesOnlyOnMovedFrames) {
    Object& spoon = tool("SpoonSamosa", {-2.3f, -0.3f, 0});
    auto& end = *find("Mixing").getComponent<StirEnd>();
    grab(spoon);
    wiggle(20);  // a third of a second of the half-second clip
    holdStill(60);
    EXPECT_EQ(end.calls, 0);
    wiggle(15);
    EXPECT_EQ(end.calls, 1);
}

TEST_F(DragTest, OnceTheAnimationIsOnLaterToolsRemoveNothingAndLeaveTheMassHidden) {
    GameManager::Instance().Anim = true;
    Object& spoon = tool("Spoon", {-2, 0.5f, 0});
    grab(spoon);
    wiggle(5);
    EXPECT_TRUE(animator("Mixing").enabled());
    EXPECT_FALSE(shown("Mixing"));
    frames(1);
    EXPECT_NE(world.findAny("item0"), nullptr);
}

TEST_F(DragTest, TheKneadingHandTurnsTheMassOneDegreePerMovedFrame) {
    GameManager::Instance().Anim = true;
    Object& hand = tool("hand-1", {0, -2, 0});
    Object& mixing = find("Mixing");
    grab(hand);
    wiggle(30);
    EXPECT_EQ(hand.getComponent<Drag>()->A, 30);
    EXPECT_TRUE(hand.getComponent<Animator>()->enabled());
    holdStill(1);  // pauses the turns in flight
    EXPECT_FALSE(hand.getComponent<Animator>()->enabled());
    EXPECT_TRUE(tween::isTweening(mixing));
    EXPECT_FALSE(tween::isTweening(mixing, true));
    float held = mixing.rotation();
    holdStill(30);
    EXPECT_NEAR(mixing.rotation(), held, kTol);
    EXPECT_GT(held, 0);
    EXPECT_LE(held, 30);
}

TEST_F(DragTest, AStirringToolWithoutItsControllerReportsTheFaultAndStillMoves) {
    Object& spoon = tool("Spoon", {-2, 0.5f, 0});
    world.destroy(*world.find("Controller"));
    frames(1);
    std::vector<std::string> faults;
    world.onFault = [&](const std::string& f) { faults.push_back(f); };
    grab(spoon);
    mouse({-1.5f, 0.6f}, true);
    frames(1);
    expectAt(spoon, {-1.5f, 0.6f, 0});
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults[0].find("no BiryaniMixing"), std::string::npos) << faults[0];
}

}  // namespace
