#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace khana {

// A text a scene file (or prefab) gives a UIText, with what is known of its box there.
struct SceneText {
    std::string text;
    std::string file;    // "scenes/00-main-menu.json"
    std::string object;  // the name of the object that carries it
    float fontSize = 36;
    float width = 0, height = 0;  // its RectTransform's size; 0 when the file does not give one
    std::string alignment;        // as written, "" for the middle
};

// Every UIText text of scenes/*.json and scenes/prefabs/*.json, in file order, also those set on
// a placed prefab; a text with "translate": false is left out. Files that are not JSON are skipped
// (the scene check reports them).
std::vector<SceneText> sceneTexts(const std::filesystem::path& gameDir);

}  // namespace khana
