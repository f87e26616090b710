#pragma once
#include "platform/core/module.hpp"

namespace khana {

// Binds the demo's classes: DemoDrag, DemoButton, DemoPot, DemoController.
void registerDemoClasses();
// The demo module: only the demo's world has it (demoModules in app/game_world.hpp).
Module demoModule();
// The scene that places these classes.
constexpr const char* kDemoSceneFile = "00-demo.json";

}  // namespace khana
