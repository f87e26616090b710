#pragma once

namespace khana {

// Binds the state components drawn over the scene: Canvas, UIText, ScrollView, UIButton.
void registerStateUiClasses();

}  // namespace khana
