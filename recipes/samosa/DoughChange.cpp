/*
 * Turns taps on a full sheet into a two-step fold, swapping the sheet's sprite each time. The
 * shared Dough flag gates it: DoughBowl::Filled raises it, and the second tap lowers it again
 * before the folded row runs.
 */
#include "recipes/samosa/DoughChange.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "shell/GameManager.hpp"
#include "toolkit/ActionButton.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana {

namespace {

constexpr const char* kWho = "DoughChange";

constexpr FieldsOf need{"DoughChange"};

// Gives a fault naming the missing index instead of reading past the end of a short list.
const SpriteName& look(const std::vector<SpriteName>& samosas, std::size_t i) {
    if (i < samosas.size()) return samosas[i];
    throw SceneFault("DoughChange.Samosas has no element " + std::to_string(i));
}

}  // namespace

void DoughChange::onPointerDown() {
    GameManager& game = GameManager::of(world());
    // Taps before the sheet is full are neither counted nor heard.
    if (!game.Dough) return;
    Object& sheet = object();
    World& w = world();
    ++A;
    partOf<AudioSource>(need(FoldSound, "FoldSound"), kWho).play();
    if (A == 1) {
        partOf<SpriteRenderer>(childOf(sheet, 0, kWho), kWho).setEnabled(false);
        partOf<SpriteRenderer>(sheet, kWho).sprite = look(Samosas, 0);
        return;
    }
    if (A != 2) return;
    partOf<SpriteRenderer>(sheet, kWho).sprite = look(Samosas, 1);
    // The folded samosa takes no more drops or physics. Either part may be absent, so each is
    // looked up before it is destroyed.
    if (auto* c = sheet.getComponent<Collider>()) w.destroy(*c);
    if (auto* b = sheet.getComponent<Rigidbody>()) w.destroy(*b);
    Object& s = need(spoon, "spoon");
    // The spoon becomes tappable again for the next sheet, and the hint moves from hand2 back to
    // hand.
    partOf<Collider>(s, kWho).setEnabled(true);
    partOf<ActionButton>(s, kWho).setEnabled(true);
    A = 0;
    partOf<SpriteRenderer>(need(hand2, "hand2"), kWho).setEnabled(false);
    partOf<SpriteRenderer>(need(hand, "hand"), kWho).setEnabled(true);
    // Lowered before the row runs, so further taps do nothing until another sheet is filled.
    game.Dough = false;
    folded.runOp(*this, "Folded");
}

}  // namespace khana
