/*
 * Shows one page of a collected list and swaps it by number.
 */
#include "book/managerpractice.hpp"

#include "book/PageStack.hpp"
#include "shell/GameSettings.hpp"

namespace khana {

void managerpractice::awake() { list = PageStack::collect(object(), index); }

void managerpractice::RecipeButton(int Btn) {
    // Looked up before anything changes: if this throws, the current page stays active and index
    // keeps its value.
    Object& next = PageStack::page(list, Btn, "managerpractice.list");
    PageStack::page(list, index, "managerpractice.list").setActive(false);
    index = Btn;
    next.setActive(true);
}

void managerpractice::RateUsLink() { GameSettings::open(world(), GameSettings::of(world()).storePage()); }

}  // namespace khana
