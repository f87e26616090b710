/*
 * Plays the kheer cooking scene stage by stage: the water over the rice, the milk and the four
 * containers into the pot, the stirring, the plating and the arrow to the decorating scene. Every
 * test opens the scene afresh and gets to its stage with the KheerWorld helpers, where
 * pourEverything builds on toThePot. Some tests skip work by calling StopKheer on the stirred
 * kheer or by setting an arrow in place. Waits run on the world's own time, and each test ends by
 * checking that the world counted no fault.
 */
#include "platform/render/particle_system.hpp"
#include "toolkit/StirringState.hpp"
#include "platform/ui/ui_image.hpp"
#include "shell/GameManager.hpp"
#include "shell/LoadingScene.hpp"
#include "tests/kheer/kheer_world.hpp"

namespace khana::test {
namespace {

class KheerCooking : public KheerWorld {};

TEST_F(KheerCooking, TheWaterOverTheSoakingRiceSlidesTheFirstArrowIn) {
    open(kCooking);
    ASSERT_TRUE(shown("hand"));
    arrive("water-cap", "bowl");
    EXPECT_FALSE(shown("hand"));
    EXPECT_FALSE(colliderOn("water-cap"));
    // A container that has been taken loses its Drag and its collider, so it cannot be picked up
    // or poured again. Other tests here read a remaining Drag as "not taken".
    EXPECT_EQ(object("water-cap").getComponent<Drag>(), nullptr);
    EXPECT_NE(object("water-cap").getComponent<Animator>(), nullptr) << "the water keeps its animator";
    EXPECT_EQ(clicksPlaying(), 1);
    // Just short of the four seconds; the arrow's resting place is 3.67, so above 4.8 it has not
    // arrived. The next wait brings the total to 5.1 seconds.
    seconds(3.9);
    EXPECT_GT(object("next").position().x, 4.8f) << "the arrow comes with the praise, four seconds in";
    seconds(1.2);
    EXPECT_NEAR(object("Waterlayer").localScale.x, 1, 1e-4f);
    EXPECT_NEAR(object("Mask").localPosition.y, -1.89f, 1e-4f);
    EXPECT_NEAR(object("next").position().x, 3.67f, 1e-4f);
    EXPECT_FALSE(active("pot"));
    EXPECT_FALSE(active("MilkJug"));
    EXPECT_EQ(world().faultCount(), 0);
}

// The arrow's button goes off with the press, so a second tap (or a finger still on it)
// cannot run the step again; the arrow itself is gone a tenth of a second later.
TEST_F(KheerCooking, TheFirstArrowWorksOnce) {
    open(kCooking);
    arrive("water-cap", "bowl");
    ASSERT_TRUE(within(8, [&] { return std::abs(object("next").position().x - 3.67f) < 1e-4f; }));
    // The place is kept because the object is destroyed below, and the later taps still have to
    // land where it stood.
    Vec2 arrow = object("next").position().xy();
    mouse(arrow, true);
    frames();
    mouse(arrow, false);
    ASSERT_TRUE(within(0.3, [&] { return !object("next").getComponent<ActionButton>()->enabled(); }));
    EXPECT_TRUE(active("pot"));
    EXPECT_TRUE(active("MilkJug"));
    EXPECT_TRUE(colliderOn("MilkJug"));
    // Tapped again at once, before it is gone.
    mouse(arrow, true);
    frames();
    mouse(arrow, false);
    seconds(0.1);
    EXPECT_EQ(world().find("next"), nullptr);
    EXPECT_EQ(world().find("bowl"), nullptr);
    // A tap on the empty place, after both the arrow and the bowl are gone, must leave the pot
    // stage as it is.
    mouse(arrow, true);
    frames();
    mouse(arrow, false);
    frames(20);
    EXPECT_TRUE(active("pot"));
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(KheerCooking, TheMilkBringsTheFourContainersInHalfASecondApartAfterTheJugLeaves) {
    open(kCooking);
    toThePot();
    arrive("MilkJug", "pot");
    EXPECT_NE(object("MilkJug").getComponent<Animator>(), nullptr);
    // The jug gets a second to settle first, so that the tween waited for next is its leaving; the
    // moment that tween is seen becomes time zero for the containers.
    seconds(1);
    // The jug is in and tilted; it rests there until it leaves.
    ASSERT_TRUE(within(4, [&] { return tween::isTweening(object("MilkJug")); }));
    double left = world().time();
    std::vector<Object*> items;
    for (const char* n : {"rice-bowl", "CardimomBowl", "AlmondBowl", "Salt"}) items.push_back(&object(n));
    // -1 means "not seen moving yet"; only the first frame in which a container tweens is
    // recorded.
    std::vector<double> started(4, -1);
    // The last container starts at 2.5 seconds, so 3.5 leaves it a second to reach its place
    // before the positions are compared.
    while (world().time() < left + 3.5) {
        frames();
        for (std::size_t i = 0; i < 4; ++i)
            if (started[i] < 0 && tween::isTweening(*items[i])) started[i] = world().time() - left;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        // Expected starts are 1.0, 1.5, 2.0 and 2.5 seconds. A start is noticed only when a frame
        // has passed, so a frame and a half, 0.025 seconds, is allowed either way.
        EXPECT_NEAR(started[i], 1.0 + 0.5 * static_cast<double>(i), 1.5 * kFrame) << items[i]->name;
        EXPECT_NEAR(items[i]->position().x, potCol().PSTS[i].x, 1e-4f) << items[i]->name;
        EXPECT_NEAR(items[i]->position().y, potCol().PSTS[i].y, 1e-4f) << items[i]->name;
    }
    EXPECT_NEAR(object("milk-layer").localScale.x, 1, 1e-4f);
    EXPECT_GT(object("MilkJug").position().x, 7.9f);
    EXPECT_EQ(world().faultCount(), 0);
}

// After the milk, one container at a time is live: a container put over the pot before
// its turn is not taken and nothing pours.
TEST_F(KheerCooking, TheLateContainersAreLiveOneAtATime) {
    open(kCooking);
    toThePot();
    arrive("MilkJug", "pot");
    const std::vector<std::string> order{"rice-bowl", "CardimomBowl", "AlmondBowl", "Salt"};
    for (std::size_t turn = 0; turn < order.size(); ++turn) {
        const std::string& now = order[turn];
        // Live means both that the collider is on and that the slide in is over; checking the
        // collider alone could put the container over the pot while its tween still runs.
        ASSERT_TRUE(within(12, [&] { return colliderOn(now) && !tween::isTweening(object(now)); })) << now;
        // Each turn tries all the containers still to come: three with the rice, then two, one and
        // none.
        for (std::size_t later = turn + 1; later < order.size(); ++later) {
            const std::string& waiting = order[later];
            EXPECT_FALSE(colliderOn(waiting)) << waiting << " is live in the turn of " << now;
            Vec3 place = object(waiting).position();
            arrive(waiting, "pot");
            // Time for a wrong pour to begin and show itself before the Drag is looked at.
            seconds(1.5);
            EXPECT_NE(object(waiting).getComponent<Drag>(), nullptr) << waiting << " was taken in the turn of " << now;
            // Put back, so that it does not already lie over the pot when its own collider comes
            // on.
            object(waiting).setPosition(place);
        }
        arrive(now, "pot");
        EXPECT_FALSE(colliderOn(now));
        EXPECT_EQ(object(now).getComponent<Drag>(), nullptr);
    }
    // The spoon coming to rest at 2.89 marks the end of the last pour, so the layers can be
    // checked after it.
    ASSERT_TRUE(within(8, [&] { return std::abs(object("SpoonKheer").position().x - 2.89f) < 1e-4f; }));
    EXPECT_NEAR(object("Rice1").localScale.x, 1, 1e-4f);
    EXPECT_LT(object("Mask5").localPosition.x, -2.35f);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(KheerCooking, AnObjectTaggedSpoonsEntersThePotWithoutClickOrBurst) {
    open(kCooking);
    toThePot();
    frames(10);
    // The place of the burst is noted beforehand: an ordinary arrival would bring the burst to the
    // pot, so an unchanged x shows that none was set off.
    Vec3 burstAt = object("Hit_03").position();
    arrive("SpoonKheer", "pot");
    EXPECT_EQ(clicksPlaying(), 0);
    EXPECT_FALSE(object("Hit_03").getComponent<ParticleSystem>()->isPlaying());
    EXPECT_FLOAT_EQ(object("Hit_03").position().x, burstAt.x);
    EXPECT_NE(object("SpoonKheer").getComponent<Drag>(), nullptr);
    EXPECT_EQ(world().faultCount(), 0);
}

// A stirring dish cooked before in the same run (biryani) leaves GameManager.Anim set; the
// kheer's first stroke must still switch the stirred kheer on.
TEST_F(KheerCooking, TheStirredKheerShowsEvenAfterAnotherStirringDish) {
    // Set before the scene opens, because the state outlives a change of scene; opening must clear
    // it, or the first stroke would find it already true.
    StirringState::of(world()).Anim = true;
    open(kCooking);
    EXPECT_FALSE(StirringState::of(world()).Anim);
    pourEverything();
    ASSERT_FALSE(shown("Mixing"));
    stir(60);
    EXPECT_TRUE(StirringState::of(world()).Anim);
    EXPECT_TRUE(shown("Mixing"));
    EXPECT_FALSE(shown("Rice1"));
    EXPECT_FALSE(shown("milk-layer"));
    EXPECT_TRUE(object("Mixing").getComponent<Animator>()->enabled());
    EXPECT_TRUE(playing("SpoonSound"));
    EXPECT_TRUE(object("Bar").getComponent<UIImage>()->enabled());
    // Sixty moves at 0.001 each give 0.06 at most; the lower bound of 0.04 leaves room for moves
    // that do not count. The bar's fill must equal this number.
    float progress = controller().BarNumber;
    EXPECT_GT(progress, 0.04f);
    EXPECT_LE(progress, 0.06f + 1e-4f) << "at most 0.001 for each of the 60 moves";
    EXPECT_NEAR(object("Bar1").getComponent<UIImage>()->fillAmount, progress, 1e-5f);
    letGo();
    EXPECT_FALSE(object("Mixing").getComponent<Animator>()->enabled());
    EXPECT_FALSE(playing("SpoonSound"));
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(KheerCooking, TheSpoonStaysInItsBoxOverThePot) {
    open(kCooking);
    pourEverything();
    Object& spoon = object("SpoonKheer");
    Vec2 at = spoon.position().xy();
    mouse(at, true);
    frames();
    // The first point lies past the left and top edges, the second past the right and bottom, the
    // third inside the box. The box runs from -2.49 to -1.42 across and from 0.22 to 1.08 up.
    for (Vec2 far : {Vec2{-4.5f, 2.5f}, Vec2{3, -2.5f}, Vec2{-1.9f, 0.6f}}) {
        mouse(far, true);
        frames(20);
        EXPECT_GE(spoon.position().x, -2.49f - 1e-4f);
        EXPECT_LE(spoon.position().x, -1.42f + 1e-4f);
        EXPECT_GE(spoon.position().y, 0.22f - 1e-4f);
        EXPECT_LE(spoon.position().y, 1.08f + 1e-4f);
    }
    letGo();
    EXPECT_NEAR(spoon.position().x, at.x, 1e-4f) << "let go, it goes back";
    EXPECT_EQ(world().faultCount(), 0);
}

// The end of the stirring takes the bar's canvas away, but never the arrow to come or the
// loading overlay: a child must always be able to leave.
TEST_F(KheerCooking, TheEndOfTheStirringBringsTheNewSpoonAndKeepsTheWayOut) {
    open(kCooking);
    toThePot();
    // The stirring itself is skipped: the flag and the running animator are set by hand as they
    // stand in the middle of it, then StopKheer is called by name and must report exactly one
    // call.
    StirringState::of(world()).Anim = true;
    object("Mixing").getComponent<Animator>()->setEnabled(true);
    ASSERT_EQ(callOperation(object("Mixing"), "StopKheer").called, 1);
    frames();
    EXPECT_EQ(world().find("Canvas"), nullptr);
    EXPECT_EQ(world().find("SpoonKheer"), nullptr);
    EXPECT_NE(world().findAny("next1"), nullptr);
    EXPECT_NE(world().findAny("Loading"), nullptr);
    EXPECT_TRUE(colliderOn("Mixing"));
    EXPECT_FALSE(colliderOn("pot")) << "the stirred kheer takes over from the pot";
    EXPECT_FALSE(object("Mixing").getComponent<Animator>()->enabled());
    // 0.9 seconds falls within the one-second wait, and 1.6 in all covers the wait and the slide.
    seconds(0.9);
    EXPECT_NEAR(object("SpoonNew").position().x, 7.5f, 1e-4f) << "it waits a second";
    seconds(0.7);
    EXPECT_NEAR(object("SpoonNew").position().x, 2.79f, 1e-4f);
    EXPECT_NEAR(object("SpoonNew").position().y, -1.5f, 1e-4f);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(KheerCooking, TheNewSpoonPlatesTheKheerAndBringsTheSecondArrow) {
    open(kCooking);
    toThePot();
    ASSERT_EQ(callOperation(object("Mixing"), "StopKheer").called, 1);
    seconds(1.6);
    // Counted before the arrival and compared as a difference, so a click still sounding from an
    // earlier step does not matter.
    int clicks = clicksPlaying();
    arrive("SpoonNew", "Mixing");
    EXPECT_EQ(clicksPlaying(), clicks + 1) << "one click, from the stirred kheer alone";
    EXPECT_FALSE(colliderOn("SpoonNew"));
    // The steps below are checked at 1.6, 2.6, 3.6, 4.2, 6.1, 7.1 and 8.1 seconds after the
    // arrival: spoon filled, plate in, spoon over the plate, praise, kheer served, spoon gone,
    // arrow in. Changing one wait shifts all the later ones.
    seconds(1.6);
    EXPECT_TRUE(shown("Spoonful"));
    EXPECT_NEAR(object("SpoonNew").rotation(), 28.6f, 1e-3f);
    seconds(1);
    EXPECT_NEAR(object("KheerPlate").position().x, 2.44f, 1e-4f);
    seconds(1);
    EXPECT_NEAR(object("SpoonNew").position().x, 3.11f, 1e-4f);
    EXPECT_NEAR(object("SpoonNew").position().y, -0.21f, 1e-4f);
    // The kheer on the plate is still shrunk to nothing here; it grows to full size while the
    // spoonful shrinks away.
    EXPECT_LT(object("KHEER").localScale.x, 0.01f);
    seconds(0.6);
    EXPECT_TRUE(playing("Great job"));
    seconds(1.9);
    EXPECT_NEAR(object("KHEER").localScale.x, 1, 1e-4f);
    EXPECT_NEAR(object("Spoonful").localScale.x, 0, 1e-4f);
    seconds(1);
    EXPECT_EQ(world().find("SpoonNew"), nullptr);
    seconds(1);
    EXPECT_NEAR(object("next1").position().x, 3.9f, 1e-4f);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(KheerCooking, TheSecondArrowLeavesThroughTheOverlayForDecorating) {
    open(kCooking);
    // Zeroed first, so that the 3 below can only come from the tap.
    GameManager::of(world()).SceneNumber = 0;
    // Placed where the plating leaves it, which saves playing the whole scene.
    object("next1").setPosition({3.9f, -2.05f, 0});
    frames();
    tap("next1");
    EXPECT_EQ(GameManager::of(world()).SceneNumber, 3);
    EXPECT_TRUE(active("Loading"));
    EXPECT_FALSE(active("next1"));
    ASSERT_TRUE(within(5, [&] { return world().sceneName() == "12.KheerDecorating"; }));
    EXPECT_EQ(world().sceneIndex(), kDecorating);
    EXPECT_EQ(world().faultCount(), 0);
}

}  // namespace
}  // namespace khana::test
