#pragma once
#include "platform/core/component.hpp"

namespace khana {

// The straw of the juice glass: holding it drinks, each hold aiming one unit lower than the
// last hold's target over 10 s; an empty glass (level at -2 or below) offers the refill.
class Pipedown : public Component {
public:
    Ref<Object> Sp;        // the juice level: local y 0 when full
    Ref<Object> Refilbtn;  // the refill button

    float A = 0;  // where the current drink heads
    float B = 0;  // where the next drink counts from

    static constexpr float kEmpty = -2.0f;
    static constexpr float kSipDepth = 1.0f;
    static constexpr float kSipSeconds = 10.0f;

    void onPointerDown() override;
    void onPointerUp() override;
    void Refil();

private:
    Object& level();
};

}  // namespace khana
