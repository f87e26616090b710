#pragma once
#include "platform/core/component.hpp"

namespace khana {

// The back key on screen, for devices that have none (a tablet without keys): its action
// button calls Back, and the scene answers in the next frame exactly as it answers the key.
// Each scene places it where the back key leads, clear of what the child plays with.
class BackButton : public Component {
public:
    void Back();
};

}  // namespace khana
