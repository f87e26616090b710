#pragma once

namespace khana {

// Binds the samosa classes (the filling, dough, folding and frying scenes) in the registry.
void registerSamosaClasses();

}  // namespace khana
