#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"

namespace khana {

// A UI element that reacts to a tap: a press that begins on it and ends on it clicks it
// (the UI pointer pass does the watching). A click runs the listeners the code added, then
// the operation named in the scene data on targetObject (its own object when unset).
class UIButton : public Component {
public:
    bool interactable = true;
    Ref<Object> targetObject;
    std::string operation;
    int argument = 0;
    bool passArgument = false;  // call the operation with `argument`

    using Listener = std::function<void()>;
    int addListener(Listener fn);
    void removeListener(int id);
    void click();
    // Takes presses: enabled, interactable, on an active object.
    bool acceptsPress() const { return interactable && isActiveAndEnabled(); }
    // Held down by a pointer that began on it (drawing may show a down state).
    bool held() const { return held_; }
    void setHeld(bool h) { held_ = h; }

    void onDisable() override { held_ = false; }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
    bool held_ = false;
    bool clicking_ = false;
};

}  // namespace khana
