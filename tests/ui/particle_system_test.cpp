/*
 * Steps a particle emitter frame by frame and checks how many particles it makes, how they move
 * and when they die. Each test builds its own small world, changes the emitter's fields before
 * `play()`, then runs frames of a sixtieth of a second. The random numbers come from the world's
 * seeded generator, so a run can be repeated exactly. The first frame after `play()` only brings
 * the burst into being, which is why several tests run one frame more than the time they measure.
 */
#include <gtest/gtest.h>

#include "platform/core/motion.hpp"
#include "platform/core/registry.hpp"
#include "platform/render/particle_pass.hpp"
#include "platform/render/registration.hpp"

using namespace khana;

namespace {

constexpr double kFrame = 1.0 / 60;

// A world with the particle pass and one emitter on "Hit_03".
struct Emitter {
    World world;
    ParticlePass& pass = world.addSystem<ParticlePass>(world);
    Object& obj = world.createObject("Hit_03");
    ParticleSystem& ps = obj.addComponent<ParticleSystem>();

    // These defaults are the base for the counts in the tests: 5 at the start, then 10 a second
    // for one second, each living 3 seconds.
    explicit Emitter(unsigned seed) {
        world.random().seed(seed);
        ps.burst = 5;
        ps.rate = 10;
        ps.duration = 1;
        ps.lifetime = 3;
        ps.speed = 2;
        ps.radius = 0.5f;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
};

TEST(ParticleSystemTest, TheSameSeedMakesTheSameParticles) {
    Emitter a(7), b(7), c(8);
    for (Emitter* e : {&a, &b, &c}) {
        e->ps.play();
        e->frames(40);
    }
    // Equal sizes and at least one particle must be certain before the loop and the `[0]` below
    // index the lists, so these two stop the test.
    ASSERT_EQ(a.ps.particles().size(), b.ps.particles().size());
    ASSERT_FALSE(a.ps.particles().empty());
    for (std::size_t i = 0; i < a.ps.particles().size(); ++i) {
        EXPECT_EQ(a.ps.particles()[i].position, b.ps.particles()[i].position);
        EXPECT_EQ(a.ps.particles()[i].velocity, b.ps.particles()[i].velocity);
    }
    EXPECT_NE(a.ps.particles()[0].position, c.ps.particles()[0].position);
}

TEST(ParticleSystemTest, ABurstThenTheRateUntilTheCycleEnds) {
    Emitter e(1);
    e.ps.play();
    EXPECT_TRUE(e.ps.isPlaying());
    e.frames(1);
    EXPECT_EQ(e.ps.particles().size(), 5u);  // the burst, where the emitter is
    // The limit leaves no room for a frame's travel, 2 / 60 = 0.033, beyond the radius.
    for (auto& p : e.ps.particles()) EXPECT_LE((p.position - Vec2{0, 0}).length(), 0.5f + 1e-5f);
    e.frames(30);
    EXPECT_EQ(e.ps.particles().size(), 5u + 5u);  // half a second at 10 per second
    e.frames(30);
    EXPECT_EQ(e.ps.particles().size(), 5u + 10u);
    EXPECT_FALSE(e.ps.isPlaying());  // one cycle, no loop
    // The oldest particle is now about 2 s old and lives 3, so none has died and an unchanged
    // count means that none was born.
    e.frames(60);
    EXPECT_EQ(e.ps.particles().size(), 15u);
}

TEST(ParticleSystemTest, AbsurdSceneValuesAreBoundedByTheCap) {
    Emitter e(1);
    // A frame at this rate asks for about 1.7e28 births, more than a 64-bit integer holds, so the
    // cap has to act before that number is used as a count.
    e.ps.rate = 1e30f;
    e.ps.duration = 1e30f;
    e.ps.burst = -3;
    e.ps.maxParticles = 50;
    e.ps.play();
    e.frames(3);
    EXPECT_EQ(e.ps.particles().size(), 50u);
    // Taken as an unsigned size, -1 would be the largest cap of all; it has to mean no room.
    // Playing again also keeps the 50 that are alive.
    e.ps.maxParticles = -1;
    e.ps.play();
    e.frames(3);
    EXPECT_EQ(e.ps.particles().size(), 50u);  // no room: nothing more
}

TEST(ParticleSystemTest, StopEndsEmissionAndLiveParticlesDieOfAge) {
    Emitter e(1);
    e.ps.lifetime = 0.5f;
    e.ps.loop = true;
    e.ps.play();
    e.frames(20);
    std::size_t alive = e.ps.particles().size();
    ASSERT_GT(alive, 5u);
    e.ps.stop();
    EXPECT_FALSE(e.ps.isPlaying());
    // Playing means emitting, while alive also covers particles that are still about, so the two
    // differ from the stop until the last one dies.
    EXPECT_TRUE(e.ps.isAlive());
    e.frames(1);
    EXPECT_LE(e.ps.particles().size(), alive);  // none born after the stop
    EXPECT_FALSE(e.ps.particles().empty());
    // A lifetime of 0.5 s is 30 frames, enough to outlast even a particle born just before the
    // stop.
    e.frames(30);
    EXPECT_TRUE(e.ps.particles().empty());
    EXPECT_FALSE(e.ps.isAlive());
}

TEST(ParticleSystemTest, ALoopStartsEachCycleWithItsBurst) {
    Emitter e(1);
    e.ps.rate = 0;
    e.ps.loop = true;
    e.ps.lifetime = 10;
    e.ps.play();
    e.frames(1 + 60 * 3);
    EXPECT_TRUE(e.ps.isPlaying());
    // Bursts come at 0, 1, 2 and 3 s, and the lifetime of 10 s keeps them all.
    EXPECT_EQ(e.ps.particles().size(), 5u * 4u);
}

TEST(ParticleSystemTest, ParticlesMoveFallAndFade) {
    Emitter e(1);
    e.ps.burst = 1;
    e.ps.rate = 0;
    e.ps.radius = 0;
    e.ps.spread = 0;
    e.ps.direction = 0;  // straight along +x
    e.ps.gravity = 4;
    e.ps.lifetime = 2;
    e.obj.setPosition({1, 1, 0});
    e.ps.play();
    e.frames(1 + 60);
    ASSERT_EQ(e.ps.particles().size(), 1u);
    const Particle& p = e.ps.particles()[0];
    EXPECT_NEAR(p.position.x, 1 + 2.0f, 1e-3);
    // Adding up 60 frames gives a fall of 2.03 or 1.97, depending on whether speed or place is
    // stepped first; the bound allows both.
    EXPECT_LT(p.position.y, 1 - 1.9f);  // about g t^2 / 2 below, counted per frame
    EXPECT_NEAR(p.velocity.y, -4.0f, 1e-3);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3);
    EXPECT_NEAR(p.age, 1.0f, 1e-4);
}

TEST(ParticleSystemTest, DeactivationClearsAndPlayOnAwakeStartsOnActivation) {
    registerRenderClasses();
    Emitter e(1);
    e.ps.playOnAwake = true;
    // The component was added before `playOnAwake` was set, so the object is switched off and on
    // to give it a new activation.
    e.obj.setActive(false);
    e.obj.setActive(true);
    EXPECT_TRUE(e.ps.isPlaying());
    e.frames(10);
    e.obj.setActive(false);
    EXPECT_FALSE(e.ps.isAlive());
    e.obj.setActive(true);
    EXPECT_EQ(callOperation(e.obj, "Stop").called, 1);
    EXPECT_FALSE(e.ps.isPlaying());
    EXPECT_EQ(callOperation(e.obj, "Play").called, 1);
    EXPECT_TRUE(e.ps.isPlaying());
}

}  // namespace

