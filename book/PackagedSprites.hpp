#pragma once
#include <string>

#include "platform/core/field_codec.hpp"

namespace khana {

class World;

// Sprites that scripts load by name at run time, as pictures packaged with the game: the
// name must be in the game's sprite manifests, else it is a fault naming who asked.
class PackagedSprites {
public:
    PackagedSprites() = delete;
    static SpriteName load(World& world, const std::string& name, const std::string& askedBy);
};

}  // namespace khana
