#pragma once
#include <string>

#include "platform/core/ref.hpp"

namespace khana {

class Object;
class World;

// The small buttons of the eating scene come and go the same way: enabled and grown to half
// size in 0.5 s (linear), or disabled and shrunk away in 0.5 s (out-back).
void popUp(const Ref<Object>& button, const std::string& field);
void popDown(const Ref<Object>& button, const std::string& field);

// The audio source of the scene object of that name.
void playSound(World& world, const std::string& name, const std::string& askedBy);
void stopSound(World& world, const std::string& name, const std::string& askedBy);

}  // namespace khana
