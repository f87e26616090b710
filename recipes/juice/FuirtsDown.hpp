#pragma once
#include "platform/core/component.hpp"

namespace khana {

// A bowl of berries above the catching bowl: each tap lets the next berry (child A, its rigid
// body held still until then) fall, with a click; the eighth tap empties it, and the bowl
// takes no more taps, the hint goes and "next" slides in with praise. The berries lie behind
// the bowl for taps, so a tap on a berry over the bowl is a tap on the bowl.
class FuirtsDown : public Component {
public:
    int A = 0;  // the next berry to fall

    static constexpr int kBerries = 8;

    void onPointerDown() override;
};

}  // namespace khana
