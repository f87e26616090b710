#pragma once
#include <string>
#include <vector>

#include "platform/core/world.hpp"

namespace khana {

// Reads scenes/build-order.json: a list of {"index", "name", "file"}, index counting from 0
// in order, file relative to scenes/ (it may not exist yet: that scene is not built).
// Entries come back with absolute file paths. False when the list has errors (all listed).
bool readBuildOrder(const std::string& sourceDir, std::vector<SceneEntry>& entries, std::vector<std::string>& errors);

// Reads the build order into world.buildOrder; false (with every error joined) when it cannot.
bool installBuildOrder(World& world, const std::string& sourceDir, std::string& error);

}  // namespace khana
