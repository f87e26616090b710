#pragma once
#include <string>
#include <vector>

#include "platform/present/font_library.hpp"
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

class Object;
class UIText;

// A text of the world that, drawn in `language` as the painter draws it at the game's size,
// does not fit the box its element gives it even at its smallest: "\"MESSAGE\" on \"PATH\" does
// not fit its box of W x H, even at N px", the message being the text's own unless one is
// given. Empty when it fits, or shows nothing.
// With the manifest, a text of a panel is measured in the room the painter keeps it in: its box
// within its panel's paper, less the panels' padding.
std::string textOverflow(FontLibrary& fonts, Language language, const Object& o, const UIText& text, const std::string& message = {},
                         const AssetManifest* manifest = nullptr);
// The same for every text under `root` (itself included), shown now or not.
std::vector<std::string> textOverflows(FontLibrary& fonts, Language language, const Object& root, const AssetManifest* manifest = nullptr);
// "English", "Hindi", "Urdu", as the problems name them.
std::string languageName(Language language);

}  // namespace khana
