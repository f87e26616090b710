#pragma once
#include "platform/core/component.hpp"

namespace khana {

class RectTransform;

// A panel that slides in from the left (anchored x 0) and back out (x -543), 0.5 s each.
class OptionSlider : public Component {
public:
    Ref<RectTransform> MainMenu;

    static constexpr float kOpenX = 0, kClosedX = -543, kSeconds = 0.5f;

    void OptoinMenu();
    void CloseOptoinMenu();
};

}  // namespace khana
