#pragma once
#include "platform/core/ref.hpp"
#include "platform/time/routine.hpp"
#include "toolkit/steps/Step.hpp"

namespace khana {

class Component;
class Object;

// Runs one row as a routine of `owner`: each step in turn, waits and awaited tweens
// suspending the routine. `item` is the object the row is for (empty for operation rows).
// A step whose object has gone since the scene loaded (what the child did took it away) does
// nothing and the row goes on; a part missing on a live object stops the row with a
// scene-data fault naming the owner, the row and the step.
Routine runSteps(Component& owner, StepRow row, Ref<Object> item, StepCounters& counters);

}  // namespace khana
