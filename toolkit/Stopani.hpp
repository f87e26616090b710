#pragma once
#include "platform/core/component.hpp"
#include "toolkit/steps/Step.hpp"
#include "toolkit/steps/run_steps.hpp"

namespace khana {

// Ends a stirring or rolling gesture. It sits on the animated object, whose clip calls one of
// these operations on its last frame. What each one does (the tool goes, the animation holds
// its final pose, the sound rests, praise, what comes next) is that operation's row of `ends`
// in the scene:
//
//     { "type": "Stopani", "ends": [ { "op": "StopAni3", "steps": [ {"destroy": "Spoon2"}, ... ] } ] }
class Stopani : public Component {
public:
    StepTable ends;
    int A = 0;  // a counter rows may use (the flour is dusted twice before rolling)

    void StopAni1() { end("StopAni1"); }
    void StopAni2() { end("StopAni2"); }
    void StopAni3() { end("StopAni3"); }
    void Stopsamosa() { end("Stopsamosa"); }
    void StopDough() { end("StopDough"); }
    void StopFloor() { end("StopFloor"); }
    void StopBailana() { end("StopBailana"); }
    void StopKheer() { end("StopKheer"); }

private:
    void end(const std::string& op);
    StepCounters counters_;
};

void registerStopani();

}  // namespace khana
