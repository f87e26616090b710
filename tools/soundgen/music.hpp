#pragma once
#include "tools/soundgen/synth.hpp"

namespace khana::soundgen {

// The menu's background music: sixteen bars in C major at 108 beats a minute (about 36 s),
// melody on a soft marimba, plucked chords, a round bass and light percussion. Notes that ring
// past the last bar wrap round to the start, so the loop has no seam.
Sound backgroundMusic();

}  // namespace khana::soundgen
