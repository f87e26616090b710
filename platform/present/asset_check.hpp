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

// The problems of the languages, one line each naming the language, the message and its scene:
// a catalogue that cannot be read, a letter a language's font has no glyph for, a scene text
// that, translated, does not fit its box at the scene's size even when shrunk.
std::vector<std::string> languageProblems(const std::string& gameDir, const AssetManifest& manifest);

}  // namespace khana
