#include "recipes/kheer/KherrMixing.hpp"

#include "platform/core/world.hpp"
#include "shell/BackKey.hpp"
#include "shell/GameManager.hpp"
#include "shell/SceneFields.hpp"
#include "toolkit/ActionButton.hpp"
#include "toolkit/ScenePart.hpp"
#include "toolkit/StirringState.hpp"

namespace khana {

namespace {

constexpr const char* kWho = "KherrMixing";

constexpr FieldsOf need{"KherrMixing"};

}  // namespace

// A stirring dish cooked earlier in this run leaves the stirring started; the kheer's first
// stroke must find it clear to show the stirred kheer, as every stirring scene does.
void KherrMixing::awake() { StirringState::of(world()).Anim = false; }

void KherrMixing::Next() {
    World& w = world();
    Object& arrow = need(next, "next");
    // The arrow stays for another 0.1 s, so its button is switched off at once; otherwise a second
    // tap in that time could run Next again.
    partOf<ActionButton>(arrow, kWho).setEnabled(false);
    w.destroy(arrow, kArrowGoesAfter);
    w.destroy(need(bowl, "bowl"));
    elementOf(Items, 0, "KherrMixing.Items").setActive(true);
    elementOf(Items, 1, "KherrMixing.Items").setActive(true);
}

void KherrMixing::Next1() {
    GameManager::of(world()).SceneNumber = kDecoratingSceneNumber;
    elementOf(Loadsceeenee, 0, "KherrMixing.Loadsceeenee").setActive(false);
    elementOf(Loadsceeenee, 1, "KherrMixing.Loadsceeenee").setActive(true);
}

}  // namespace khana
