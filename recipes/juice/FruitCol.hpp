#pragma once
#include "platform/core/component.hpp"

namespace khana {

// On the fruit being washed: while the shower's water (a collider tagged "Tag1") stays on it,
// its dust (child 0) fades a little every physics step, and only then; a release keeps what
// was washed. Once the dust is gone the shower goes, "next" slides in and the child is praised.
class FruitCol : public Component {
public:
    static constexpr float kWashPerStep = 0.005f;
    static constexpr const char* kWaterTag = "Tag1";

    void onTriggerStay(Collider& other) override;

private:
    void washed();
    bool done_ = false;  // several physics steps may come in one frame before the shower is gone
};

}  // namespace khana
