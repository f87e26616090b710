/*
 * Creates tweens and steers them. A start function builds the track for one kind of motion, checks
 * the target and passes both to the world's TweenSystem, which owns the resulting state and
 * advances it. The returned handle holds only a weak pointer to that state, so its setters write
 * fields that the system reads at a later update. The object-wide functions at the end ask the
 * system for an object's tweens instead of using a handle.
 */
#include "platform/tween/tween.hpp"

#include <cmath>

#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/curves.hpp"
#include "platform/tween/tracks.hpp"
#include "platform/ui/ui_image.hpp"

namespace khana {

// ---- the handle ------------------------------------------------------------------------

std::shared_ptr<TweenState> Tween::live() const {
    // The lock fails once the system has dropped the state. A killed or finished state may stay in
    // the system's list for a while, so the dead flag is tested too.
    auto s = state_.lock();
    return s && !s->dead ? s : nullptr;
}

Tween& Tween::ease(Ease e) & {
    if (auto s = live()) s->ease = e;
    return *this;
}

Tween& Tween::delay(float seconds) & {
    // A negative, infinite or NaN delay becomes 0. Progress is computed from elapsed minus delay,
    // so a new delay shifts a tween that has already started: 0.5 s into a 1 s tween, a delay of
    // 0.2 puts it back to 0.3.
    if (auto s = live()) s->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::loops(int count, LoopType type) & {
    if (auto s = live()) {
        // Any negative count is stored as -1, endless, and 0 becomes a single run.
        s->loops = count < 0 ? -1 : count == 0 ? 1 : count;
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::realTime(bool on) & {
    if (auto s = live()) s->realTime = on;
    return *this;
}

Tween& Tween::onStart(std::function<void()> fn) & {
    // The start callback fires once, so one set after the start is dropped.
    if (auto s = live(); s && !s->started) s->onStart = std::move(fn);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) & {
    if (auto s = live()) s->onComplete = std::move(fn);
    return *this;
}

void Tween::pause() {
    if (auto s = live()) s->paused = true;
}

void Tween::play() {
    if (auto s = live()) s->paused = false;
}

void Tween::kill() {
    // Only marks the state; the system skips it from then on and erases it at its next compaction.
    if (auto s = live()) s->dead = true;
}

bool Tween::active() const {
    auto s = live();
    // The target can be gone before the system's next pass marks the tween dead, so the references
    // are tested here too. needsComponent separates a tween that never had a component from one
    // whose component was destroyed.
    return s && s->object && (!s->needsComponent || s->component);
}

bool Tween::playing() const { return active() && !live()->paused; }

// ---- starting tweens -------------------------------------------------------------------

namespace tween {

namespace {

Tween start(Object& object, Component* component, std::unique_ptr<Track> track, float duration) {
    return Tween(TweenSystem::of(object.world()).add(object, component, std::move(track), duration));
}

Tween start(ObjectTarget target, std::unique_ptr<Track> track, float duration) {
    // The kind is read for the error text before the track is moved away. A throw here leaves
    // nothing added to the system.
    Object& o = target.require(track->kind());
    return start(o, nullptr, std::move(track), duration);
}

template <class C>
Tween startOn(Target<C> target, std::unique_ptr<Track> track, float duration) {
    C& c = target.require(track->kind());
    return start(c.object(), &c, std::move(track), duration);
}

template <class C>
C& componentOf(ObjectTarget target, const char* kind, const char* className) {
    Object& o = target.require(kind);
    if (C* c = o.getComponent<C>()) return *c;
    throw SceneFault(std::string("cannot start a ") + kind + " tween: \"" + o.path() + "\" has no " + className);
}

}  // namespace

Tween move(ObjectTarget target, Vec3 to, float duration) { return start(target, tracks::move(to), duration); }
Tween moveX(ObjectTarget target, float x, float duration) { return start(target, tracks::moveX(x), duration); }
Tween moveY(ObjectTarget target, float y, float duration) { return start(target, tracks::moveY(y), duration); }
Tween localMove(ObjectTarget target, Vec3 to, float duration) { return start(target, tracks::localMove(to), duration); }
Tween localMoveX(ObjectTarget target, float x, float duration) {
    return start(target, tracks::localMoveX(x), duration);
}
Tween localMoveY(ObjectTarget target, float y, float duration) {
    return start(target, tracks::localMoveY(y), duration);
}
Tween scale(ObjectTarget target, Vec3 to, float duration) { return start(target, tracks::scale(to), duration); }
Tween scale(ObjectTarget target, float to, float duration) {
    return start(target, tracks::scale({to, to, to}), duration);
}
Tween rotate(ObjectTarget target, float degrees, float duration) {
    return start(target, tracks::rotate(degrees), duration);
}
Tween rotate(ObjectTarget target, Vec3 euler, float duration) {
    // Only z and y are used; euler.x has no effect.
    return start(target, tracks::rotate(euler.z, euler.y), duration);
}
Tween jump(ObjectTarget target, Vec3 to, float power, int jumps, float duration) {
    return start(target, tracks::jump(to, power, jumps, false), duration);
}
Tween localJump(ObjectTarget target, Vec3 to, float power, int jumps, float duration) {
    return start(target, tracks::jump(to, power, jumps, true), duration);
}
Tween punchScale(ObjectTarget target, Vec3 punch, float duration, int vibrato, float elasticity) {
    return start(target, tracks::punchScale(punch, punchSegments(vibrato, duration), elasticity), duration);
}
Tween punchRotation(ObjectTarget target, Vec3 punch, float duration, int vibrato, float elasticity) {
    return start(target, tracks::punchRotation(punch, punchSegments(vibrato, duration), elasticity), duration);
}

Tween fade(Target<SpriteRenderer> sprite, float alpha, float duration) {
    return startOn(sprite, tracks::fade(alpha), duration);
}
Tween fade(ObjectTarget target, float alpha, float duration) {
    return fade(componentOf<SpriteRenderer>(target, "fade", "SpriteRenderer"), alpha, duration);
}
Tween fill(Target<UIImage> image, float amount, float duration) {
    return startOn(image, tracks::fill(amount), duration);
}
Tween fill(ObjectTarget target, float amount, float duration) {
    return fill(componentOf<UIImage>(target, "fill", "UIImage"), amount, duration);
}
Tween anchoredMove(Target<RectTransform> rect, Vec2 to, float duration) {
    return startOn(rect, tracks::anchoredMove(to), duration);
}
Tween anchoredMove(ObjectTarget target, Vec2 to, float duration) {
    return anchoredMove(componentOf<RectTransform>(target, "anchored move", "RectTransform"), to, duration);
}

// ---- steering an object's tweens --------------------------------------------------------

namespace {
TweenSystem* systemOf(ObjectTarget target) {
    // Looks the system up without adding one, since a world that has none has no tweens to steer.
    // A non-null result also means the target is not empty, which lets the callers dereference
    // target.get().
    Object* o = target.get();
    return o ? o->world().system<TweenSystem>() : nullptr;
}
}  // namespace

void pause(ObjectTarget target) {
    if (auto* s = systemOf(target)) s->pause(*target.get());
}

void play(ObjectTarget target) {
    if (auto* s = systemOf(target)) s->play(*target.get());
}

void kill(ObjectTarget target) {
    if (auto* s = systemOf(target)) s->kill(*target.get());
}

bool isTweening(ObjectTarget target, bool playingOnly) {
    auto* s = systemOf(target);
    return s && s->isTweening(*target.get(), playingOnly);
}

}  // namespace tween
}  // namespace khana
