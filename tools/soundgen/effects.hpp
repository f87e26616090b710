#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/synth.hpp"

namespace khana::soundgen {

struct Effect {
    std::string name;  // the clip name, also its file name without ".wav"
    std::function<Sound()> make;
};

// Every sound the generator can make: the effects and the music loop.
const std::vector<Effect>& catalogue();

}  // namespace khana::soundgen
