#pragma once
#include "tests/shell/shell_world.hpp"

namespace khana::test {

// The game's real scenes; the eating scene is pressed at world points as a finger would.
using ServingWorld = ShellWorld;

}  // namespace khana::test
