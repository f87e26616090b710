/*
 * Gathers an object's children as a list of pages and looks pages up by number. Callers keep the
 * list and the current index themselves; nothing is stored here.
 */
#include "book/PageStack.hpp"

#include <string>

#include "platform/core/fault.hpp"

namespace khana {

std::vector<Ref<Object>> PageStack::collect(Object& owner, int index) {
    std::vector<Ref<Object>> list;
    for (Object* child : owner.children()) list.push_back(child->ref());
    // A separate pass, so no page is switched while the owner's children are still being walked.
    for (auto& page : list) page->setActive(false);
    if (index == 0 && !list.empty()) list.front()->setActive(true);
    return list;
}

Object& PageStack::page(const std::vector<Ref<Object>>& list, int i, const std::string& askedBy) {
    if (i < 0 || static_cast<std::size_t>(i) >= list.size())
        throw SceneFault(askedBy + " has no page " + std::to_string(i) + " (it holds " + std::to_string(list.size()) + ")");
    // A page may have been destroyed since it was collected; its entry stays in the list, so the
    // other numbers do not shift.
    if (Object* o = list[static_cast<std::size_t>(i)].get()) return *o;
    throw SceneFault(askedBy + ": page " + std::to_string(i) + " is gone");
}

}  // namespace khana
