#pragma once
#include <ostream>
#include <string>

#include "platform/scene/scene_reader.hpp"

namespace khana {

// Checks the build order, every scene file in it that exists and every prefab in
// scenes/prefabs/, with the classes registered now. The report holds every error and the
// sprite and sound names each file uses.
SceneReport checkAllScenes(const std::string& sourceDir);

// The same, printing every error and a summary line; 0 only when everything is valid.
int checkScenes(const std::string& sourceDir, std::ostream& out);

}  // namespace khana
