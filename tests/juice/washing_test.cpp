// Scene 15: the chosen fruit under its dust; only the shower's water washes it, and what was
// washed stays washed.
#include "platform/render/particle_system.hpp"
#include "recipes/juice/FruitCleaning.hpp"
#include "tests/juice/juice_world.hpp"

namespace khana::test {
namespace {

class Washing : public JuiceWorld {
protected:
    float dust() { return object("Miti").getComponent<SpriteRenderer>()->alpha(); }
    // The shower taken up and held so that its water falls on the fruit.
    void holdShowerOverFruit(double s) {
        press(at("ShowerFruit"));
        pointerTo(at("Item") + Vec2{0.17f, 0.9f});  // the head just above the fruit
        seconds(s);
        letGo();
    }
};

TEST_F(Washing, EachFruitComesCleanPictureAndDustOfItsOwn) {
    for (int fruit = 0; fruit < 7; ++fruit) {
        SCOPED_TRACE(fruit);
        openWith(kWashing, fruit);
        auto& c = *object("Controller").getComponent<FruitCleaning>();
        EXPECT_EQ(spriteOf("Item"), c.Fruits.at(static_cast<std::size_t>(fruit)).name);
        EXPECT_EQ(spriteOf("Miti"), c.Dust.at(static_cast<std::size_t>(fruit)).name);
        EXPECT_FLOAT_EQ(dust(), 1);
    }
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Washing, OnlyTheRunningWaterWashesNotTheShowerNorWaterBeside) {
    openWith(kWashing, 4);
    object("ShowerFruit").setPosition(object("Item").position());  // over it but not held: no water
    seconds(1);
    EXPECT_FLOAT_EQ(dust(), 1);
    object("ShowerFruit").setPosition({3.0f, 0.25f, 0});
    frames(2);
    press(at("ShowerFruit"));
    pointerTo({-3.2f, 0.8f});  // the water runs, beside the fruit
    seconds(1);
    EXPECT_TRUE(object("Water").getComponent<ParticleSystem>()->isPlaying());
    EXPECT_FLOAT_EQ(dust(), 1);
    letGo();
    EXPECT_FALSE(object("Water").getComponent<ParticleSystem>()->isPlaying());
}

TEST_F(Washing, WashingLetGoHalfWayCarriesOnFromWhereItWas) {
    openWith(kWashing, 0);
    holdShowerOverFruit(1);
    const float half = dust();
    EXPECT_LT(half, 0.8f);
    EXPECT_GT(half, 0.7f);  // fifty physics steps of 0.005
    seconds(2);
    EXPECT_FLOAT_EQ(dust(), half);  // nothing comes back while the shower rests
    holdShowerOverFruit(1);
    EXPECT_NEAR(dust(), half - 0.25f, 0.02f);
    EXPECT_TRUE(world().find("ShowerFruit"));
    EXPECT_GT(x("next"), 6);
}

TEST_F(Washing, CleanAtLastTheShowerGoesAndNextSlidesInWithPraise) {
    openWith(kWashing, 6);
    press(at("ShowerFruit"));
    pointerTo(at("Item") + Vec2{0.17f, 0.9f});
    seconds(4.2);  // two hundred steps of 0.005, and one more that finds it clean
    EXPECT_EQ(world().find("ShowerFruit"), nullptr);
    EXPECT_LE(dust(), 0);
    EXPECT_TRUE(object("Amazing").getComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(object("particles_3").getComponent<AudioSource>()->isPlaying());
    letGo();
    seconds(1.1);
    EXPECT_NEAR(x("next"), 3.9f, 1e-3f);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Washing, TheBackKeyGoesToTheSelectionScreen) {
    openWith(kWashing, 2);
    pressBackKey();
    EXPECT_EQ(world().sceneIndex(), 1);
}

}  // namespace
}  // namespace khana::test
