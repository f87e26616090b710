#pragma once
#include <vector>

#include "platform/core/component.hpp"

namespace khana {

// Scene 20, "RecipeScene": the recipe book, a stack of pages of which one shows at a time:
// the contents (page 0), the recipes, the options page (2) that lies over the page shown
// before it, and the favourites (24), refreshed each time it opens. Back, the back key
// and the rate button leave or link out.
class Manager : public Component {
public:
    static constexpr int kOptionsPage = 2;
    static constexpr int kFavouritesPage = 24;
    static constexpr int kPagesNeeded = 25;

    std::vector<Ref<Object>> list;  // the pages: the children of this object, collected at creation
    int index = 0;                  // the page shown now
    Ref<Object> FavoritePannel;     // carries MyFavoriteRecipesManager

    void awake() override;

    void RecipeButton(int Btn);
    void option();
    void BackBtn();
    void RateUsLink();

    // The page the options page lies over while it is open; -1 when it is closed.
    int pageUnderOptions() const { return under_; }

private:
    int under_ = -1;
};

}  // namespace khana
