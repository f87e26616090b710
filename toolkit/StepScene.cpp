/*
 * Starts rows of steps by operation name, all sharing one set of counters.
 */
#include "toolkit/StepScene.hpp"

#include "platform/core/world.hpp"

namespace khana {

void StepScene::awake() { run("Start", false); }

void StepScene::Btns(int Select) { run("Btns" + std::to_string(Select), true); }

void StepScene::Next() {
    if (nextScene < 0) throw SceneFault("\"" + object().path() + "\": StepScene has no nextScene");
    world().loadScene(nextScene);
}

void StepScene::run(const std::string& op, bool required) {
    const StepRow* row = rows.forOp(op);
    if (!row) {
        // A scene may leave out Start, but Btns(2) without a row "Btns2" is a fault.
        if (required) throw SceneFault("\"" + object().path() + "\": StepScene has no row " + op);
        return;
    }
    startRoutine(runSteps(*this, *row, {}, counters_));
}

}  // namespace khana
