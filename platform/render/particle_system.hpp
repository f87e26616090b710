#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"

namespace khana {

// One live particle, in world units. Drawing reads these and nothing else.
struct Particle {
    Vec2 position{};
    Vec2 velocity{};
    float size = 0;
    Color color{};
    float age = 0;
    float lifetime = 1;
};

// A burst-and-stream emitter drawn as small sprites. Everything it does follows from its
// fields and a seed drawn from the world's random numbers at play(), so a run with the same
// world seed makes the same particles. Particles live in world space: they stay where they
// were born when the emitter moves.
// No emitter of ours comes near this; a scene asking for more is wrong, not ambitious.
inline constexpr int kMaxParticles = 10000;

// In a game that moves less (core/motion.hpp): an emitter whose particles would reach further
// than this from it (world units; the view is 9.6 wide) fills the screen and stays still, and
// the others start with at most kCalmBurst particles and stream at half their rate.
inline constexpr float kWideReach = 3.0f;
inline constexpr int kCalmBurst = 8;

class ParticleSystem : public Component {
public:
    float duration = 1;      // seconds of one emission cycle
    bool loop = false;       // start a new cycle (with its burst) when one ends
    float rate = 10;         // particles per second during a cycle
    int burst = 0;           // particles at the start of each cycle
    float lifetime = 1;      // seconds
    float speed = 2;         // world units per second
    float direction = 90;    // degrees from +x, turned with the object
    float spread = 360;      // degrees around the direction
    float radius = 0;        // particles start anywhere in this disc around the object
    float size = 0.2f;       // world units
    Color color{};
    bool fade = true;        // alpha falls to 0 over a particle's life
    float gravity = 0;       // world units per second squared, downward
    SpriteName sprite;
    int sortingOrder = 0;
    int maxParticles = 500;  // beyond this, emission waits for room (kMaxParticles at most)
    bool playOnAwake = false;  // plays whenever the object becomes active

    // Starts a cycle from its beginning with a new seed; live particles stay.
    void play();
    // Ends emission; live particles go on until their lifetime is over.
    void stop();
    void clear() { particles_.clear(); }
    // Emitting: between play() and stop(), or the end of a cycle that does not loop.
    bool isPlaying() const { return playing_; }
    // Emitting or with particles still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    std::uint32_t seed() const { return seed_; }
    // How far from the emitter a particle can get in its life, at most (world units).
    float reach() const;

    // The particle pass: ages and moves the particles by dt game seconds and emits new ones.
    // A cycle started in this frame emits its burst now and starts moving in the next.
    void advance(double dt);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    float random01();
    void emit(int count);
    void beginCycle();

    std::vector<Particle> particles_;
    std::uint64_t rng_ = 0;
    std::uint32_t seed_ = 0;
    double elapsed_ = 0;  // seconds into the current cycle
    long long emittedInCycle_ = 0;
    bool playing_ = false;
    bool fresh_ = false;
    bool registered_ = false;
};

}  // namespace khana
