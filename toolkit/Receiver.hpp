#pragma once
#include <string>

#include "platform/core/component.hpp"
#include "platform/time/routine.hpp"
#include "toolkit/steps/Step.hpp"
#include "toolkit/steps/run_steps.hpp"

namespace khana {

// A pot, bowl, pan or cutter that items are dropped onto. When an item enters its trigger,
// it answers with the click and the hit burst (unless the item carries the quiet tag), then
// runs the item's row of `accepts`, its own routine for every contact. Items without a row
// get only the feedback. What the rows do is scene data:
//
//     { "type": "Receiver", "accepts": [
//       { "item": "CuminSeedBowl", "steps": [ {"take": true}, {"hop": [-1.59, 0.96]}, {"wait": 1}, ... ] } ] }
class Receiver : public Component {
public:
    StepTable accepts;
    bool feedback = true;               // the click and the hit burst on every contact
    std::string quietTag = "Spoons";    // items with this tag enter without them
    float readyAfter = 0.1f;            // contacts this soon after waking are ignored
    std::string logPrefix;              // given: every contact logs it followed by the item's name

    void awake() override;
    void onTriggerEnter(Collider& other) override;

private:
    Routine contact(Ref<Object> entering);
    double awokeAt_ = 0;
};

}  // namespace khana
