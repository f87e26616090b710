/*
 * Supplies the small steps from which pouring a container into the pot is put together. The
 * movements hand their tween back, so the caller can follow its progress, while the other steps
 * act at once. The bar's progress is kept in RiceMixing and not here, so each fillLoop() run
 * continues where the last one stopped.
 */
#include "recipes/biryani/PotSteps.hpp"

#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/ui_image.hpp"
#include "recipes/biryani/RiceMixing.hpp"
#include "toolkit/ActionButton.hpp"
#include "toolkit/Drag.hpp"
#include "toolkit/ScenePart.hpp"
#include "toolkit/tovrel.hpp"

namespace khana::pot_steps {

namespace {
constexpr const char* kWho = "BowlCol";
}

// Animator and Drag are optional and skipped when absent. Without keepAnimator no Animator is left
// for release() to switch on, so release() has to come first.
void take(Object& container, bool keepAnimator) {
    World& w = container.world();
    if (!keepAnimator)
        if (auto* animator = container.getComponent<Animator>()) w.destroy(*animator);
    partOf<Collider>(container, kWho).setEnabled(false);
    if (auto* drag = container.getComponent<Drag>()) w.destroy(*drag);
}

Tween jumpIn(Object& container, Vec2 at) { return hopTo(container, at); }

Tween hopTo(Object& o, Vec2 at) { return tween::jump(o, {at.x, at.y, 0}, 1, 1, 0.5f).ease(Ease::Linear); }

// InOutBack swings slightly past the target angle before settling on it.
Tween tilt(Object& container, float degrees) { return tween::rotate(container, degrees, 0.5f).ease(Ease::InOutBack); }

void pourEffect(Object& container) {
    Object& spout = childOf(container, 0, kWho);
    partOf<ParticleSystem>(spout, kWho).play();
    partOf<AudioSource>(spout, kWho).play();
}

Tween lower(World& world, const std::string& mask, float by) {
    // The 0.5 s delay equals tilt()'s length, so when both start together the draining begins as
    // the tilt ends.
    return tween::localMoveY(world.require(mask, kWho), -by, 3).ease(Ease::Linear).delay(0.5f);
}

// Shares lower()'s delay and duration, so a layer started with the mask grows as the container
// drains, both ending at 3.5 s.
Tween grow(Object& layer, Vec2 to) {
    return tween::scale(layer, {to.x, to.y, 1}, 3).ease(Ease::Linear).delay(0.5f);
}

Tween leave(Object& container, float x) { return tween::moveX(container, x, 1).ease(Ease::InOutBack); }

void praise(World& world) { tovrel_namespace::tovrel::praise(world); }

void release(Object& b) {
    partOf<Collider>(b, kWho).setEnabled(true);
    partOf<Animator>(b, kWho).setEnabled(true);
}

Routine fillLoop(World& world) {
    for (int i = 0; i < kFillSteps; ++i) {
        // Looked up again on each step, because the component may be destroyed while the routine
        // waits.
        auto* rice = world.findComponent<RiceMixing>();
        if (!rice) throw SceneFault("no RiceMixing in the scene (asked by BowlCol)");
        rice->BarNumber += kFillStep;
        // setFill caps the picture at 1, so rounding in the repeated additions cannot overfill it.
        partOf<UIImage>(world, "Bar1", kWho).setFill(rice->BarNumber);
        co_await wait(0.01);
    }
}

// RiceMixing's lid routines undo this: they hide hand1 and switch the pot's collider back on.
void closeWithLid(Object& pot, const std::string& lid) {
    World& w = pot.world();
    partOf<Collider>(pot, kWho).setEnabled(false);
    Object& c = w.require(lid, kWho);
    partOf<ActionButton>(c, kWho).setEnabled(true);
    partOf<Collider>(c, kWho).setEnabled(true);
    showSprite(w, "hand1", true);
}

void showSprite(World& world, const std::string& name, bool shown) { showSprite(world.require(name, kWho), shown); }

void showSprite(Object& o, bool shown) { partOf<SpriteRenderer>(o, kWho).setEnabled(shown); }

}  // namespace khana::pot_steps
