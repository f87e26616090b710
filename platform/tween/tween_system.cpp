#include "platform/tween/tween_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/motion.hpp"

namespace khana {

namespace {
// Sums of 1/60 s frames come out a hair short of round numbers, and durations arrive as
// floats (0.1f is 0.1000000015): a mark this close counts as reached, so ten 0.1 s loops
// end in frame 60 like the routine wait(1).
double slack(double mark) { return 1e-9 + std::abs(mark) * 1e-6; }
// Shorter tweens count as zero-length, which keeps endless loops of them finite per frame.
constexpr double kShortest = 1e-6;

// The same way there without going past the end or bouncing on it.
Ease smooth(Ease e) {
    switch (e) {
        case Ease::InBack:
        case Ease::InElastic:
        case Ease::InBounce: return Ease::InQuad;
        case Ease::OutBack:
        case Ease::OutElastic:
        case Ease::OutBounce: return Ease::OutQuad;
        case Ease::InOutBack:
        case Ease::InOutElastic:
        case Ease::InOutBounce: return Ease::InOutQuad;
        default: return e;
    }
}
}  // namespace

TweenSystem& TweenSystem::of(World& world) {
    if (auto* s = world.system<TweenSystem>()) return *s;
    return world.addSystem<TweenSystem>(world);
}

std::shared_ptr<TweenState> TweenSystem::add(Object& object, Component* component, std::unique_ptr<Track> track,
                                             double duration) {
    auto t = std::make_shared<TweenState>();
    t->object = object.ref();
    if (component) {
        t->component = component->ref();
        t->needsComponent = true;
    }
    t->track = std::move(track);
    t->duration = std::isfinite(duration) && duration > 0 ? duration : 0;
    t->createdFrame = world_.clock().frame;
    if (reducedMotion(world_)) {
        t->still = t->track->shakes();
        t->track->calm();
    }
    tweens_.push_back(t);
    return t;
}

bool TweenSystem::alive(const TweenState& t) const { return !t.dead && t.object && (!t.needsComponent || t.component); }

void TweenSystem::pause(const Object& object) {
    for (auto& t : tweens_)
        if (t->object.get() == &object) t->paused = true;
}

void TweenSystem::play(const Object& object) {
    for (auto& t : tweens_)
        if (t->object.get() == &object) t->paused = false;
}

void TweenSystem::kill(const Object& object) {
    for (auto& t : tweens_)
        if (t->object.get() == &object) t->dead = true;
    if (!inPass_) compact();
}

bool TweenSystem::isTweening(const Object& object, bool playingOnly) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return t->object.get() == &object && alive(*t) && !(playingOnly && t->paused);
    });
}

std::size_t TweenSystem::count() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [&](const auto& t) { return alive(*t); }));
}

void TweenSystem::tweens() {
    inPass_ = true;
    calm_ = reducedMotion(world_);
    // Tweens added by callbacks during the pass wait for the next one.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenState> t = tweens_[i];  // kept alive while its callbacks run
        if (!t->dead) update(*t);
    }
    inPass_ = false;
    compact();
}

void TweenSystem::sceneLoaded() {
    for (auto& t : tweens_)
        if (!alive(*t)) t->dead = true;
    if (!inPass_) compact();
}

void TweenSystem::compact() {
    std::erase_if(tweens_, [](const auto& t) { return t->dead; });
}

void TweenSystem::fire(TweenState& t, std::function<void()>& callback, const char* which) {
    if (!callback) return;
    // Moved out first: the callback may replace itself through a handle, or kill its tween.
    std::function<void()> fn = std::move(callback);
    callback = nullptr;
    Object* o = t.object.get();
    world_.guard(std::string("tween ") + t.track->kind() + " on \"" + (o ? o->path() : std::string("?")) + "\", " +
                     which + " callback",
                 fn);
}

void TweenSystem::update(TweenState& t) {
    if (!alive(t)) {
        t.dead = true;  // the target died: ended silently
        return;
    }
    if (t.paused) return;
    const Clock& clock = world_.clock();
    const bool sameFrame = t.fresh && clock.frame == t.createdFrame;
    t.fresh = false;
    if (!sameFrame) t.elapsed += t.realTime ? clock.unscaledDeltaTime : clock.deltaTime;

    if (!t.started) {
        if (t.elapsed + slack(t.delay) < t.delay) return;
        t.started = true;
        if (t.still) {
            // Its end is where it began: nothing is read or written, and it is over.
            fire(t, t.onStart, "start");
            t.dead = true;
            fire(t, t.onComplete, "completion");
            return;
        }
        t.track->begin({*t.object.get(), t.component.get()});
        fire(t, t.onStart, "start");
        if (!alive(t)) {
            t.dead = true;
            return;
        }
        if (t.paused) return;
    }

    // Where the tween stands: which loop, and how far into it (0..1).
    const bool endless = t.loops < 0;
    const double loops = endless ? 0 : std::max(1, t.loops);
    double loop = 0, p = 1;
    bool finished = false;
    if (t.duration < kShortest) {
        finished = true;
        loop = endless ? 0 : loops - 1;
    } else {
        const double local = std::max(0.0, t.elapsed - t.delay);
        loop = std::floor((local + slack(local)) / t.duration);
        p = std::clamp(local / t.duration - loop, 0.0, 1.0);
        if (!endless && loop >= loops) {
            finished = true;
            loop = loops - 1;
            p = 1;
        }
    }
    if (t.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1) p = 1 - p;
    const auto increment = t.loopType == LoopType::Incremental ? static_cast<std::int64_t>(loop) : 0;

    t.track->apply({*t.object.get(), t.component.get()}, easeAt(calm_ ? smooth(t.ease) : t.ease, static_cast<float>(p)), increment);
    if (finished) {
        t.dead = true;
        fire(t, t.onComplete, "completion");
    }
}

}  // namespace khana
