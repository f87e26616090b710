#pragma once
#include "platform/core/component.hpp"

namespace khana {

// On the washing potato, whose trigger the brush ("cleaner", tagged "Tag1") scrubs: every
// physics step the brush stays on it, the foam and the scrubbing sound run and the clean skin
// (child 0) shows a little more, 0.005 of alpha a step; once it is whole the brush goes, the
// scene celebrates and "next" slides in. Letting go keeps the skin as far as it got.
class Potatocol : public Component {
public:
    Ref<Object> hand2;  // set in the scene: the brush's hint

    static constexpr float kScrubStep = 0.005f;
    static constexpr const char* kBrushTag = "Tag1";

    void onTriggerStay(Collider& other) override;
};

}  // namespace khana
