#pragma once
#include <vector>

#include "platform/core/component.hpp"

namespace khana {

// The favourites page: one button per recipe number, shown while that recipe is liked
// (its key "Item" + number above 0). Refreshed when created and on StartX, which the book
// sends each time the page opens. Recipe numbers start at 1: an entry left empty (null) in
// UIButtons stands for a number that has no recipe.
class MyFavoriteRecipesManager : public Component {
public:
    std::vector<Ref<Object>> UIButtons;

    void awake() override { StartX(); }
    void StartX();
};

}  // namespace khana
