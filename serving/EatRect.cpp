/*
 * Turns an accepted tap into a counted bite with a mask copy, particles and a sound, and ends by
 * letting Eating react to the new count.
 */
#include "serving/EatRect.hpp"

#include "platform/core/world.hpp"
#include "platform/render/particle_system.hpp"
#include "serving/Eating.hpp"
#include "serving/ServingParts.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana {

namespace {
constexpr const char* kWho = "EatRect.AddMask";
}

void EatRect::AddMask(float x, float y) {
    xay = x;
    yay = y;
    // The comparison is strict: a tap at x = 2 is refused, while (1.9, -2.4) passes.
    if (!onPlate(x, y)) return;
    World& world = owner_.world();
    Eating* eating = world.findComponent<Eating>();
    if (!eating) throw SceneFault("this scene has no Eating (asked by " + std::string(kWho) + ")");
    ++eating->Eatcheck;

    Object& bite = world.clone(world.require("DepthMask", kWho));
    bite.setPosition({x, y, 0});
    bite.setRotation(0);
    partOf<ParticleSystem>(childOf(bite, 0, kWho), kWho).play();
    bite.setParent(&world.require("ContainerA", kWho));
    playSound(world, "Eats", kWho);
    // Must follow the increment above, since biteCounted compares Eatcheck with its limit.
    eating->biteCounted();
}

}  // namespace khana
