/*
 * Shows a like mark whose state is both the sprite on screen and a stored integer. awake has to
 * run first: it finds the image, loads both sprites and picks one from the store. ToggleLike then
 * goes by the sprite shown, not the stored value, and saves the new state.
 */
#include "book/SliderScript.hpp"

#include <string>

#include "book/PackagedSprites.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/ui_image.hpp"
#include "shell/SceneFields.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana {

namespace {
std::string itemKey(int n) { return std::string("Item").append(std::to_string(n)); }
}  // namespace

void SliderScript::awake() {
    rend = partOf<UIImage>(object(), "SliderScript").refAs<UIImage>();
    first = PackagedSprites::load(world(), "like", "SliderScript");
    second = PackagedSprites::load(world(), "liked", "SliderScript");
    rend->sprite = first;
    // With recipeNumber 7 the key is "Item7"; kLiked (20) passes this test and kUnliked (0) does
    // not.
    if (storedInt(world(), itemKey(recipeNumber)) > 0) {
        rend->sprite = second;
        Log::info("Huamn");
    }
}

void SliderScript::ToggleLike(int x) {
    Log::info("Being Pressed");
    if (!rend) throw SceneFault("SliderScript on \"" + object().path() + "\" has no image");
    if (rend->sprite == first) {
        rend->sprite = second;
        Log::info("SpriteFirst");
        storeInt(world(), itemKey(x), kLiked);
    } else if (rend->sprite == second) {
        rend->sprite = first;
        Log::info("Unlike");
        storeInt(world(), itemKey(x), kUnliked);
    }
}

}  // namespace khana
