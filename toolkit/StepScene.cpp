#include "toolkit/StepScene.hpp"

#include "platform/core/registry.hpp"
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
        if (required) throw SceneFault("\"" + object().path() + "\": StepScene has no row " + op);
        return;
    }
    startRoutine(runSteps(*this, *row, {}, counters_));
}

void registerStepScene() {
    Registry::global()
        .add<StepScene>("StepScene")
        .field("rows", &StepScene::rows)
        .field("Items", &StepScene::Items)
        .field("PSTS", &StepScene::PSTS)
        .field("BarNumber", &StepScene::BarNumber)
        .field("A", &StepScene::A)
        .field("B", &StepScene::B)
        .field("C", &StepScene::C)
        .field("nextScene", &StepScene::nextScene)
        .op("Btns", &StepScene::Btns)
        .op("Next", &StepScene::Next);
}

}  // namespace khana
