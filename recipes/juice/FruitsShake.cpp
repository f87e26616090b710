/*
 * Runs the blending scene. Awake shows the chosen fruit's bowl, and Btn is a routine in two halves
 * around a 5 s wait: the first starts the blender and the rising juice, the second stops the
 * sound, removes the pieces and brings in the arrow. Next loads the results by fixed index.
 */
#include "recipes/juice/FruitsShake.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/tween.hpp"
#include "recipes/juice/JuiceParts.hpp"
#include "shell/BackKey.hpp"
#include "toolkit/ScenePart.hpp"
#include "toolkit/tovrel.hpp"

namespace khana {

namespace {
constexpr const char* kWho = "FruitsShake";
}  // namespace

void FruitsShake::awake() {
    const Ref<Object>& bowl = ofChosenFruit(world(), FruitsBowl, "FruitsShake.FruitsBowl");
    // The list may be long enough yet hold an empty entry, so the reference is tested before use.
    if (!bowl) throw SceneFault("FruitsShake.FruitsBowl: the chosen fruit's bowl is not set");
    bowl->setActive(true);
}

Routine FruitsShake::Btn() {
    World& w = world();
    // The button, juice and pictures are checked before anything moves, so a missing one faults
    // before the blending has begun.
    Object& button = w.require("BtnMixer", kWho);
    Object* juice = MixerJuice.get();
    if (!juice) throw SceneFault("FruitsShake.MixerJuice is not set or was destroyed");
    if (Btns.size() < 2) throw SceneFault("FruitsShake.Btns needs two pictures");

    partOf<SpriteRenderer>(w, "hand", kWho).setEnabled(false);
    // Ten loops of 0.1 s: the jug shakes for about 1 s of the 5 s of blending.
    tween::punchRotation(w.require("Mixer", kWho), {0, 0, 2}, 0.1f, 1, 0.1f).ease(Ease::Linear).loops(10, LoopType::Incremental);
    partOf<AudioSource>(w, "Blender", kWho).play();
    partOf<Collider>(button, kWho).setEnabled(false);  // one press only
    partOf<SpriteRenderer>(button, kWho).sprite = Btns[0];
    juice->setActive(true);
    partOf<SpriteRenderer>(*juice, kWho).sprite = ofChosenFruit(world(), JuiceLayers, "FruitsShake.JuiceLayers");
    // Ends 8.5 s after the press, so the juice keeps rising for 3.5 s after the blender stops.
    tween::localMoveY(w.require("MaskF", kWho), 5, 8).ease(Ease::Linear).delay(0.5f);
    tween::rotate(w.require("jug-cap", kWho), 0, 1).ease(Ease::Linear);

    co_await wait(5);
    partOf<AudioSource>(w, "Blender", kWho).stop();
    // Looked up again because the earlier reference may no longer be valid after the wait.
    partOf<SpriteRenderer>(w.require("BtnMixer", kWho), kWho).sprite = Btns[1];
    // The pieces are blended: the ice and the fruit go, the juice goes on rising.
    for (int i = 0; i < kIceCubes; ++i) w.destroy(w.require("Cube" + std::to_string(i), kWho));
    // Fruit pieces are Cub0 to Cub8 and ice cubes Cube0 to Cube4; the names differ by one letter,
    // so keep the prefixes apart.
    for (int i = 0; i < kFruitPieces; ++i) w.destroy(w.require("Cub" + std::to_string(i), kWho));
    // Starts 6 s after the press and arrives at 7 s, before the juice has stopped rising.
    tween::moveX(w.require("next", kWho), 3.9f, 1).ease(Ease::InOutBack).delay(1);
    tovrel_namespace::tovrel::very_good(w);
    tovrel_namespace::tovrel::particles_2(w);
}

void FruitsShake::Next() { world().loadScene(kResultsScene); }

}  // namespace khana
