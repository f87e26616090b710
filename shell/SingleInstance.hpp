#pragma once
#include "platform/core/component.hpp"

namespace khana {

// For an object that survives scene loads and that several scenes place (the music "BGS"):
// when a scene is loaded again, its fresh copy finds the survivor of the same name and
// removes itself at once, before the components after this one wake, so one copy plays on.
// Put it first on the object.
class SingleInstance : public Component {
public:
    void awake() override;
};

}  // namespace khana
