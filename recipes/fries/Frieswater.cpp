/*
 * Runs the soaking scene in three calls. Next swaps the soaking bowl for the draining stage,
 * BowlTouch plays the pouring as a timed routine and then slides in the second arrow, and Next1
 * loads the scene that follows by index.
 */
#include "recipes/fries/Frieswater.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/tween.hpp"
#include "shell/BackKey.hpp"
#include "shell/SceneFields.hpp"
#include "toolkit/ActionButton.hpp"
#include "toolkit/NextArrow.hpp"
#include "toolkit/ScenePart.hpp"
#include "toolkit/tovrel.hpp"

namespace khana {

namespace {
constexpr const char* kWho = "Frieswater";
}

void Frieswater::Next() {
    World& w = world();
    Object& arrow = required(next, "Frieswater.next");
    // The arrow stays for another 0.1 s, so its button goes off first; a second tap would ask for
    // a bowl that is already gone.
    partOf<ActionButton>(arrow, kWho).setEnabled(false);
    w.destroy(arrow, 0.1);
    w.destroy(required(bowl, "Frieswater.bowl"));
    for (std::size_t i = 0; i < kStageItems; ++i) elementOf(Items, i, "Frieswater.Items").setActive(true);
}

Routine Frieswater::BowlTouch() {
    Object& bowlNew = required(BowlNew, "Frieswater.BowlNew");
    // Must be read before the jump starts, since the way back ends at this point.
    PSTS = bowlNew.position().xy();
    partOf<SpriteRenderer>(required(hand1, "Frieswater.hand1"), kWho).setEnabled(false);
    partOf<ActionButton>(bowlNew, kWho).setEnabled(false);
    tween::jump(bowlNew, {1.07f, 0.28f, 0}, 1, 1, 0.5f).ease(Ease::Linear);
    tween::rotate(bowlNew, 38.78f, 1).ease(Ease::Linear);
    co_await wait(0.5);
    Object& pour = required(BowlPart, "Frieswater.BowlPart");
    partOf<ParticleSystem>(pour, kWho).play();
    partOf<AudioSource>(pour, kWho).play();
    tween::localMoveX(required(Mask1, "Frieswater.Mask1"), -3.24f, 3).ease(Ease::Linear);
    // As long as the mask's slide, so the bowl turns back only when the water has drained.
    co_await wait(3);
    // Fetched again after the waits: the bowl may have been destroyed meanwhile, and the check
    // then faults instead of using a dead reference.
    Object& back = required(BowlNew, "Frieswater.BowlNew");
    tween::jump(back, {PSTS.x, PSTS.y, 0}, 1, 1, 0.5f).ease(Ease::Linear);
    tween::rotate(back, 0, 1).ease(Ease::Linear);
    tween::moveX(required(next1, "Frieswater.next1"), kNextArrowX, 1).ease(Ease::InOutBack);
    tovrel_namespace::tovrel::particles_1(world());
    tovrel_namespace::tovrel::amazing(world());
}

void Frieswater::Next1() { world().loadScene(world().sceneIndex() + 1); }

}  // namespace khana
