#include <cmath>

#include "platform/render/particle_system.hpp"
#include "tests/biryani/biryani_world.hpp"

namespace khana::test {
namespace {

class PotContact : public BiryaniWorld {};

TEST_F(PotContact, ASpoonEntersWithoutClickOrBurst) {
    open(kMasala);
    Vec3 burstAt = object("Hit_03").position();
    arrive("Spoon");
    EXPECT_EQ(clicksPlaying(), 0);
    EXPECT_FALSE(object("Hit_03").getComponent<ParticleSystem>()->isPlaying());
    EXPECT_FLOAT_EQ(object("Hit_03").position().x, burstAt.x);
    EXPECT_NE(object("Spoon").getComponent<Drag>(), nullptr);
    EXPECT_TRUE(colliderOn("Spoon"));
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(PotContact, AnUnknownObjectGetsTheClickAndTheBurstOnly) {
    open(kMasala);
    Object& stranger = world().createObject("Teapot");
    stranger.addComponent<BoxCollider>().size = {0.5f, 0.5f};
    stranger.addComponent<Rigidbody>().isKinematic = true;
    stranger.addComponent<Drag>();
    frames();
    arrive("Teapot");
    EXPECT_EQ(clicksPlaying(), 1);
    EXPECT_TRUE(object("Hit_03").getComponent<ParticleSystem>()->isPlaying());
    EXPECT_NEAR(object("Hit_03").position().x, stranger.position().x, 1e-4);
    seconds(8);
    EXPECT_NE(stranger.getComponent<Drag>(), nullptr);
    EXPECT_TRUE(colliderOn("Teapot"));
    EXPECT_FALSE(colliderOn("CuminSeedBowl"));
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(PotContact, ATakenContainerCannotPourTwice) {
    open(kMasala);
    seconds(3.5);  // the opening containers have landed
    arrive("oil-bottle");
    Object& oil = object("oil-bottle");
    EXPECT_FALSE(colliderOn("oil-bottle"));
    EXPECT_EQ(oil.getComponent<Drag>(), nullptr);
    EXPECT_EQ(oil.getComponent<Animator>(), nullptr);
    EXPECT_EQ(oil.getComponent<SpriteRenderer>()->sprite.name, "oil_pouring");

    seconds(7);
    ASSERT_TRUE(colliderOn("CuminSeedBowl"));
    // Back over the pot after it left: nothing more happens.
    oil.setPosition(pot().position() + Vec3{0, 0.3f, 0});
    frames(2);
    EXPECT_EQ(clicksPlaying(), 0);
    seconds(2);
    EXPECT_NEAR(oil.position().x, pot().position().x, 1e-4);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(PotContact, TheSaltShakerGoesUpAndDownTwice) {
    open(kMasala);
    release("Salt");
    seconds(3.5);
    arrive("Salt");
    seconds(1.2);  // in at the pouring place, its arc done; the shakes begin at 1.5 s
    // Each shake crosses the middle of its path once going up and once coming down (the
    // hops arc above both ends, so the ends themselves are passed more than once).
    float middle = (bowl().SaltPSt.at(0).y + bowl().SaltPSt.at(1).y) / 2;
    int ups = 0, downs = 0;
    bool above = object("Salt").position().y > middle;
    for (int i = 0; i < 6 * 60; ++i) {
        frames();
        bool now = object("Salt").position().y > middle;
        ups += now && !above;
        downs += !now && above;
        above = now;
    }
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(downs, 2);
    EXPECT_NEAR(object("Salt").position().x, 6, 1e-3);
    EXPECT_TRUE(colliderOn("GarlicBowl"));
}

// Each masala container played on its own: it leaves off the right edge, and every one but
// the yoghurt leaves with a praise voice.
struct PourCase {
    const char* container;
    bool praised;
};

class MasalaPour : public BiryaniWorld, public ::testing::WithParamInterface<PourCase> {};

TEST_P(MasalaPour, LeavesWithOrWithoutPraise) {
    const PourCase& c = GetParam();
    open(kMasala);
    release(c.container);
    seconds(3.5);
    object(c.container).setPosition({1.5f, 0.5f, 0});  // wherever it waits, out of the pot
    frames(2);
    arrive(c.container);
    EXPECT_EQ(praisesStartedIn(8), c.praised ? 1 : 0);
    EXPECT_NEAR(object(c.container).position().x, 6, 1e-3);
    EXPECT_EQ(world().faultCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryMasalaContainer, MasalaPour,
                         ::testing::Values(PourCase{"oil-bottle", true}, PourCase{"CuminSeedBowl", true},
                                           PourCase{"OnionBowl", true}, PourCase{"TomatoBowl", true},
                                           PourCase{"Salt", true}, PourCase{"GarlicBowl", true},
                                           PourCase{"GingerBowl", true}, PourCase{"MeatBowl", true},
                                           PourCase{"CardimomBowl", true}, PourCase{"GaramMasalaBowl", true},
                                           PourCase{"Yougurt", false}, PourCase{"CorianderBowl", true}),
                         [](const auto& info) {
                             std::string n = info.param.container;
                             std::erase(n, '-');
                             return n;
                         });

}  // namespace
}  // namespace khana::test
