#pragma once
#include "platform/core/component.hpp"
#include "toolkit/steps/Step.hpp"

namespace khana {

// Ends a stirring or rolling gesture. It sits on the animated object, whose clip calls an
// operation on its last frame: each op row of `ends` is one (StopAni1, StopDough, ...). What it
// does (the tool goes, the animation holds its final pose, the sound rests, praise, what comes
// next) is that row, in the scene:
//
//     { "type": "Stopani", "ends": [ { "op": "StopAni3", "steps": [ {"destroy": "Spoon2"}, ... ] } ] }
class Stopani : public Component {
public:
    StepTable ends;
    int A = 0;  // a counter rows may use (the flour is dusted twice before rolling)
};

}  // namespace khana
