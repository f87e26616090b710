/*
 * Gathers the texts of a game's scene and prefab files into one flat list. sceneTexts parses each
 * file and hands its JSON to walk, which descends through it with the nearest object name in hand.
 * For each UIText found, walk calls add, which filters it and appends it to the shared output
 * list.
 */
#include "platform/text/scene_texts.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace khana {

namespace fs = std::filesystem;

namespace {

// rect may be null, as it is for texts set on a placed prefab; width and height then stay 0.
void add(const nlohmann::json& c, const nlohmann::json* rect, const std::string& object, const std::string& file,
         std::vector<SceneText>& out) {
    if (!c.is_object() || !c.contains("text") || !c["text"].is_string()) return;
    if (c.contains("translate") && c["translate"] == false) return;
    SceneText t;
    t.text = c["text"].get<std::string>();
    t.file = file;
    t.object = object;
    if (c.contains("fontSize") && c["fontSize"].is_number()) t.fontSize = c["fontSize"].get<float>();
    if (c.contains("alignment") && c["alignment"].is_string()) t.alignment = c["alignment"].get<std::string>();
    // A box stretched between anchors takes its size from its parent: not known here.
    if (rect && rect->contains("size") && (*rect)["size"].is_array() && (*rect)["size"].size() == 2 && !rect->contains("anchorMin") &&
        (*rect)["size"][0].is_number() && (*rect)["size"][1].is_number()) {
        t.width = (*rect)["size"][0].get<float>();
        t.height = (*rect)["size"][1].get<float>();
    }
    out.push_back(std::move(t));
}

void walk(const nlohmann::json& j, const std::string& file, const std::string& name, std::vector<SceneText>& out) {
    if (j.is_object()) {
        // An object without a name of its own passes on the name it was given.
        std::string here = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : name;
        if (j.contains("components") && j["components"].is_array()) {
            // The rect is looked for in a pass of its own, because it may stand after the UIText
            // in the array. If there are several, the last one counts.
            const nlohmann::json* rect = nullptr;
            for (auto& c : j["components"])
                if (c.is_object() && c.contains("type") && c["type"] == "RectTransform") rect = &c;
            for (auto& c : j["components"])
                if (c.is_object() && c.contains("type") && c["type"] == "UIText") add(c, rect, here, file, out);
        }
        // A key may carry a path: under an object "Menu", "Panel/Title/UIText" gives
        // "Menu/Panel/Title". The 7 cut off is the length of "/UIText".
        if (j.contains("set") && j["set"].is_object())
            for (auto& [key, value] : j["set"].items())
                if (key == "UIText" || key.ends_with("/UIText")) add(value, nullptr, here + (key == "UIText" ? "" : "/" + key.substr(0, key.size() - 7)), file, out);
        for (auto& [key, value] : j.items())
            if (key != "components") walk(value, file, here, out);
    } else if (j.is_array()) {
        for (auto& v : j) walk(v, file, name, out);
    }
}

}  // namespace

std::vector<SceneText> sceneTexts(const fs::path& gameDir) {
    std::vector<SceneText> out;
    for (const fs::path& dir : {gameDir / "scenes", gameDir / "scenes" / "prefabs"}) {
        std::vector<fs::path> files;
        std::error_code ec;
        // With an error code a missing directory gives an empty loop instead of an exception.
        for (auto& e : fs::directory_iterator(dir, ec))
            if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
        // Directory iteration has no fixed order, so sorting keeps the result the same from run to
        // run.
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::ostringstream s;
            s << in.rdbuf();
            nlohmann::json j = nlohmann::json::parse(s.str(), nullptr, false);
            if (!j.is_discarded()) walk(j, fs::relative(f, gameDir).generic_string(), "", out);
        }
    }
    return out;
}

}  // namespace khana
