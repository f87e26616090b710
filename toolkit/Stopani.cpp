/*
 * Starts the `ends` row matching the called operation as a routine; an operation without a row is
 * a scene fault.
 */
#include "toolkit/Stopani.hpp"

#include "platform/core/registry.hpp"

namespace khana {

void Stopani::end(const std::string& op) {
    const StepRow* row = ends.forOp(op);
    if (!row) throw SceneFault("\"" + object().path() + "\": Stopani has no row for " + op + " in its ends");
    // The item ref is empty, so steps aimed at an item are skipped. `counters_` goes by reference,
    // letting counts carry over between calls.
    startRoutine(runSteps(*this, *row, {}, counters_));
}

void registerStopani() {
    Registry::global()
        .add<Stopani>("Stopani")
        .field("ends", &Stopani::ends)
        .field("A", &Stopani::A)
        .op("StopAni1", &Stopani::StopAni1)
        .op("StopAni2", &Stopani::StopAni2)
        .op("StopAni3", &Stopani::StopAni3)
        .op("Stopsamosa", &Stopani::Stopsamosa)
        .op("StopDough", &Stopani::StopDough)
        .op("StopFloor", &Stopani::StopFloor)
        .op("StopBailana", &Stopani::StopBailana)
        .op("StopKheer", &Stopani::StopKheer);
}

}  // namespace khana
