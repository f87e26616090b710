/*
 * Plays the dates scene on the headless clock and checks its timeline, scoring, endings and exits.
 * A test opens the scene as a first visit or a later one, then steps frame by frame through
 * until() and playFor(), which note in drops when a date appears and, while catcher is on, move
 * the basket under the lowest one. missTheNextDate() turns catching off and brings on the lost
 * ending. Removed objects are looked for one frame after the event, and times are compared with a
 * slack of a few frames.
 */
#include <cmath>

#include "platform/physics/collider.hpp"
#include "tests/dates/dates_world.hpp"

namespace khana::test {
namespace {

using Harvest = DatesWorld;

// A frame of the headless clock, and a hair: how late a timed step may come.
constexpr double kOneFrame = 1.0 / 60 + 1e-6;

TEST_F(Harvest, TheFirstVisitPlaysTheWindTheTreesAndThePictureThenStartsAndRemembersIt) {
    open(true);
    frames();
    EXPECT_EQ(pref("Scene"), 1);
    EXPECT_TRUE(sound("Wind").isPlaying());
    EXPECT_TRUE(active("Trees"));
    EXPECT_FALSE(active("Intro"));
    EXPECT_FALSE(active("Basket"));
    EXPECT_FALSE(active("Countdown"));
    // The picture fades in from 3 s while still hidden, and shows at 5 s.
    playFor(4.9 - world().time());
    // The renderer's alpha is read while the object is still inactive, so the fade has to run
    // without the picture being shown.
    EXPECT_FALSE(active("Intro"));
    EXPECT_GT(object("Intro").getComponent<SpriteRenderer>()->alpha(), 0.9f);
    ASSERT_TRUE(until([&] { return active("Intro"); }, 0.2));
    EXPECT_NEAR(world().time(), 5, kOneFrame);
    EXPECT_TRUE(active("Trees"));
    // At 6 s the trees go, the wind rests, the play begins on the calm background.
    ASSERT_TRUE(until([&] { return active("Basket"); }, 1.1));
    EXPECT_NEAR(world().time(), 6, 2 * kOneFrame);
    frames();
    EXPECT_EQ(count("Trees"), 0);
    EXPECT_TRUE(sound("Wind").isPaused());
    EXPECT_EQ(spriteOf("bg"), "dates_bg");
    EXPECT_TRUE(active("Countdown"));
    ASSERT_TRUE(until([&] { return !drops.empty(); }, 3));
    // The play began at 6 s and the first date takes another 2.5 s, the same delay as after a
    // direct start.
    EXPECT_NEAR(drops[0], 8.5, 3 * kOneFrame);
    EXPECT_FALSE(active("Intro")) << "no ghost of the picture over the first dates";
    playFor(9.1 - world().time());
    EXPECT_LT(object("Intro").getComponent<SpriteRenderer>()->alpha(), 0.01f);

    // The same data folder on a later start: straight into the play, nothing of the intro.
    restart();
    // Calls start() and not open(false), which would write the Scene preference itself; what
    // counts here is the value the first visit left behind.
    start(kDates);
    frames(2);
    EXPECT_EQ(count("Trees"), 0);
    EXPECT_FALSE(sound("Wind").isPlaying());
    EXPECT_FALSE(active("Intro"));
    EXPECT_EQ(spriteOf("bg"), "dates_bg") << "the breeze blew with the trees, in the intro";
    EXPECT_EQ(count("Breeze"), 0);
    EXPECT_TRUE(active("Basket"));
    EXPECT_TRUE(active("Countdown"));
    EXPECT_EQ(pref("Scene"), 1);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Harvest, ADirectStartDropsTheFirstDateAfterTwoAndAHalfSecondsThenOneEveryHalfSecond) {
    open(false);
    frames();
    EXPECT_TRUE(active("Basket"));
    EXPECT_TRUE(active("Countdown"));
    // The fourth date is due at 2.5 + 3 × 0.5 = 4.0 s, so 4.1 s takes in four drops. Caught dates
    // stay in drops, so catching does not disturb the count.
    playFor(4.1);
    ASSERT_GE(drops.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(drops[i], 2.5 + 0.5 * static_cast<double>(i), 2 * kOneFrame) << i;
    // The template never falls.
    EXPECT_FALSE(object("FallingDate").activeSelf());
    EXPECT_FLOAT_EQ(object("FallingDate").position().y, 4);
}

TEST_F(Harvest, DatesFallUnderGravityFromRandomPlacesAtTheTopTheSameForTheSameSeed) {
    open(false);
    ASSERT_TRUE(until([&] { return !falling().empty(); }, 3));
    Object& date = *falling().front();
    EXPECT_EQ(date.parent(), &object("DatesObj"));
    EXPECT_NEAR(date.position().y, 4, 0.01);
    EXPECT_EQ(date.rotation(), 0);
    // Timed from the frame the date was first seen in. After half a second free fall has taken it
    // about 9.81 × 0.25 / 2 = 1.23 down, to a height near 2.77.
    double from = world().time();
    playFor(0.5);
    double t = world().time() - from;
    EXPECT_NEAR(date.position().y, 4 - 9.81 * t * t / 2, 0.08);

    std::vector<float> xs;
    playFor(2);
    for (Object* d : falling()) xs.push_back(d->position().x);
    ASSERT_GE(xs.size(), 2u);
    for (float x : xs) {
        EXPECT_GE(x, -3);
        EXPECT_LE(x, 3);
    }
    EXPECT_NE(xs[0], xs[1]);
    // A new start with the same seed plays the same dates at the same moments.
    double at = world().time();
    // The list holds the dates still in the air, so it matches only if the same ones were caught
    // before. fresh() turns catching on again, as in the first run, and the new world is played up
    // to the same game time.
    fresh();
    start(kDates);
    ASSERT_TRUE(until([&] { return world().time() >= at - 1e-9; }, at + 1));
    std::vector<float> again;
    for (Object* d : falling()) again.push_back(d->position().x);
    EXPECT_EQ(again, xs);
}

TEST_F(Harvest, ACatchCountsPlaysTheHitAndShowsOneMoreDateInTheBasket) {
    open(false);
    ASSERT_TRUE(until([&] { return basketCol().A == 1; }, 5));
    EXPECT_EQ(text("DatesCount"), "Dates =1");
    EXPECT_EQ(datesShownInBasket(), 1);
    EXPECT_TRUE(sound("HitSound").isPlaying());
    // The catch is counted in the frame it happens; the count of clones is taken one frame later.
    frames();
    // The caught one is gone; the others are still in the air.
    EXPECT_EQ(count("FallingDate(Clone)"), static_cast<int>(drops.size()) - 1);
    // Twenty catches: a date already shown may come again, the count goes on.
    ASSERT_TRUE(until([&] { return basketCol().A == 20; }, 15));
    EXPECT_EQ(text("DatesCount"), "Dates =20");
    EXPECT_LE(datesShownInBasket(), 14);
    EXPECT_GE(datesShownInBasket(), 8);
    EXPECT_FALSE(ended());
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Harvest, ADateOutOfPlayNeitherCountsNorEndsTheGameWhenItTouchesInTheSameStep) {
    open(false);
    // With catching on, the basket would be moved under the date and could take it before the
    // handlers are called by hand.
    catcher = false;
    ASSERT_TRUE(until([&] { return !falling().empty(); }, 3));
    Object& date = *falling().front();
    Collider& box = *date.getComponent<Collider>();
    // Takes the date out of play, then calls both collision handlers with its collider, with no
    // frame in between. That stands for one physics step reporting contacts with the ground and
    // the basket after the date was already dealt with: neither may act on it.
    DatesScene::removeDate(date);
    object("Ground").getComponent<DatesDestroy>()->onCollisionEnter(box);
    basketCol().onCollisionEnter(box);
    EXPECT_FALSE(ended());
    EXPECT_FALSE(game().StopDates);
    EXPECT_EQ(basketCol().A, 0);
    EXPECT_FALSE(sound("Fall").isPlaying());
}

TEST_F(Harvest, TheFirstMissedDateEndsTheGameAtOnceAndTheDatesInTheAirVanish) {
    open(false);
    missTheNextDate();
    EXPECT_TRUE(game().StopDates);
    EXPECT_TRUE(sound("Fall").isPlaying());
    // The first date appears at 2.5 s, which leaves 1.3 s for its fall. In that time free fall
    // covers 9.81 × 1.69 / 2, about 8.3 units.
    EXPECT_LT(world().time(), 2.5 + 1.3);
    frames();
    EXPECT_EQ(count("DatesObj"), 0);
    EXPECT_EQ(count("FallingDate(Clone)"), 0);
    EXPECT_EQ(object("Basket").getComponent<Drag>(), nullptr);
    EXPECT_EQ(object("Basket").getComponent<Collider>(), nullptr);
    EXPECT_EQ(text("DatesCount"), "Dates =0");
    // playFor() notes new dates through step(), so an unchanged size after 3 s, time for six more
    // drops, means that none appeared.
    std::size_t dropped = drops.size();
    playFor(3);
    EXPECT_EQ(drops.size(), dropped);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Harvest, AfterTheEndTheBasketCannotBeDraggedAndCatchesNothing) {
    open(false);
    missTheNextDate();
    frames();
    Object& basket = object("Basket");
    Vec3 was = basket.position();
    auto& in = *world().system<InputSystem>();
    Camera& cam = *Camera::main(world());
    // Presses on the basket, moves to the other side with the button held, then lets go. The
    // target lies across the middle so that a working drag would show: from 3.77 it would pull the
    // basket to -2.
    in.setMouse(cam.worldToScreen({was.x, was.y + 0.5f}), true);
    frames();
    in.setMouse(cam.worldToScreen({was.x > 0 ? -2.0f : 2.0f, was.y + 0.5f}), true);
    frames(5);
    in.setMouse(cam.worldToScreen({was.x > 0 ? -2.0f : 2.0f, was.y + 0.5f}), false);
    frames();
    EXPECT_FLOAT_EQ(basket.position().x, was.x);
    // A date let fall right over the basket goes through it to the ground.
    Object& date = world().clone(object("FallingDate"));
    date.setPosition({was.x, 0, 0});
    date.setActive(true);
    // The Ref turns false once the object is gone, so the loop can test it; the plain reference
    // must not be used after that.
    Ref<Object> let = date.ref();
    ASSERT_TRUE(until([&] { return !let; }, 2)) << "the date never reached the ground";
    EXPECT_EQ(basketCol().A, 0);
    EXPECT_EQ(datesShownInBasket(), 0);
    EXPECT_TRUE(ended());
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Harvest, TheCountdownShowsSixtyAfterOneSecondAndEndsTheGameAsItShowsZero) {
    open(false);
    EXPECT_EQ(text("TimeText"), "Time = 60");
    ASSERT_TRUE(until([&] { return world().time() >= 1; }, 2));
    EXPECT_EQ(text("TimeText"), "Time = 60");
    // From the first second on, the text shows 61 less the whole seconds played: 61 - 30 = 31 at
    // 30.5 s, 61 - 60 = 1 at 60.95 s, and 0 at 61 s.
    playFor(30.5 - world().time());
    EXPECT_EQ(text("TimeText"), "Time = 31");
    playFor(60.95 - world().time());
    EXPECT_FALSE(ended());
    EXPECT_EQ(text("TimeText"), "Time = 1");
    ASSERT_TRUE(until([&] { return ended(); }, 0.2));
    EXPECT_NEAR(world().time(), 61, 2 * kOneFrame);
    EXPECT_EQ(text("TimeText"), "Time = 0");
    EXPECT_TRUE(game().StopDates);
    // The sound belongs to a missed date; running out of time ends the game without it.
    EXPECT_FALSE(sound("Fall").isPlaying());
    // One date every half second from 2.5 s; every one was caught but those still in the air.
    EXPECT_GE(drops.size(), 117u);
    // The 118th date is due at 2.5 + 117 × 0.5 = 61 s, the very moment the game ends, so it may or
    // may not appear.
    EXPECT_LE(drops.size(), 118u);
    EXPECT_LE(drops.size() - static_cast<std::size_t>(basketCol().A), 3u);
    frames();
    EXPECT_EQ(count("DatesObj"), 0);
    EXPECT_EQ(object("Basket").getComponent<Drag>(), nullptr);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Harvest, TheCountdownRunningOutAfterAMissedDateChangesNothingAndReportsNoFault) {
    open(false);
    missTheNextDate();
    int caught = basketCol().A;
    std::string shown = text("DatesCount");
    // The countdown keeps running after the loss and reaches zero at 61 s; one more second gives a
    // second ending time to show itself.
    playFor(62 - world().time());
    EXPECT_EQ(text("TimeText"), "Time = 0");
    EXPECT_TRUE(ended());
    EXPECT_EQ(basketCol().A, caught);
    EXPECT_EQ(text("DatesCount"), shown);
    EXPECT_TRUE(object("Basket").activeSelf());
    EXPECT_EQ(object("Basket").getComponent<Collider>(), nullptr);
    EXPECT_EQ(world().faultCount(), 0);
    EXPECT_EQ(logged("DatesScene"), 0);
}

TEST_F(Harvest, TheEndButtonsLeadToTheMenuAnotherRoundWithoutTheIntroOrTheResults) {
    struct Case {
        const char* button;
        int scene;
    };
    for (const Case& c : {Case{"Menu", 0}, Case{"PlayAgain", kDates}, Case{"Results", 19}}) {
        SCOPED_TRACE(c.button);
        fresh();
        open(false);
        missTheNextDate();
        tap(c.button);
        EXPECT_EQ(world().sceneIndex(), c.scene);
        // PlayAgain leads to the scene index it started from, so the index alone proves nothing;
        // the missing end buttons show that a new round began.
        if (c.scene == kDates) {
            EXPECT_FALSE(ended());
            EXPECT_EQ(count("Trees"), 0);
            EXPECT_TRUE(active("Basket"));
        }
    }
    // Another round starts at once: the first date 2.5 s after the reload.
    fresh();
    open(false);
    missTheNextDate();
    game().Btns(2);
    frames();
    // The delay is measured from the reload, not from zero. drops and seen still hold the lost
    // round's dates and are emptied, or drops[0] would be an old one.
    double reloaded = world().time();
    drops.clear();
    seen.clear();
    catcher = true;
    ASSERT_TRUE(until([&] { return !drops.empty(); }, 3));
    EXPECT_NEAR(drops[0] - reloaded, 2.5, 2 * kOneFrame);
    // The argument 4 must lead to no other scene and raise no fault.
    game().Btns(4);
    frames();
    EXPECT_EQ(world().sceneIndex(), kDates);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Harvest, TheBackKeyLeavesForTheSelectionDuringTheIntroAndDuringThePlay) {
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "intro" : "play");
        fresh();
        open(first);
        // One second is well inside the intro, which lasts until 6 s; at four seconds of play
        // dates have been falling since 2.5 s.
        playFor(first ? 1 : 4);
        pressBackKey();
        EXPECT_EQ(world().sceneIndex(), 1);
    }
}

}  // namespace
}  // namespace khana::test
