#pragma once

#include "platform/core/component.hpp"

namespace khana {

// The kheer decorating scene: three topping buttons, in any order, each fading its topping
// in with its burst and sound; once all three are on, the arrow slides in to the results.
class KheerDeco : public Component {
public:
    bool A = false;  // the first topping ("Layer") is on
    bool B = false;  // the second ("Kajo")
    bool C = false;  // the third ("Almonds")
    // Set in the scene: each topping's sprite and its effect object (particles and sound).
    Ref<Object> Layer, AC, Kajo, KP, Almonds, AP;
    Ref<Object> next;

    static constexpr int kResultsScene = 19;
    static constexpr float kFadeTime = 1;
    static constexpr float kFadeDelay = 1;
    static constexpr float kArrowX = 1.9f;

    void Buttons(int Select);
    void Next();
};

}  // namespace khana
