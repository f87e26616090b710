#pragma once
#include <vector>

#include "platform/core/object.hpp"

namespace khana {

// What the book's page stacks share (Manager, managerpractice, ImagesSlider): the children
// of one object, one of them shown at a time.
class PageStack {
public:
    PageStack() = delete;

    // Every child of `owner` in child order, each switched off; the first shown again when
    // `index` is 0 (another index leaves them all hidden until the first page is asked for).
    static std::vector<Ref<Object>> collect(Object& owner, int index);
    // Page i of the list, or a fault naming the list's owner.
    static Object& page(const std::vector<Ref<Object>>& list, int i, const std::string& askedBy);
};

}  // namespace khana
