/*
 * Emits, moves and retires the particles of one emitter. awake() signs the emitter up with the
 * world's ParticlePass, play() takes a new seed and opens a cycle, and advance() ages what lives
 * and emits what is due. fresh_ links the two: it marks a cycle whose burst is still to come. The
 * order of the random01() calls in emit() is part of what a seed reproduces.
 */
#include "platform/render/particle_system.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/motion.hpp"
#include "platform/core/world.hpp"
#include "platform/render/particle_pass.hpp"

namespace khana {

void ParticleSystem::awake() {
    if (registered_) return;
    if (auto* pass = world().system<ParticlePass>()) {
        pass->add(*this);
        registered_ = true;
    }
}

void ParticleSystem::onEnable() {
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    playing_ = false;
    fresh_ = false;
    particles_.clear();
}

void ParticleSystem::play() {
    if (!isActiveAndEnabled()) return;
    // Drawn whether or not it plays, so a run takes the same random numbers either way.
    seed_ = static_cast<std::uint32_t>(world().random().range(0, INT_MAX));
    rng_ = seed_;
    if (reducedMotion(world()) && reach() > kWideReach) return;
    playing_ = true;
    beginCycle();
}

// Radius 0.5, speed 2, gravity 1 and lifetime 1 give 0.5 + 2 + 0.5 = 3, which play() still lets
// through at kWideReach 3. Infinity and NaN count as 1e6, so NaN cannot slip past that comparison.
float ParticleSystem::reach() const {
    auto finite = [](float v) { return std::isfinite(v) ? std::fabs(v) : 1e6f; };
    float t = finite(lifetime);
    return finite(radius) + finite(speed) * t + 0.5f * finite(gravity) * t * t;
}

void ParticleSystem::stop() {
    playing_ = false;
    fresh_ = false;
}

void ParticleSystem::beginCycle() {
    elapsed_ = 0;
    emittedInCycle_ = 0;
    fresh_ = true;
}

// SplitMix64: small, fast, and the same numbers on every platform and standard library.
float ParticleSystem::random01() {
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits over 2^24 fit a float exactly, so the result starts at 0 and never reaches
    // 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::emit(int count) {
    Vec2 origin = object().position().xy();
    float turn = object().rotation();
    count = std::min(count, std::max(0, maxParticles - static_cast<int>(particles_.size())));
    for (int i = 0; i < count; ++i) {
        Particle p;
        float angle = direction + turn + (random01() - 0.5f) * spread;
        // The square root spreads births evenly over the disc; without it they would crowd at the
        // centre.
        float r = radius * std::sqrt(random01());
        float around = random01() * 360.0f;
        p.position = origin + rotate({r, 0}, around);
        p.velocity = rotate({speed, 0}, angle);
        p.size = size;
        p.color = color;
        p.lifetime = lifetime;
        particles_.push_back(p);
    }
}

void ParticleSystem::advance(double dtSeconds) {
    float dt = static_cast<float>(std::max(0.0, dtSeconds));
    if (!fresh_) {
        for (Particle& p : particles_) {
            p.age += dt;
            p.velocity.y -= gravity * dt;
            p.position = p.position + p.velocity * dt;
            if (fade && p.lifetime > 0) p.color.a = color.a * std::max(0.0f, 1.0f - p.age / p.lifetime);
        }
        std::erase_if(particles_, [](const Particle& p) { return p.age + 1e-6f >= p.lifetime; });
    }
    if (!playing_) return;
    const bool calm = reducedMotion(world());
    const int firstBurst = calm ? std::min(burst, kCalmBurst) : burst;
    if (fresh_) {
        fresh_ = false;
        emit(firstBurst);
        return;
    }
    elapsed_ += dt;
    double cycle = std::isfinite(duration) ? std::clamp(static_cast<double>(duration), 0.0, 1e6) : 0.0;
    // Scene data may ask for absurd rates; the cap on live particles bounds them anyway.
    double perSecond = std::isfinite(rate) ? std::clamp(static_cast<double>(rate), 0.0, 1e6) : 0.0;
    if (calm) perSecond /= 2;
    // At rate 10 and 0.25 s this is floor(2.5) = 2 for the cycle so far; taking off what was
    // already counted leaves this frame's share, so fractions carry over.
    auto due = static_cast<long long>(std::floor(std::min(elapsed_, cycle) * perSecond + 1e-6));
    emit(static_cast<int>(std::clamp(due - emittedInCycle_, 0LL, static_cast<long long>(INT_MAX))));
    emittedInCycle_ = due;
    if (elapsed_ + 1e-9 < cycle) return;
    if (!loop) {
        playing_ = false;
        return;
    }
    // Taken before beginCycle() clears elapsed_: a 1 s cycle at 1.25 s carries 0.25 s into the
    // next. fresh_ is then cleared because the burst goes out here and would otherwise repeat in
    // the next frame.
    double over = cycle > 0 ? std::fmod(elapsed_, cycle) : 0;
    beginCycle();
    fresh_ = false;
    emit(firstBurst);
    elapsed_ = over;
}

}  // namespace khana
