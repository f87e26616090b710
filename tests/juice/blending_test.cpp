// Scene 17: water, ice and the chosen fruit into the blender in that order, one press of its
// button, the juice of that fruit.
#include <cmath>

#include "platform/anim/animator.hpp"
#include "platform/core/registry.hpp"
#include "platform/physics/rigidbody.hpp"
#include "recipes/juice/FruitsShake.hpp"
#include "tests/juice/juice_world.hpp"
#include "toolkit/ActionButton.hpp"

namespace khana::test {
namespace {

class Blending : public JuiceWorld {
protected:
    // The container let go over the jug, as a finger would leave it.
    void pour(const std::string& name) {
        object(name).setPosition(object("Jug").position());
        frames(2);
    }
    bool live(const std::string& name) {
        auto* c = object(name).getComponent<Collider>();
        auto* a = object(name).getComponent<Animator>();
        return c && c->enabled() && a && a->enabled();
    }
    bool buttonOn() { return object("BtnMixer").getComponent<ActionButton>()->enabled(); }
    std::string bowl(int fruit) { return "Fruit" + std::to_string(fruit); }
    // Water, ice and the fruit, each as soon as it is live.
    void fill(int fruit) {
        seconds(0.2);
        pour("water-cap");
        seconds(4.1);
        pour("IceBowl");
        seconds(2.1);
        pour(bowl(fruit));
        seconds(2.1);
    }
};

TEST_F(Blending, OnlyTheChosenFruitsBowlComesOutAndItIsLiveOnlyAfterTheIce) {
    openWith(kBlending, 3);
    for (int f = 0; f < 7; ++f) EXPECT_EQ(active(bowl(f)), f == 3) << f;
    EXPECT_TRUE(live("water-cap"));
    EXPECT_FALSE(live("IceBowl"));
    EXPECT_FALSE(live(bowl(3)));
    seconds(0.2);
    pour("water-cap");
    seconds(3.9);
    EXPECT_FALSE(live("IceBowl"));  // the water still pours
    seconds(0.2);
    EXPECT_TRUE(live("IceBowl"));
    EXPECT_FALSE(live(bowl(3)));
    pour("IceBowl");
    seconds(2.1);
    EXPECT_TRUE(live(bowl(3)));
    EXPECT_NEAR(object("Mask1").localPosition.y, 4.21f, 1e-3f);  // the water has risen in the jug
    EXPECT_NEAR(object("Mask").localPosition.y, -1.89f, 1e-3f);   // and left the water bowl
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Blending, TheIceAndTheFruitFallIntoTheJugAndShakeWithIt) {
    openWith(kBlending, 4);
    fill(4);
    for (int i = 0; i < FruitsShake::kIceCubes; ++i) {
        Object& cube = object("Cube" + std::to_string(i));
        EXPECT_EQ(cube.parent(), &object("Mixer"));
        EXPECT_FALSE(cube.getComponent<Rigidbody>()->isKinematic);
    }
    for (int i = 0; i < FruitsShake::kFruitPieces; ++i) {
        Object& piece = object("Cub" + std::to_string(i));
        EXPECT_EQ(piece.parent(), &object("Mixer"));
        EXPECT_LT(piece.position().y, 1.1f) << i;  // inside, under the rim
        EXPECT_GT(piece.position().y, -1.3f) << i;
    }
    EXPECT_TRUE(shown("hand"));
    EXPECT_TRUE(buttonOn());
}

TEST_F(Blending, OnePressBlendsASecondDoesNothingAndTheJuiceIsTheChosenFruits) {
    openWith(kBlending, 6);
    fill(6);
    ASSERT_TRUE(buttonOn());
    tap("BtnMixer");
    EXPECT_TRUE(object("Blender").getComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(active("MixerJuice"));
    EXPECT_EQ(spriteOf("MixerJuice"), "juice_jug_watermelon");
    EXPECT_EQ(spriteOf("BtnMixer"), "juice_blender_button_on");
    EXPECT_FALSE(shown("hand"));
    seconds(1);
    tap("BtnMixer");  // no second blending: the button takes no press
    seconds(4);
    EXPECT_FALSE(object("Blender").getComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(spriteOf("BtnMixer"), "juice_blender_button_done");
    frames();
    EXPECT_EQ(world().find("Cube0"), nullptr);
    EXPECT_EQ(world().find("Cub8"), nullptr);
    const float rising = object("MaskF").localPosition.y;
    EXPECT_LT(rising, 5);  // the juice keeps rising after the pieces are gone
    seconds(2.2);
    EXPECT_NEAR(x("next"), 3.9f, 1e-3f);
    EXPECT_GT(object("MaskF").localPosition.y, rising);
    seconds(2);
    EXPECT_NEAR(object("MaskF").localPosition.y, 5, 1e-3f);
    EXPECT_EQ(logged("AIceBowl"), 1);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Blending, EachFruitBlendsToItsOwnJuice) {
    const char* juices[] = {"juice_jug_apple", "juice_jug_blueberry", "juice_jug_grapes", "juice_jug_kiwi",
                            "juice_jug_mango", "juice_jug_strawberry", "juice_jug_watermelon"};
    for (int fruit = 0; fruit < 7; ++fruit) {
        SCOPED_TRACE(fruit);
        openWith(kBlending, fruit);
        callOperation(object("Controller"), "Btn");
        EXPECT_EQ(spriteOf("MixerJuice"), juices[fruit]);
    }
}

TEST_F(Blending, NextOpensTheResults) {
    openWith(kBlending, 1);
    callOperation(object("Controller"), "Next");
    frames();
    EXPECT_EQ(world().sceneIndex(), 19);
}

}  // namespace
}  // namespace khana::test
