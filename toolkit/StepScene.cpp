#include "toolkit/StepScene.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"

namespace khana {

void StepScene::awake() { run("Start", false); }

// Held, the key goes on loading every frame until the new scene is in, as every scene's does.
void StepScene::update() {
    auto* input = world().system<InputSystem>();
    if (backTo >= 0 && input && input->backKey()) world().loadScene(backTo);
}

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
        .field("backTo", &StepScene::backTo)
        .op("Btns", &StepScene::Btns)
        .op("Next", &StepScene::Next);
}

}  // namespace khana
