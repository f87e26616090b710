#pragma once
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "toolkit/steps/Step.hpp"
#include "toolkit/steps/run_steps.hpp"

namespace khana {

// The controller of a scene that needs no code of its own: what it does is rows of steps in
// the scene file. The row "Start" runs when the scene opens, "Btns1", "Btns2", ... when a button
// calls Btns with that number; Next loads the scene `nextScene` names (the back key is the
// scene's BackKey, placed beside it). It holds the progress of the scene's stirrings and rollings (BarNumber) and
// counters the rows of the scene share (A, B, C), with the objects an opening brings on
// (Items, PSTS):
//
//     { "type": "StepScene", "Items": ["Flour", "Water"], "PSTS": [[-3, -1], [-1.8, -1]],
//       "nextScene": 19, "rows": [ { "op": "Start", "steps": [ {"bringOn": "self"} ] } ] }
class StepScene : public Component {
public:
    StepTable rows;
    std::vector<Ref<Object>> Items;
    std::vector<Vec2> PSTS;
    float BarNumber = 0;
    int A = 0, B = 0, C = 0;
    int nextScene = -1;  // the build index Next loads; -1: none

    void awake() override;

    void Btns(int Select);
    void Next();

private:
    void run(const std::string& op, bool required);
    StepCounters counters_;
};

}  // namespace khana
