/*
 * Lets the player choose the fruit for the run. Awake starts a routine that rolls the panel in,
 * while SelectBtn stores the choice in GameManager, where the later juice scenes read it, and
 * updates the large picture. Choosing again is allowed until Next loads the following scene.
 */
#include "recipes/juice/FruitSelection.hpp"

#include <algorithm>

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/scroll_view.hpp"
#include "shell/BackKey.hpp"
#include "shell/GameManager.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana {

namespace {
constexpr const char* kWho = "FruitSelection";
}  // namespace

void FruitSelection::awake() {
    auto& panel = partOf<ScrollView>(world(), "Panel", kWho);
    // The routine gets a Ref, not a reference, because it runs over many frames and the panel may
    // disappear before it ends.
    startRoutine(AutoScroll(panel.refAs<ScrollView>(), kScrollStart, kScrollEnd, kScrollSeconds));
}

Routine FruitSelection::AutoScroll(Ref<ScrollView> srollRect, float startPosition, float endPosition, float duration) {
    co_await wait(0.5);
    float t = 0;
    do {
        t += static_cast<float>(world().clock().deltaTime) / duration;
        // Rolling from 1 to 0 over 2 s, 0.5 s of movement gives t = 0.25 and position 0.75. The
        // clamp stops a long last frame from overshooting, and since t is tested after the move,
        // the end position is always set.
        float at = startPosition + (endPosition - startPosition) * std::clamp(t, 0.0f, 1.0f);
        ScrollView* view = srollRect.get();
        if (!view) co_return;  // the panel went with its scene
        view->setHorizontalNormalizedPosition(at);
        view->setVerticalNormalizedPosition(at);
        co_await nextFrame();
    } while (t < 1);
}

void FruitSelection::SelectBtn(int Select) {
    // Checked before anything is stored, so a bad number never reaches GameManager.
    if (Select < 0 || static_cast<std::size_t>(Select) >= Sps.size())
        throw SceneFault("FruitSelection.Sps has no picture for fruit " + std::to_string(Select));
    GameManager::of(world()).Fruitsnumber = Select;
    partOf<AudioSource>(world(), "click_1", kWho).play();
    Object* item = Item.get();
    if (!item) throw SceneFault("FruitSelection.Item is not set or was destroyed");
    // The picture jumps in on the first choice only; later choices just change its sprite.
    if (!B) {
        B = true;
        tween::jump(*item, {0, -1.19f, 0}, 2, 1, 0.5f).ease(Ease::Linear).delay(1);
    }
    partOf<SpriteRenderer>(*item, kWho).sprite = Sps[static_cast<std::size_t>(Select)];
    // Runs on every choice, but the target is absolute, so the arrow still ends at 3.9.
    tween::moveX(world().require("next", kWho), 3.9f, 1).ease(Ease::InOutBack).delay(1);
}

void FruitSelection::Next() { world().loadScene(world().sceneIndex() + 1); }

}  // namespace khana
