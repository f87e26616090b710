/*
 * Plays feedback by looking up effect objects in the world by name and starting their AudioSource
 * or ParticleSystem. Most helpers go through `playSound` and `burst`, passing their own name along
 * as `who`. Two draw at random: `click` from a table of names, `praise` from the children of a
 * group.
 */
#include "toolkit/tovrel.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/render/particle_system.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana::tovrel_namespace {

namespace {

// Note the capital C of "Click-12": the scenes name it so.
constexpr std::array<const char*, 18> kClicks{
    "click-1", "click-2", "click-3", "click-4",  "click-5", "click-6", "click-7", "click-8", "click-9",
    "click-10", "click-11", "Click-12", "click_1", "click_2", "click_3", "click_4", "click_5", "click_6",
};

void playSound(World& world, const char* name, const char* who) { partOf<AudioSource>(world, name, who).play(); }
void burst(World& world, const char* name, const char* who) { partOf<ParticleSystem>(world, name, who).play(); }

}  // namespace

const std::array<const char*, 18>& tovrel::clickNames() { return kClicks; }

void tovrel::click(World& world) {
    // The upper bound is excluded, so the draw is 1 to 18 and the table index one less: 12 gives
    // "Click-12", 13 gives "click_1".
    int draw = world.random().range(1, 19);
    playSound(world, kClicks[static_cast<std::size_t>(draw - 1)], "tovrel.click");
}

void tovrel::hit(Object& ob) {
    World& world = ob.world();
    Object& burstObject = world.require("Hit_03", "tovrel.hit");
    // Moved before it plays, so the burst starts at the object that was hit.
    burstObject.setPosition(ob.position());
    partOf<ParticleSystem>(burstObject, "tovrel.hit").play();
}

void tovrel::particles_1(World& world) {
    playSound(world, "particle_1", "tovrel.particles_1");
    burst(world, "particles_set_1", "tovrel.particles_1");
    burst(world, "last_2 (1)", "tovrel.particles_1");
}

void tovrel::particles_2(World& world) {
    // The same sound object as in `particles_3`; only the bursts differ.
    playSound(world, "particles_3", "tovrel.particles_2");
    burst(world, "particles_set_2", "tovrel.particles_2");
    burst(world, "last_2 (1)", "tovrel.particles_2");
}

void tovrel::particles_3(World& world) {
    playSound(world, "particles_3", "tovrel.particles_3");
    burst(world, "last_2 (1)", "tovrel.particles_3");
}

void tovrel::clearBursts(World& world) {
    // Names the bursts the helpers above start; a new burst object has to be added here to be
    // cleared as well.
    for (const char* name : {"Hit_03", "particles_set_1", "particles_set_2", "last_2 (1)"}) {
        // Uses `find` and skips a null result, where `hit` uses `require`.
        Object* o = world.find(name);
        ParticleSystem* ps = o ? o->getComponent<ParticleSystem>() : nullptr;
        if (!ps) continue;
        ps->stop();
        ps->clear();
    }
}

void tovrel::amazing(World& world) { playSound(world, "Amazing", "tovrel.amazing"); }
// The scene's object is called "Great job", not "Good job".
void tovrel::good_job(World& world) { playSound(world, "Great job", "tovrel.good_job"); }
void tovrel::very_good(World& world) { playSound(world, "Very good", "tovrel.very_good"); }

void tovrel::praise(World& world) {
    Object& group = world.require("Sounds", "tovrel.praise");
    // Gives 0 to 6, so the group needs at least 7 children, each with an AudioSource.
    int k = world.random().range(0, 7);
    partOf<AudioSource>(childOf(group, static_cast<std::size_t>(k), "tovrel.praise"), "tovrel.praise").play();
}

}  // namespace khana::tovrel_namespace
