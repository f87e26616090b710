#pragma once
#include <array>

namespace khana {
class World;
class Object;
}  // namespace khana

namespace khana::tovrel_namespace {

// The feedback every recipe scene gives: click sounds, the hit burst, celebration bursts and
// spoken praise. Each helper plays an effect object of the current scene found by its exact
// name; the effect objects belong to the scene, so the helpers hold no state. A missing
// object or part is a fault of the scene data.
class tovrel {
public:
    tovrel() = delete;

    // One of the 18 click sounds, each with the same chance.
    static void click(World& world);
    // Moves "Hit_03" to where ob is (x, y and z) and bursts it there.
    static void hit(Object& ob);
    // The celebration bursts: set 1 with its own sound, sets 2 and 3 sharing one; all three
    // also start the shared burst "last_2 (1)".
    static void particles_1(World& world);
    static void particles_2(World& world);
    static void particles_3(World& world);
    // Stops the hit and celebration bursts and takes away what they still show: a scene that
    // changes its stage (the kneading bowl giving way to the board) starts the new step clean.
    // Bursts the scene does not have are left alone.
    static void clearBursts(World& world);
    // Spoken praise.
    static void amazing(World& world);
    static void good_job(World& world);
    static void very_good(World& world);
    // A praise from the group "Sounds": the audio source of its child k, k drawn uniformly
    // from 0 to 6.
    static void praise(World& world);

    // The click sound objects, in the order of the draw 1..18.
    static const std::array<const char*, 18>& clickNames();
};

}  // namespace khana::tovrel_namespace
