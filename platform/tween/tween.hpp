#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/time/routine.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/tween_system.hpp"

namespace khana {

class SpriteRenderer;
class UIImage;
class RectTransform;

// A handle to a running tween, for setting it up and steering it:
//
//     tween::moveX(next, 3.9f, 1).ease(Ease::InOutBack).onComplete([this] { ... });
//     Tween grow = tween::scale(dialog, 1, 0.3f);   // keep one to pause or kill it later
//
// It never dangles: once the tween has finished, been killed or lost its target (or the
// world is gone), every call on it does nothing. Modifiers called on a temporary return a
// copy, so no reference to a temporary outlives the statement.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    // The curve of the progress; out-quad unless set.
    Tween& ease(Ease e) &;
    Tween ease(Ease e) && { return std::move(ease(e)); }
    // Seconds before the tween starts and reads its start value.
    Tween& delay(float seconds) &;
    Tween delay(float seconds) && { return std::move(delay(seconds)); }
    // How many times it runs (-1 endless) and how each loop follows the last.
    Tween& loops(int count, LoopType type = LoopType::Restart) &;
    Tween loops(int count, LoopType type = LoopType::Restart) && { return std::move(loops(count, type)); }
    // Runs on the unscaled clock, unaffected by the time scale.
    Tween& realTime(bool on = true) &;
    Tween realTime(bool on = true) && { return std::move(realTime(on)); }
    // Runs when the tween starts (after its delay), before its first value is written.
    Tween& onStart(std::function<void()> fn) &;
    Tween onStart(std::function<void()> fn) && { return std::move(onStart(std::move(fn))); }
    // Runs after the end value is written, in the same update; never for a killed tween
    // or one whose target was destroyed.
    Tween& onComplete(std::function<void()> fn) &;
    Tween onComplete(std::function<void()> fn) && { return std::move(onComplete(std::move(fn))); }

    void pause();
    void play();
    void kill();           // ends it where it is, without its completion callback
    bool active() const;   // neither finished nor killed, and its target lives
    bool playing() const;  // active and not paused

private:
    std::shared_ptr<TweenState> live() const;
    std::weak_ptr<TweenState> state_;
};

// A routine can wait for a tween it started:
//
//     co_await tween::moveX(bowl, 6, 1).ease(Ease::InOutBack);
//
// It resumes in the first routine pass after the tween has ended: finished (same frame as its
// completion callback), killed, or with its target destroyed. An endless tween never ends.
inline WaitAwaiter operator co_await(Tween t) {
    return waitUntil([t] { return !t.active(); });
}

namespace tween {

// What a tween acts on: a reference, pointer or Ref of an object or component. An empty
// one is a fault of the scene data: creating a tween on it throws a SceneFault.
template <class T>
class Target {
public:
    Target(T& t) : ptr_(&t) {}
    Target(T* t) : ptr_(t) {}
    Target(const Ref<T>& r) : ptr_(r.get()), destroyed_(static_cast<bool>(r.life())) {}
    T* get() const { return ptr_; }
    T& require(const char* kind) const {
        if (ptr_) return *ptr_;
        throw SceneFault(std::string("cannot start a ") + kind +
                         " tween: " + (destroyed_ ? "its target was destroyed" : "no target was given"));
    }

private:
    T* ptr_ = nullptr;
    bool destroyed_ = false;
};
using ObjectTarget = Target<Object>;

Tween move(ObjectTarget target, Vec3 to, float duration);
Tween moveX(ObjectTarget target, float x, float duration);
Tween moveY(ObjectTarget target, float y, float duration);
Tween localMove(ObjectTarget target, Vec3 to, float duration);
Tween localMoveX(ObjectTarget target, float x, float duration);
Tween localMoveY(ObjectTarget target, float y, float duration);
// The local scale; a single number scales all three axes.
Tween scale(ObjectTarget target, Vec3 to, float duration);
Tween scale(ObjectTarget target, float to, float duration);
// The world angle about the view axis, the short way round.
Tween rotate(ObjectTarget target, float degrees, float duration);
// y about the vertical axis (the squeeze of the drawn width), z about the view axis.
Tween rotate(ObjectTarget target, Vec3 euler, float duration);
// To a world (jump) or local (localJump) point in `jumps` hops of height `power`.
Tween jump(ObjectTarget target, Vec3 to, float power, int jumps, float duration);
Tween localJump(ObjectTarget target, Vec3 to, float power, int jumps, float duration);
// A shake of the local scale, or of the local angles (y vertical, z view axis), that
// ends where it began. elasticity 0..1: how far it swings back past the rest.
Tween punchScale(ObjectTarget target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween punchRotation(ObjectTarget target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
// The alpha of a sprite; its colour stays.
Tween fade(Target<SpriteRenderer> sprite, float alpha, float duration);
Tween fade(ObjectTarget target, float alpha, float duration);  // its SpriteRenderer
// The fill amount of a UI image, both ends within 0..1.
Tween fill(Target<UIImage> image, float amount, float duration);
Tween fill(ObjectTarget target, float amount, float duration);  // its UIImage
// The anchored position of a UI element.
Tween anchoredMove(Target<RectTransform> rect, Vec2 to, float duration);
Tween anchoredMove(ObjectTarget target, Vec2 to, float duration);  // its RectTransform

// All tweens of an object, its component tweens included. On an empty target they do
// nothing: a destroyed object has no tweens left.
void pause(ObjectTarget target);
void play(ObjectTarget target);
void kill(ObjectTarget target);
bool isTweening(ObjectTarget target, bool playingOnly = false);

}  // namespace tween
}  // namespace khana
