/*
 * Keeps a button's listeners under ids and runs a click over a copy of them, then the named
 * operation, guarding against re-entry.
 */
#include "platform/ui/ui_button.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"

namespace khana {

int UIButton::addListener(Listener fn) {
    // Ids count up and are not reused, so removing a stale id does nothing.
    int id = nextId_++;
    listeners_.push_back({id, std::move(fn)});
    return id;
}

void UIButton::removeListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void UIButton::click() {
    if (clicking_) return;  // an operation that clicks its own button again
    clicking_ = true;
    auto copy = listeners_;  // a listener may add or remove listeners
    // Any listener may destroy this button, so self is tested before members are touched again,
    // even for clearing clicking_.
    Ref<UIButton> self = refAs<UIButton>();
    for (auto& e : copy) {
        if (!self) break;
        world().guard("UIButton click on \"" + object().path() + "\"", e.fn);
    }
    if (self && !operation.empty()) {
        Object& target = targetObject ? *targetObject : object();
        CallResult r = passArgument ? callOperation(target, operation, argument) : callOperation(target, operation);
        if (!r.problem.empty()) world().reportFault("UIButton on \"" + object().path() + "\": " + r.problem);
    }
    if (self) clicking_ = false;
}

}  // namespace khana
