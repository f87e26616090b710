#pragma once
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace khana {

class World;

// Switches the collider of a button (its presses) on or off; a button without one is a fault.
void setPressable(Object& button, bool on, const std::string& askedBy);

// Puts the picture on the object's sprite; an object without a sprite is a fault.
void showPicture(Object& o, const std::string& picture, const std::string& askedBy);

// The player's stored int, through the world's preference store.
int storedInt(World& world, const std::string& key);
void storeInt(World& world, const std::string& key, int value);

}  // namespace khana
