#pragma once
#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"

namespace khana {

class UIImage;

// The like button of a recipe page: shows "like" or "liked" and keeps the choice under
// "Item" + the recipe's number (20 liked, 0 unliked; the key is never removed).
class SliderScript : public Component {
public:
    Ref<UIImage> rend;   // the UI image of this object, found at creation
    SpriteName first;    // "like"
    SpriteName second;   // "liked"
    int recipeNumber = 0;

    static constexpr int kLiked = 20;
    static constexpr int kUnliked = 0;

    void awake() override;
    // The key is chosen by x, which the page passes as its own recipe number.
    void ToggleLike(int x);
};

}  // namespace khana
