#include "book/Manager.hpp"

#include "book/PageStack.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "shell/BackKey.hpp"
#include "shell/GameSettings.hpp"

namespace khana {

void Manager::awake() {
    list = PageStack::collect(object(), index);
    if (list.size() < static_cast<std::size_t>(kPagesNeeded))
        throw SceneFault("Manager on \"" + object().path() + "\" needs " + std::to_string(kPagesNeeded) + " pages, found " +
                         std::to_string(list.size()));
}

void Manager::RecipeButton(int Btn) {
    Object& next = PageStack::page(list, Btn, "Manager.list");
    PageStack::page(list, index, "Manager.list").setActive(false);
    // Leaving the options page also puts away the page it lay over, unless that is the page
    // asked for: otherwise two pages would stay open, the later one drawn over the other.
    if (index == kOptionsPage && under_ >= 0 && under_ != Btn) PageStack::page(list, under_, "Manager.list").setActive(false);
    under_ = -1;
    index = Btn;
    next.setActive(true);
    if (Btn == kFavouritesPage) {
        if (!FavoritePannel) throw SceneFault("Manager.FavoritePannel is not set");
        CallResult r = callOperation(*FavoritePannel, "StartX");
        if (!r.problem.empty()) throw SceneFault("Manager: " + r.problem);
    }
}

void Manager::option() {
    Object& options = PageStack::page(list, kOptionsPage, "Manager.list");
    if (index != kOptionsPage) under_ = index;
    index = kOptionsPage;
    options.setActive(true);
}

void Manager::BackBtn() { world().loadScene(BackKey::kSelection); }

void Manager::RateUsLink() { GameSettings::open(world(), GameSettings::of(world()).storePage()); }

}  // namespace khana
