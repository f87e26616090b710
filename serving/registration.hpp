#pragma once

namespace khana {

// The results and eating scenes' classes: FinalScene, Eating, EatScript, Pipedown.
void registerServingClasses();

}  // namespace khana
