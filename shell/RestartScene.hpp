#pragma once
#include "platform/core/component.hpp"

namespace khana {

// A button handler that brings the game back to normal speed.
class RestartScene : public Component {
public:
    void ResetScene();
};

}  // namespace khana
