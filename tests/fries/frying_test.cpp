// The frying scene: oil, the bowl of fries, the bar that fills by itself, the skimmer and the plate.
#include "recipes/fries/FriesBowl.hpp"
#include "platform/ui/ui_image.hpp"
#include "tests/fries/fries_world.hpp"

namespace khana::test {
namespace {

class Frying : public FriesWorld {
protected:
    Frying() { open(kFrying); }
    FrieFry& controller() { return *object("Controller").getComponent<FrieFry>(); }
    float fill() { return object("Bar1").getComponent<UIImage>()->fillAmount; }
    // The bowl of fries slides in only after the oil has poured and is in place by 4.6 s, so the
    // wait has to come before the second drag.
    void oilThenFries() {
        arrive("oil-bottle", "pan");
        seconds(4.7);
        arrive("BowlNew", "pan");
    }
};

TEST_F(Frying, OnlyTheOilCanBeDraggedAtTheStartAndItBringsTheBowlOfFries) {
    EXPECT_TRUE(colliderOn("oil-bottle"));
    EXPECT_GT(x("BowlNew"), 4.8f);
    EXPECT_GT(x("spoon-fries"), 4.8f);
    arrive("oil-bottle", "pan");
    EXPECT_EQ(sprite("oil-bottle").sprite.name, "oil_pouring");
    seconds(4.6);
    EXPECT_NEAR(object("OilLayer").localScale.x, 1, 1e-4f);
    EXPECT_NEAR(x("BowlNew"), 2.24f, 1e-4f);
    seconds(0.5);
    EXPECT_NEAR(x("oil-bottle"), 8, 1e-4f);
}

// Each step adds 0.003. The bar is full at 1 / 0.003 = 333.3, hence at step 334, while BarNumber
// runs on to 350 * 0.003 = 1.05 and the shown fill stays at 1.
TEST_F(Frying, TheBarFillsByItselfIn350StepsAndIsFullAfter334) {
    oilThenFries();
    EXPECT_TRUE(playing("stove"));
    seconds(2.45);
    EXPECT_TRUE(shown("Flayer"));
    EXPECT_FALSE(object("Bar").getComponent<UIImage>()->enabled());
    // One step a frame (each waits 0.01 s, less than a frame), the first at once.
    int frame = 0, fullAt = 0;
    while (!object("Bar").getComponent<UIImage>()->enabled()) frames();
    // The bar appears with its first step already made, so the loop below counts from the second
    // step and the total is frame + 1.
    float first = controller().BarNumber;
    EXPECT_NEAR(first, 0.003f, 1e-6f);
    // The margin of 1e-4 absorbs the rounding of 350 float additions. It is far less than a step,
    // so the loop still runs through step 349 (1.047) and ends at 350.
    while (controller().BarNumber < 350 * 0.003f - 1e-4f) {
        frames();
        ++frame;
        if (!fullAt && fill() >= 1) fullAt = frame + 1;
    }
    EXPECT_EQ(frame + 1, 350);  // steps, one a frame: 350 / 60 s = 5.83 s
    EXPECT_EQ(fullAt, 334);
    EXPECT_FLOAT_EQ(fill(), 1);
    EXPECT_EQ(object("Flayer").getComponent<SpriteRenderer>()->sprite.name, "fries_in_oil_raw");
    seconds(1.1);
    EXPECT_FALSE(active("Canvas"));
    EXPECT_EQ(object("Flayer").getComponent<SpriteRenderer>()->sprite.name, "fries_in_oil_fried");
    EXPECT_TRUE(colliderOn("Flayer"));
    seconds(0.6);
    EXPECT_NEAR(x("spoon-fries"), 3.01f, 1e-4f);
    EXPECT_EQ(world().faultCount(), 0);  // the bowl has no animator to remove, and that is no fault
}

TEST_F(Frying, AFriedPanTakesNoMoreContacts) {
    oilThenFries();
    // Covers the wait for the bar, its 5.83 s and the change to fried fries. By then the pan has
    // dropped its FriesBowl, the component this test expects to be gone.
    seconds(10);
    EXPECT_EQ(object("pan").getComponent<FriesBowl>(), nullptr);
    // Silences the clicks that the oil and the bowl may have left playing, so that the count at
    // the end can come only from the stranger.
    for (const char* c : tovrel_namespace::tovrel::clickNames()) object(c).getComponent<AudioSource>()->stop();
    Object& stranger = world().createObject("Teapot");
    stranger.addComponent<BoxCollider>().size = {0.5f, 0.5f};
    stranger.addComponent<Rigidbody>().isKinematic = true;
    frames();
    stranger.setPosition(object("pan").position() + Vec3{0, 1.0f, 0});  // over the pan, above the fries
    frames(2);
    EXPECT_EQ(clicksPlaying(), 0);
}

TEST_F(Frying, TheSkimmerLiftsTheFriesOntoThePlateAndBringsNext) {
    oilThenFries();
    seconds(10);
    // Touching the fries with the skimmer does the whole exchange at once: the stove falls silent,
    // the pan's fries go together with their collider, and Fries1 shows in their place.
    dragTo("spoon-fries", object("Flayer").position().xy());
    EXPECT_FALSE(playing("stove"));
    EXPECT_TRUE(playing("Dip"));
    EXPECT_FALSE(shown("Flayer"));
    EXPECT_FALSE(colliderOn("Flayer"));
    EXPECT_TRUE(shown("Fries1"));
    seconds(1.6);
    EXPECT_NEAR(x("Plate"), 2.55f, 1e-4f);
    seconds(1.5);
    // The skimmer is destroyed once the fries are on the plate, so Fries2 has to be what shows
    // them from here on.
    EXPECT_EQ(world().find("spoon-fries"), nullptr);
    EXPECT_TRUE(shown("Fries2"));
    seconds(1.1);
    EXPECT_NEAR(x("next"), 3.9f, 1e-4f);
    tap("next");
    EXPECT_EQ(world().sceneIndex(), 19);
    EXPECT_EQ(world().faultCount(), 0);
}

}  // namespace
}  // namespace khana::test
