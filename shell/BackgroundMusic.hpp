#pragma once
#include <string>

namespace khana {

class AudioSource;
class World;

// The game's music: the audio source of the scene object "BGS", which survives scene loads.
// The menu, the selection screen and the loading overlay find it by that name; a scene
// without it is a fault of its data.
AudioSource& backgroundMusic(World& world, const std::string& askedBy);

}  // namespace khana
