#pragma once
#include "platform/core/component.hpp"

namespace khana {

class RectTransform;

// A panel that slides in from the right (anchored x 0) and back out (x 635), 0.5 s each.
class Slider2 : public Component {
public:
    Ref<RectTransform> ricesel;

    static constexpr float kOpenX = 0, kClosedX = 635, kSeconds = 0.5f;

    void OpenRicesel();
    void Close();
};

}  // namespace khana
