/*
 * Turns the build-order list into scene entries and hands them to the world only when the whole
 * list is valid. Reading goes on past a bad entry so that one run reports as many problems as it
 * can, and success is judged by whether the error list grew. A failed read therefore leaves the
 * world's existing order as it was.
 */
#include "platform/scene/build_order.hpp"

#include <filesystem>
#include <set>

#include "platform/scene/scene_json.hpp"

namespace khana {

namespace fs = std::filesystem;

namespace {
// A scene file named in the list stays inside scenes/.
bool plainRelativeFile(const std::string& file) {
    if (file.empty() || file.size() > 200) return false;
    fs::path p(file);
    // The extension must match exactly, so "menu.JSON" is refused.
    if (p.is_absolute() || p.extension() != ".json") return false;
    // Compared part by part, so "a..b.json" passes while "../a.json" fails.
    for (auto& part : p)
        if (part == ".." || part == ".") return false;
    return true;
}
}  // namespace

bool readBuildOrder(const std::string& sourceDir, std::vector<SceneEntry>& entries, std::vector<std::string>& errors) {
    const std::string shown = "scenes/build-order.json";
    fs::path scenes = fs::path(sourceDir) / "scenes";
    // The caller's list may already hold errors, so only growth past this count means failure
    // here.
    std::size_t before = errors.size();
    std::string text, why;
    std::optional<nlohmann::json> doc;
    if (!readTextFile((scenes / "build-order.json").string(), text, why) || !(doc = parseSceneJson(text, why))) {
        errors.push_back(shown + ": " + why);
        return false;
    }
    if (!doc->is_array()) {
        errors.push_back(shown + ": expected a list of {\"index\", \"name\", \"file\"}, found " + jsonKind(*doc));
        return false;
    }
    entries.clear();
    std::set<std::string> names;
    for (std::size_t i = 0; i < doc->size(); ++i) {
        const auto& e = (*doc)[i];
        std::string at = shown + ": [" + std::to_string(i) + "]: ";
        if (!e.is_object()) {
            errors.push_back(at + "expected an object, found " + jsonKind(e));
            continue;
        }
        for (auto& [key, value] : e.items())
            if (key != "index" && key != "name" && key != "file") errors.push_back(at + "unknown key \"" + key + "\"");
        auto index = e.find("index");
        // The index has to repeat the entry's position: the third entry has i = 2 and must say 2.
        if (index == e.end() || !index->is_number_integer() || index->get<std::int64_t>() != static_cast<std::int64_t>(i))
            errors.push_back(at + "index: expected " + std::to_string(i) + " (entries go in build order)");
        SceneEntry entry;
        if (auto name = e.find("name"); name == e.end() || !name->is_string()) {
            errors.push_back(at + "name: expected a string (\"\" when the scene is loaded by index only)");
        } else {
            entry.name = name->get<std::string>();
            // Empty names never enter the set, so several scenes may go without a name.
            if (!entry.name.empty() && !names.insert(entry.name).second) errors.push_back(at + "name: \"" + entry.name + "\" is used twice");
        }
        if (auto file = e.find("file"); file == e.end() || !file->is_string() || !plainRelativeFile(file->get<std::string>())) {
            errors.push_back(at + "file: expected a .json file name inside scenes/");
        } else {
            entry.file = (scenes / file->get<std::string>()).lexically_normal().string();
        }
        // An entry with a bad field is still added with that field left unset, so the list is
        // usable only when the function returns true.
        entries.push_back(std::move(entry));
    }
    return errors.size() == before;
}

bool installBuildOrder(World& world, const std::string& sourceDir, std::string& error) {
    std::vector<SceneEntry> entries;
    std::vector<std::string> errors;
    if (!readBuildOrder(sourceDir, entries, errors)) {
        error.clear();
        for (auto& e : errors) error += (error.empty() ? "" : "\n") + e;
        return false;
    }
    world.buildOrder = std::move(entries);
    return true;
}

}  // namespace khana
