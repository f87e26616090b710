#pragma once

namespace khana {

// Binds the state components drawn over or into the scene: Canvas, UIText, ScrollView,
// UIButton, and ParticleSystem.
void registerStateUiClasses();

}  // namespace khana
