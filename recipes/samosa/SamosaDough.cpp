/*
 * Drives the dough scene: a routine brings in the containers, then separate button handlers clear
 * the bowl, flour the board, cut the dough and leave. Nothing here enforces the order of those
 * handlers; it rests on which buttons are on stage. The two routines pace themselves with waits
 * that must match the lengths of the tweens they start.
 */
#include "recipes/samosa/SamosaDough.hpp"

#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/tween.hpp"
#include "shell/BackKey.hpp"
#include "shell/GameManager.hpp"
#include "shell/SceneFields.hpp"
#include "toolkit/ActionButton.hpp"
#include "toolkit/NextArrow.hpp"
#include "toolkit/ScenePart.hpp"
#include "toolkit/StirringState.hpp"
#include "toolkit/tovrel.hpp"

namespace khana {

namespace {

constexpr const char* kWho = "SamosaDough";

constexpr FieldsOf need{"SamosaDough"};

}  // namespace

// Both flags are shared across the world and may still be up from earlier play. A Dough flag left
// true would let DoughChange accept folds before a sheet is full.
void SamosaDough::awake() {
    StirringState::of(world()).Anim = false;
    GameManager::of(world()).Dough = false;
    startRoutine(StartScene());
}

// The jumps start at 0.5, 1, 1.5 and 2 seconds and last half a second each, so one container lands
// as the next leaves, and the last lands at 2.5.
Routine SamosaDough::StartScene() {
    for (std::size_t i = 0; i < kOpeningItems; ++i) {
        co_await wait(0.5);
        Vec2 at = elementOf(PSTS, i, "SamosaDough.PSTS");
        tween::jump(elementOf(Items, i, "SamosaDough.Items"), {at.x, at.y, 0}, 1, 1, 0.5f).ease(Ease::Linear);
    }
}

// The button after kneading: the bowl goes and the rolling board comes.
void SamosaDough::Next() {
    World& w = world();
    Object& button = need(BtnNext, "BtnNext");
    // The button stays for another 0.1 seconds, so it is made unpressable at once to keep a second
    // tap from running this again.
    setPressable(button, false, kWho);
    w.destroy(button, 0.1);
    w.destroy(need(bowl, "bowl"), 0.1);
    tovrel_namespace::tovrel::clearBursts(w);
    for (std::size_t i = 0; i < DoughItems.size(); ++i) elementOf(DoughItems, i, "SamosaDough.DoughItems").setActive(true);
}

// The flour pack's button: it sprinkles the board, whose flour shows after a second.
void SamosaDough::Ata() {
    // The pack's first child carries both the particles and the sound of the flour.
    Object& pack = need(FlourPack, "FlourPack");
    partOf<SpriteRenderer>(need(hand, "hand"), kWho).setEnabled(false);
    partOf<ActionButton>(pack, kWho).setEnabled(false);
    partOf<Animator>(pack, kWho).setEnabled(true);
    Object& spout = childOf(pack, 0, kWho);
    partOf<ParticleSystem>(spout, kWho).play();
    partOf<AudioSource>(spout, kWho).play();
    // After the 1 second delay the fade takes 3, so the board is fully floured 4 seconds after the
    // tap.
    tween::fade(need(floursurface, "floursurface"), 1, 3).delay(1);
}

// The knife's button: it comes down through the middle of the rolled dough, which falls
// apart into its two halves.
Routine SamosaDough::Chako() {
    Object& knife = need(Knife1, "Knife1");
    partOf<SpriteRenderer>(need(hand, "hand"), kWho).setEnabled(false);
    partOf<SpriteRenderer>(knife, kWho).sprite = Chakosp;
    partOf<ActionButton>(knife, kWho).setEnabled(false);
    // The hop to the start of the cut ends at 0.5 seconds; the stroke waits until 1 and ends at 3.
    // The wait below makes the cutting sound start together with the stroke.
    tween::jump(knife, {0, 0.73f, 0}, 0.1f, 1, 0.5f).ease(Ease::Linear);
    tween::moveY(knife, -1.49f, 2).ease(Ease::Linear).delay(1);
    co_await wait(1);
    partOf<AudioSource>(need(CutSound, "CutSound"), kWho).play();
    // Counted from 1 second in, this removes the knife at 3.5, half a second after its stroke
    // ends. A shorter delay than 2 would cut the stroke off.
    world().destroy(knife, 2.5);
    co_await wait(1.5);
    // At 2.5 seconds the whole dough is hidden, while the knife is still finishing its stroke, and
    // the praise and arrow follow at once.
    partOf<SpriteRenderer>(need(Dough, "Dough"), kWho).setEnabled(false);
    tovrel_namespace::tovrel::praise(world());
    slideInNext(world());
    tovrel_namespace::tovrel::particles_2(world());
}

// Goes by position, so the filling scene must come directly after this one in the build order.
void SamosaDough::Next1() { world().loadScene(world().sceneIndex() + 1); }

}  // namespace khana
