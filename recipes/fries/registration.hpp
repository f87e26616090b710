#pragma once

namespace khana {

// Binds the fries classes (PotatoClean, TapDown, Potatocol, FriesCutting, CutterCol,
// Frieswater, FriesBowl, FrieFry) in the registry.
void registerFriesClasses();

}  // namespace khana
