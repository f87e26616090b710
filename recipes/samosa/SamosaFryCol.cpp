#include "recipes/samosa/SamosaFryCol.hpp"

#include "platform/core/registry.hpp"

namespace khana {

void SamosaFryCol::Fry() {
    if (!(A && B && C && D)) return;
    A = B = C = D = false;
    const StepRow* row = frying.forOp("Fry");
    if (!row) throw SceneFault("\"" + object().path() + "\": SamosaFryCol has no row Fry");
    startRoutine(runSteps(*this, *row, {}, rowCounters_));
}

void registerSamosaFryCol() {
    Registry::global()
        .add<SamosaFryCol>("SamosaFryCol")
        .inherits<Receiver>()
        .field("A", &SamosaFryCol::A)
        .field("B", &SamosaFryCol::B)
        .field("C", &SamosaFryCol::C)
        .field("D", &SamosaFryCol::D)
        .field("frying", &SamosaFryCol::frying)
        .op("Fry", &SamosaFryCol::Fry);
}

}  // namespace khana
