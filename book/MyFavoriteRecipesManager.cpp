/*
 * Reads the stored value of each recipe and switches its button on or off to match; it only reads
 * the store, so a changed value shows at the next StartX.
 */
#include "book/MyFavoriteRecipesManager.hpp"

#include <string>

#include "platform/core/log.hpp"
#include "shell/SceneFields.hpp"

namespace khana {

void MyFavoriteRecipesManager::StartX() {
    for (std::size_t i = 0; i < UIButtons.size(); ++i) {
        Object* button = UIButtons[i].get();
        if (!button) continue;
        // The position in the list is the recipe number: UIButtons[3] reads "Item3", so removing
        // an entry would shift the later ones.
        int value = storedInt(world(), std::string("Item").append(std::to_string(i)));
        if (value > 0) {
            Log::info("Value" + std::to_string(value));
            button->setActive(true);
        } else {
            Log::info("else Portion of UIManagerFavorite");
            button->setActive(false);
        }
    }
}

}  // namespace khana