namespace {

// Gives 0 when there are no particles, so an upper limit on it means something only beside a check
// of the count.
float farthest(const ParticleSystem& ps, Vec2 from) {
    float d = 0;
    for (const Particle& p : ps.particles()) d = std::max(d, (p.position - from).length());
    return d;
}

}  // namespace

// Less movement: a burst that would fill the screen stays still, the others start smaller and
// stream at half their rate; the same seed draws the same numbers either way.
TEST(ParticleSystemTest, MovingLessABurstThatWouldFillTheScreenStaysStillAndTheOthersAreSmaller) {
    // By the sum used further down, radius plus speed times lifetime, this reaches 4.2 + 1.2 x 2.4
    // = 7.08.
    auto confetti = [](Emitter& e) {  // the celebration's: spread over the whole width
        e.ps.burst = 50;
        e.ps.rate = 40;
        e.ps.radius = 4.2f;
        e.ps.lifetime = 2.4f;
        e.ps.speed = 1.2f;
        e.ps.gravity = 1.8f;
    };
    Emitter normal(3), calm(3);
    confetti(normal);
    confetti(calm);
    setReducedMotion(calm.world, true);
    EXPECT_GT(calm.ps.reach(), kWideReach);
    for (Emitter* e : {&normal, &calm}) {
        e->ps.play();
        e->frames(30);
    }
    EXPECT_GT(farthest(normal.ps, {0, 0}), kWideReach);
    EXPECT_TRUE(calm.ps.particles().empty());
    EXPECT_FALSE(calm.ps.isAlive());  // nothing to wait for
    // The next draw matches only if the burst that stayed still used up as many random numbers as
    // the one that was shown.
    EXPECT_EQ(calm.world.random().range(0, 1000), normal.world.random().range(0, 1000));

    Emitter small(4), smallCalm(4);  // reach 0.5 + 2 x 1: near where it starts
    small.ps.lifetime = 1;
    smallCalm.ps.lifetime = 1;
    small.ps.burst = smallCalm.ps.burst = 30;
    setReducedMotion(smallCalm.world, true);
    for (Emitter* e : {&small, &smallCalm}) {
        e->ps.play();
        e->frames(1);
    }
    EXPECT_EQ(small.ps.particles().size(), 30u);
    EXPECT_EQ(smallCalm.ps.particles().size(), static_cast<std::size_t>(kCalmBurst));
    small.frames(30);
    smallCalm.frames(30);
    EXPECT_EQ(small.ps.particles().size(), 30u + 5u);  // half a second at 10 a second
    // 30 frames at 5 a second make 2.5, and only whole particles are born.
    EXPECT_EQ(smallCalm.ps.particles().size(), static_cast<std::size_t>(kCalmBurst) + 2u);  // at 5 a second
    EXPECT_LE(farthest(smallCalm.ps, {0, 0}), kWideReach);
}
