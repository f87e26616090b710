#pragma once
#include "toolkit/Receiver.hpp"

namespace khana {

// One of the watermelon's three parts, told apart by its tag ("Tag1", "Tag2", "Tag3"). The
// spoon dropped on it scoops it out: its row (scene data) sets the part's flag on the scene's
// FruitCutting, empties the spoon into the bowl, and once all three flags are up says "All"
// and slides "next" in. A scooped part takes nothing more: its collider is off, its rigid
// body gone.
class WaterMelonCol : public Receiver {};

}  // namespace khana
