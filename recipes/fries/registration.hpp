#pragma once
#include "platform/core/module.hpp"

namespace khana {

// Binds the fries classes (PotatoClean, TapDown, Potatocol, CutterCol,
// Frieswater, FriesBowl, FrieFry) in the registry.
void registerFriesClasses();
// The fries module: its classes.
Module friesModule();

}  // namespace khana
