#pragma once
#include <optional>
#include <string_view>

namespace khana {

// The easing curves of tweens: each maps the normalised time t (0..1) to a progress that
// starts at 0 and ends at 1, possibly overshooting in between.
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// The overshoot of the back curves.
inline constexpr float kBackOvershoot = 1.70158f;

// Progress of the curve at t. The ends are exact: 0 at t <= 0 and 1 at t >= 1.
float easeAt(Ease ease, float t);

// The ease of that name as scene data writes it ("Linear", "InOutBack", "OutBounce"), if any.
std::optional<Ease> easeNamed(std::string_view name);

}  // namespace khana
