#pragma once
#include "platform/core/module.hpp"

namespace khana {

// Binds the interface classes: RectTransform, UIImage and the state drawn over the scene (Canvas, Panel, UIText, ScrollView, UIButton).
void registerUiClasses();
// The interface module: its classes, and the pointer picking over the interface.
Module uiModule();

}  // namespace khana
