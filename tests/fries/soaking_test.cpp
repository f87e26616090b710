// The soaking scene "10.FryFries": water and salt into the soaking bowl, the arrow at 3.67, the
// bowl of soaked fries that is tapped to drain and comes back, and "next1".
#include "tests/fries/fries_world.hpp"

namespace khana::test {
namespace {

class Soaking : public FriesWorld {
protected:
    Soaking() { open(kSoaking); }
    // The order and the waits matter: the salt's collider comes on only 5 s after the water
    // arrives, so an earlier drag could not pick it up. The second wait lets the salt finish and
    // "next" come in.
    void waterAndSalt() {
        arrive("water-cap", "bowl");
        seconds(5.2);
        arrive("Salt", "bowl");
        seconds(5.2);
    }
    // True when the bowl is turned more than 1 either way from upright; the full tip is 38.78, and
    // the small margin ignores rounding.
    bool tipped() { return std::abs(object("BowlNew").rotation()) > 1; }
};

TEST_F(Soaking, TheWaterPoursForFourSecondsThenReleasesTheSaltAndLeaves) {
    EXPECT_FALSE(colliderOn("Salt"));
    arrive("water-cap", "bowl");
    EXPECT_FALSE(colliderOn("water-cap"));
    // The collider and the Drag go as soon as the water arrives, so the same bottle cannot be
    // dropped on the bowl twice.
    EXPECT_EQ(object("water-cap").getComponent<Drag>(), nullptr);
    // Looking at 4.9 s and again at 5.1 s pins the salt's release to t = 5.
    seconds(4.9);
    EXPECT_FALSE(colliderOn("Salt"));
    EXPECT_NEAR(object("Water").localScale.y, 1, 1e-4f);
    seconds(0.2);  // t = 5
    EXPECT_TRUE(colliderOn("Salt"));
    seconds(1.1);
    EXPECT_NEAR(x("water-cap"), 6, 1e-4f);
}

TEST_F(Soaking, TheSaltBringsNextToItsOwnPlaceAndLeaves) {
    waterAndSalt();
    EXPECT_FALSE(shown("hand"));
    EXPECT_NEAR(x("Salt"), 6, 1e-4f);
    EXPECT_NEAR(x("next"), 3.67f, 1e-4f);
    EXPECT_EQ(world().faultCount(), 0);
}

// Tries the tap at three stages: nothing in, water only, then both in but "next" not yet tapped.
// The bowl must stay upright each time.
TEST_F(Soaking, TheSoakedBowlCannotBeTappedBeforeTheWaterAndSaltAreIn) {
    tap("BowlNew");
    seconds(1);
    EXPECT_FALSE(tipped());
    EXPECT_TRUE(shown("hand1"));

    arrive("water-cap", "bowl");
    seconds(5.2);
    tap("BowlNew");
    seconds(1);
    EXPECT_FALSE(tipped());

    // Water and salt in: still the soaking bowl stands in front of it until "next".
    arrive("Salt", "bowl");
    seconds(5.2);
    tap("BowlNew");
    seconds(1);
    EXPECT_FALSE(tipped());
    EXPECT_GT(x("next1"), 4.8f);
}

TEST_F(Soaking, NextClearsTheBowlAndTheTapTipsTheSoakedFriesAndBringsThemBack) {
    waterAndSalt();
    tap("next");
    frames(10);
    // Tapping "next" destroys the soaking bowl that stood in front of BowlNew, which is what lets
    // the tap below reach it.
    EXPECT_EQ(world().find("bowl"), nullptr);
    EXPECT_EQ(world().find("next"), nullptr);
    for (const char* item : {"Colander", "ColanderFront", "Towel", "BowlNew/Glow"})
        EXPECT_TRUE(world().findByPath(item)->activeInHierarchy()) << item;
    // Kept before the tap, because the bowl must return to this very place after draining.
    Vec3 rest = object("BowlNew").position();
    tap("BowlNew");
    EXPECT_FALSE(shown("hand1"));
    // At about 1 s the bowl is fully tipped and its particles run; after another 3.6 s it is
    // upright at its old place and "next1" has come in.
    seconds(1.1);
    EXPECT_NEAR(x("BowlNew"), 1.07f, 1e-3f);
    EXPECT_NEAR(object("BowlNew").rotation(), 38.78f, 1e-3f);
    EXPECT_TRUE(object("BowlPart").getComponent<ParticleSystem>()->isPlaying());
    seconds(3.6);
    EXPECT_NEAR(object("Mask1").localPosition.x, -3.24f, 1e-3f);
    EXPECT_NEAR(x("BowlNew"), rest.x, 1e-3f);
    EXPECT_NEAR(y("BowlNew"), rest.y, 1e-3f);
    EXPECT_NEAR(object("BowlNew").rotation(), 0, 1e-3f);
    EXPECT_NEAR(x("next1"), 3.9f, 1e-4f);
    // Tapped once: the bowl's button is off.
    tap("BowlNew");
    seconds(0.5);
    EXPECT_FALSE(tipped());
    tap("next1");
    EXPECT_EQ(world().sceneIndex(), kFrying);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Soaking, ASpoonTouchingTheBowlMakesNoClick) {
    Object& spoon = world().createObject("Ladle");
    spoon.tag = "Spoons";
    spoon.addComponent<BoxCollider>().size = {0.5f, 0.5f};
    spoon.addComponent<Rigidbody>().isKinematic = true;
    frames();
    arrive("Ladle", "bowl");
    EXPECT_EQ(clicksPlaying(), 0);
    // The counterpart to the ladle: the same collider and body, but no "Spoons" tag. Its one click
    // shows that such a contact does normally sound, so the silence above is not just a missed
    // contact.
    Object& stone = world().createObject("Pebble");
    stone.addComponent<BoxCollider>().size = {0.5f, 0.5f};
    stone.addComponent<Rigidbody>().isKinematic = true;
    frames();
    arrive("Pebble", "bowl");
    EXPECT_EQ(clicksPlaying(), 1);
}

}  // namespace
}  // namespace khana::test
