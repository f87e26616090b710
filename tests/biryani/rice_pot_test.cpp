#include "platform/ui/ui_image.hpp"
#include "tests/biryani/biryani_world.hpp"
#include "toolkit/ActionButton.hpp"

namespace khana::test {
namespace {

class RicePot : public BiryaniWorld {
protected:
    RiceMixing& rice() { return *world().findComponent<RiceMixing>(); }

    // Frames until the condition holds, at most `s` seconds; counts the frames in which the
    // rice progress grew.
    bool until(const std::function<bool()>& done, double s = 10) {
        double end = world().time() + s;
        while (world().time() < end) {
            float before = rice().BarNumber;
            frames();
            increments += rice().BarNumber > before;
            if (done()) return true;
        }
        return false;
    }
    bool at(const std::string& name, float x) { return std::abs(object(name).position().x - x) < 1e-3f; }
    bool shown(const std::string& name) { return object(name).getComponent<SpriteRenderer>()->enabled(); }
    bool buttonOn(const std::string& name) { return object(name).getComponent<ActionButton>()->enabled(); }

    // Water, rice and the first lid, up to the lid waiting as a button.
    void cookUnderFirstLid() {
        arrive("water-cap");
        ASSERT_TRUE(until([&] { return at("rice-bowl", 3.12f); }));
        arrive("rice-bowl");
        ASSERT_TRUE(until([&] { return at("pot-cap", 2.44f); }));
        arrive("pot-cap");
        ASSERT_TRUE(until([&] { return shown("hand1"); }));
    }

    int increments = 0;
};

TEST_F(RicePot, FiveStepsFillTheBarIn500Increments) {
    open(kRice);
    cookUnderFirstLid();
    EXPECT_EQ(increments, 300);
    tap("pot-cap");
    ASSERT_TRUE(until([&] { return colliderOn("pot"); }));
    arrive("ChickenPot");
    ASSERT_TRUE(until([&] { return at("pot-cap1", 2.44f); }));
    arrive("pot-cap1");
    ASSERT_TRUE(until([&] { return shown("hand1"); }));
    EXPECT_EQ(increments, 500);
    EXPECT_NEAR(rice().BarNumber, 1.0f, 1e-4f);
    EXPECT_NEAR(object("Bar1").getComponent<UIImage>()->fillAmount, 1.0f, 1e-4f);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(RicePot, ALidBecomesAButtonOnlyAfterItsWaitAndFill) {
    open(kRice);
    arrive("water-cap");
    ASSERT_TRUE(until([&] { return at("rice-bowl", 3.12f); }));
    arrive("rice-bowl");
    ASSERT_TRUE(until([&] { return at("pot-cap", 2.44f); }));
    arrive("pot-cap");
    double landed = world().time();
    ASSERT_TRUE(until([&] { return buttonOn("pot-cap"); }));
    // 3 s of cooking, then 100 fill steps of one frame each.
    EXPECT_NEAR(world().time() - landed, 3 + 100.0 / 60, 0.1);
    EXPECT_TRUE(shown("hand1"));
    EXPECT_FALSE(colliderOn("pot"));
    EXPECT_TRUE(at("ChickenPot", 7.5f));
}

TEST_F(RicePot, EachLidButtonWorksOnce) {
    open(kRice);
    cookUnderFirstLid();
    tap("pot-cap");
    EXPECT_FALSE(buttonOn("pot-cap"));
    EXPECT_FALSE(shown("hand1"));
    tap("pot-cap");  // where the lid is on its way off: no second lift
    // The pot takes the chicken masala only a second after the first tap.
    ASSERT_TRUE(until([&] { return colliderOn("pot"); }, 2));
    EXPECT_TRUE(shown("hand"));
    arrive("ChickenPot");
    EXPECT_FALSE(shown("hand"));
    // A second run of the lid's handler would show the drag hint again a second later.
    until([] { return false; }, 1.5);
    EXPECT_FALSE(shown("hand"));

    ASSERT_TRUE(until([&] { return at("pot-cap1", 2.44f); }));
    arrive("pot-cap1");
    ASSERT_TRUE(until([&] { return buttonOn("pot-cap1"); }));
    tap("pot-cap1");
    EXPECT_FALSE(buttonOn("pot-cap1"));
    ASSERT_TRUE(until([&] { return at("next", 3.9f); }, 3));
    EXPECT_TRUE(colliderOn("pot"));
    EXPECT_TRUE(at("pot-cap1", 8) || object("pot-cap1").position().x > 7);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(RicePot, TheChickenMasalaIsRefusedUntilASecondAfterTheTap) {
    open(kRice);
    cookUnderFirstLid();
    tap("pot-cap");
    ASSERT_FALSE(buttonOn("pot-cap"));
    ASSERT_TRUE(until([&] { return at("ChickenPot", 2.84f); }, 1));
    arrive("ChickenPot");
    EXPECT_NE(object("ChickenPot").getComponent<Drag>(), nullptr);  // not taken
    EXPECT_FALSE(colliderOn("pot"));
    ASSERT_TRUE(until([&] { return colliderOn("pot"); }, 1));
    arrive("ChickenPot");
    EXPECT_EQ(object("ChickenPot").getComponent<Drag>(), nullptr);
}

TEST_F(RicePot, TheBackKeyLeavesInTheMiddleOfAFill) {
    open(kRice);
    arrive("water-cap");
    ASSERT_TRUE(until([&] { return rice().BarNumber > 0.1f; }));
    backKey(true);
    frames();
    backKey(false);
    frames(2);
    EXPECT_EQ(world().sceneIndex(), 1);
}

}  // namespace
}  // namespace khana::test
