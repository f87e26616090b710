/*
 * Presses the topping buttons of the decorating scene in several orders and checks how the
 * toppings, their effects and the arrow respond. Each press marks one of the controller's flags A,
 * B and C, and the arrow leaves x 8 for kArrowX when a call of Buttons finds all three set.
 * Presses go through the scene's own buttons, except where a selector that has no button is handed
 * directly to Buttons. A last suite tries the back key in both kheer scenes.
 */
#include <algorithm>
#include <array>

#include "platform/render/particle_system.hpp"
#include "tests/kheer/kheer_world.hpp"

namespace khana::test {
namespace {

// Button n belongs to entry n - 1 here and in kEffects, so the two arrays must keep the same
// order: Topping2 goes with Kajo and KP.
constexpr std::array<const char*, 3> kToppings{"Layer", "Kajo", "Almonds"};
constexpr std::array<const char*, 3> kEffects{"AC", "KP", "AP"};

class KheerDecorating : public KheerWorld {
protected:
    KheerDeco& deco() { return *object("Controller").getComponent<KheerDeco>(); }
    float alpha(const char* name) { return object(name).getComponent<SpriteRenderer>()->color.a; }
    float arrowX() { return object("next").position().x; }
    void press(int topping) { tap("Topping" + std::to_string(topping)); }
};

// Each order of the three buttons: every topping fades in a second after its press, with its
// burst and its sound; only the press that completes the set brings the arrow.
class ToppingOrder : public KheerDecorating, public ::testing::WithParamInterface<std::array<int, 3>> {};

TEST_P(ToppingOrder, TheToppingsGoOnInAnyOrderAndTheLastBringsTheArrow) {
    open(kDecorating);
    for (const char* t : kToppings) ASSERT_FLOAT_EQ(alpha(t), 0) << t;
    const std::array<int, 3> order = GetParam();
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int n = order[k];
        const char* topping = kToppings[static_cast<std::size_t>(n - 1)];
        const char* effect = kEffects[static_cast<std::size_t>(n - 1)];
        press(n);  // the release that calls Buttons comes a few frames after the press
        EXPECT_TRUE(object(effect).getComponent<ParticleSystem>()->isPlaying()) << effect;
        EXPECT_TRUE(playing(effect)) << effect;
        EXPECT_FLOAT_EQ(alpha(topping), 0) << topping << " waits a second before it fades in";
        // This covers the second of waiting and the fade after it, and on the last press the
        // arrow's slide as well.
        seconds(1.95);
        EXPECT_NEAR(alpha(topping), 1, 1e-4f) << topping;
        // True for the third press alone, so the flags and the arrow are also checked for not
        // being ready too early.
        const bool done = k + 1 == order.size();
        EXPECT_EQ(deco().A && deco().B && deco().C, done);
        EXPECT_NEAR(arrowX(), done ? KheerDeco::kArrowX : 8.0f, 1e-4f) << "after pressing " << topping;
    }
    EXPECT_EQ(world().faultCount(), 0);
}

// Four of the six orders are enough for each button to come first at least once and last at least
// once.
INSTANTIATE_TEST_SUITE_P(Orders, ToppingOrder,
                         ::testing::Values(std::array<int, 3>{1, 2, 3}, std::array<int, 3>{3, 1, 2},
                                           std::array<int, 3>{2, 3, 1}, std::array<int, 3>{3, 2, 1}));

TEST_F(KheerDecorating, TheSameToppingTwiceSetsNothingNewButPlaysAgain) {
    open(kDecorating);
    press(2);
    seconds(2);
    ASSERT_TRUE(deco().B);
    // Burst and sound are stopped by hand, so finding them playing afterwards proves that the
    // second press started them again.
    object("KP").getComponent<ParticleSystem>()->stop();
    object("KP").getComponent<AudioSource>()->stop();
    press(2);
    EXPECT_TRUE(object("KP").getComponent<ParticleSystem>()->isPlaying());
    EXPECT_TRUE(playing("KP"));
    seconds(2);
    EXPECT_NEAR(alpha("Kajo"), 1, 1e-4f);
    EXPECT_FALSE(deco().A);
    EXPECT_FALSE(deco().C);
    EXPECT_FLOAT_EQ(alpha("Layer"), 0);
    EXPECT_FLOAT_EQ(alpha("Almonds"), 0);
    EXPECT_NEAR(arrowX(), 8, 1e-4f);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(KheerDecorating, OnceAllAreOnEveryPressSlidesTheArrowAgainToTheSamePlace) {
    open(kDecorating);
    // The presses follow one another without waiting for the fades. The arrow does not wait
    // either: it has arrived after 1.2 s, when the last topping has barely started to appear.
    for (int n : {1, 2, 3}) press(n);
    seconds(1.2);
    ASSERT_NEAR(arrowX(), KheerDeco::kArrowX, 1e-4f);
    press(1);
    // The slide starts and ends at the same place, so the position cannot show that the press had
    // an effect; the running tween can.
    EXPECT_TRUE(tween::isTweening(object("next")));
    seconds(1.2);
    EXPECT_NEAR(arrowX(), KheerDeco::kArrowX, 1e-4f);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(KheerDecorating, AnotherSelectorChangesNothingButStillLooksAtTheFlags) {
    open(kDecorating);
    // The buttons use 1 to 3; these selectors lie just outside on both sides, with a negative one
    // added.
    for (int select : {0, 4, -1}) ASSERT_EQ(callOperation(object("Controller"), "Buttons", select).called, 1);
    seconds(2.5);
    for (const char* t : kToppings) EXPECT_FLOAT_EQ(alpha(t), 0) << t;
    EXPECT_NEAR(arrowX(), 8, 1e-4f);
    // The flags are set by hand, without any topping pressed, so the arrow can come only from the
    // check that Buttons makes whatever its selector.
    deco().A = deco().B = deco().C = true;
    ASSERT_EQ(callOperation(object("Controller"), "Buttons", 7).called, 1);
    seconds(1.1);
    EXPECT_NEAR(arrowX(), KheerDeco::kArrowX, 1e-4f);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(KheerDecorating, TheArrowOpensTheResults) {
    open(kDecorating);
    for (int n : {3, 2, 1}) press(n);
    seconds(1.2);
    tap("next");
    EXPECT_EQ(world().sceneIndex(), kResults);
    EXPECT_EQ(world().faultCount(), 0);
}

// The back key leaves both kheer scenes for the selection screen, even in the middle of a step.
class KheerBackKey : public KheerWorld, public ::testing::WithParamInterface<int> {};

TEST_P(KheerBackKey, TheBackKeyGoesToTheSelectionScreen) {
    open(GetParam());
    // A step is begun first, so that 1.5 s later the key arrives in the middle of it: the water's
    // arrow is not due before four seconds, and the topping is still fading in.
    if (GetParam() == kCooking)
        arrive("water-cap", "bowl");
    else
        tap("Topping1");
    seconds(1.5);
    pressBackKey();
    EXPECT_EQ(world().sceneIndex(), 1);
    EXPECT_EQ(world().faultCount(), 0);
}

// These are kCooking and kDecorating, written as numbers because the constants are protected
// members of the fixture and cannot be named out here.
INSTANTIATE_TEST_SUITE_P(Scenes, KheerBackKey, ::testing::Values(12, 13));

}  // namespace
}  // namespace khana::test
