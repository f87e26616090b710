/*
 * Steps through the pictures gathered at creation, hiding the current one and showing its
 * neighbour, with one index as the only state.
 */
#include "book/ImagesSlider.hpp"

#include "book/PageStack.hpp"
#include "platform/core/fault.hpp"
#include "platform/core/log.hpp"

namespace khana {

void ImagesSlider::awake() { list = PageStack::collect(object(), index); }

void ImagesSlider::show(int next) {
    if (list.empty()) throw SceneFault("ImagesSlider on \"" + object().path() + "\" has no pictures");
    // Hidden first: with a single picture, old and new are the same object, which must end up
    // active.
    PageStack::page(list, index, "ImagesSlider.list").setActive(false);
    int count = static_cast<int>(list.size());
    // C++ keeps the sign of the dividend: with 5 pictures, -1 % 5 is -1, and adding 5 gives 4; 5
    // gives 0.
    index = (next % count + count) % count;
    PageStack::page(list, index, "ImagesSlider.list").setActive(true);
}

void ImagesSlider::Right() { show(index + 1); }

void ImagesSlider::Left() {
    Log::info("Workig");
    show(index - 1);
}

}  // namespace khana
