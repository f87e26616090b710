#pragma once
#include <stdexcept>
#include <string>

namespace khana {

// A fault of the scene data found at run time: a missing object, field, sprite or sound.
// It ends only the callback or routine that hit it; the world reports it as one error line.
class SceneFault : public std::runtime_error {
public:
    explicit SceneFault(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace khana
