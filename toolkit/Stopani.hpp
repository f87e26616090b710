#pragma once
#include "platform/core/component.hpp"
#include "platform/time/routine.hpp"

namespace khana {

// Ends a stirring or rolling gesture. It sits on the animated object; the last frame of the
// gesture's clip calls one of these operations: the tool goes, the animation holds its final
// pose, the stirring sound rests, the player is praised, and what comes next is brought in.
class Stopani : public Component {
public:
    int A = 0;  // calls of StopFloor so far

    void StopAni1();
    void StopAni2();
    void StopAni3();
    void Stopsamosa();
    void StopDough();
    void StopFloor();
    void StopBailana();
    void StopKheer();

private:
    void freezeOwnAnimation();
    // Routine, so the four late bowls of the biryani pot arrive half a second apart.
    Routine bringLateBowls();
};

void registerStopani();

}  // namespace khana
