#pragma once
#include "platform/core/module.hpp"

namespace khana {

// Binds the audio source.
void registerAudioClasses();
// The audio module: its class, and the audio system.
Module audioModule();

}  // namespace khana
