#pragma once
#include <string>
#include <vector>

#include "platform/render/asset_manifest.hpp"
#include "platform/scene/scene_reader.hpp"

namespace khana {

// Every problem with the assets, one line each: the manifests' own errors, fonts that cannot
// be opened, sprites that cannot be drawn, sounds whose files are missing or unreadable, and
// sprite or sound names the scene files use that the manifests lack.
std::vector<std::string> assetProblems(const AssetManifest& manifest, const SceneReport& scenes);

}  // namespace khana
