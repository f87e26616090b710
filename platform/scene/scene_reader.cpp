/*
 * Turns scene JSON into a function that builds the scene, going over one parsed document twice.
 * readText parses the text, runs a SceneBuilder in Check mode on a scratch world and, when the
 * report holds no errors, returns a closure that runs the builder again in Build mode on the real
 * world. The closure shares a plan holding the document, the clips and the prefabs found by the
 * check, so building opens no scene or prefab file here. Prefabs come from a cache keyed by name
 * and renewed when the file time changes.
 */
#include "platform/scene/scene_reader.hpp"

#include <system_error>

#include "platform/scene/clip_reader.hpp"
#include "platform/scene/scene_builder.hpp"
#include "platform/scene/scene_json.hpp"

namespace khana {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// A prefab name becomes a file name under scenes/prefabs/, so it may not climb out of it.
bool plainFileName(const std::string& name) {
    // Refusing a leading dot rules out "." and "..", and the loop refuses '/', so the name stays a
    // single path component.
    if (name.empty() || name.size() > 128 || name[0] == '.') return false;
    for (char ch : name)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-' || ch == '.')) return false;
    return true;
}

// What a scene needs once it has been checked: its document and the prefabs it placed.
struct ScenePlan {
    std::string file;
    json doc;
    // Set to an empty map before "clips" is looked for, so a scene without clips still has one.
    std::shared_ptr<const ClipSet::Map> clips;
    // Holds the documents themselves, so they outlive a cache entry that is replaced after the
    // file changes.
    std::map<std::string, std::shared_ptr<const PrefabDoc>> prefabs;
};

}  // namespace

// Trailing slashes go, so "game//" becomes "game"; the size test keeps a lone "/" whole.
SceneReader::SceneReader(std::string sourceDir, std::shared_ptr<std::set<std::string>> classes)
    : sourceDir_(std::move(sourceDir)), classes_(std::move(classes)) {
    while (sourceDir_.size() > 1 && sourceDir_.back() == '/') sourceDir_.pop_back();
}

std::string SceneReader::displayName(const std::string& path) const {
    if (sourceDir_.empty()) return path;
    // Works on the text of the paths alone and resolves no links. With the source folder "/g",
    // "/g/scenes/a.json" gives "scenes/a.json", while "/h/a.json" gives "../h/a.json" and is
    // therefore returned as it came.
    fs::path rel = fs::path(path).lexically_normal().lexically_relative(fs::path(sourceDir_).lexically_normal());
    if (rel.empty() || *rel.begin() == "..") return path;
    return rel.generic_string();
}

std::shared_ptr<const PrefabDoc> SceneReader::prefab(const std::string& name, std::string& error) {
    if (!plainFileName(name)) {
        error = "\"" + name + "\" is not a prefab name (letters, digits, '_', '-' and '.' only)";
        return nullptr;
    }
    fs::path path = fs::path(sourceDir_) / "scenes" / "prefabs" / (name + ".json");
    std::error_code ec;
    // Reading the time also serves as the test that the file exists.
    auto stamp = fs::last_write_time(path, ec);
    if (ec) {
        error = "no prefab \"" + name + "\" (" + displayName(path.string()) + ")";
        return nullptr;
    }
    // An equal stamp returns the same document, faults included; any other stamp, even an older
    // one, leads to a fresh read.
    if (auto it = cache_.find(name); it != cache_.end() && it->second->stamp == stamp) return it->second;

    // From here on a document is always returned: faults go into its errors, not into the error
    // argument, so callers must look at both.
    auto doc = std::make_shared<PrefabDoc>();
    doc->name = name;
    doc->file = displayName(path.string());
    doc->stamp = stamp;
    doc->clips = std::make_shared<ClipSet::Map>();
    std::string text, why;
    std::optional<json> parsed;
    // The second half runs only if the read succeeded, so why holds the reason of whichever step
    // failed.
    if (!readTextFile(path.string(), text, why) || !(parsed = parseSceneJson(text, why))) {
        doc->errors.push_back(doc->file + ": " + why);
    } else if (!parsed->is_object()) {
        doc->errors.push_back(doc->file + ": expected an object with \"object\", found " + jsonKind(*parsed));
    } else {
        for (auto& [key, value] : parsed->items())
            if (key != "object" && key != "clips") doc->errors.push_back(doc->file + ": unknown key \"" + key + "\"");
        if (auto c = parsed->find("clips"); c != parsed->end()) {
            auto clips = readClips(*c, doc->file, doc->errors);
            doc->clips = clips.clips;
            doc->clipSprites = std::move(clips.sprites);
        }
        auto root = parsed->find("object");
        if (root == parsed->end())
            doc->errors.push_back(doc->file + ": missing \"object\" (the prefab's root object)");
        else
            doc->root = std::move(*root);
    }
    // Broken documents are cached too, so an unchanged bad file is not parsed again for each
    // object that places it.
    cache_[name] = doc;
    return doc;
}

SceneBuild SceneReader::read(const std::string& file, SceneReport& report) {
    std::string text, why;
    if (!readTextFile(file, text, why)) {
        report.errors.push_back(displayName(file) + ": " + why);
        return {};
    }
    return readText(text, file, report);
}

SceneBuild SceneReader::readText(const std::string& text, const std::string& file, SceneReport& report) {
    auto plan = std::make_shared<ScenePlan>();
    plan->file = displayName(file);
    std::string why;
    std::optional<json> parsed = parseSceneJson(text, why);
    if (!parsed) {
        report.errors.push_back(plan->file + ": " + why);
        return {};
    }
    if (!parsed->is_object()) {
        report.errors.push_back(plan->file + ": expected an object with \"objects\", found " + jsonKind(*parsed));
        return {};
    }
    // An unknown key is reported without stopping, so the same run can go on to list the faults of
    // the objects.
    for (auto& [key, value] : parsed->items())
        if (key != "objects" && key != "clips") report.errors.push_back(plan->file + ": unknown key \"" + key + "\"");
    if (!parsed->contains("objects")) {
        report.errors.push_back(plan->file + ": missing \"objects\"");
        return {};
    }
    plan->doc = std::move(*parsed);
    plan->clips = std::make_shared<ClipSet::Map>();
    if (auto c = plan->doc.find("clips"); c != plan->doc.end()) {
        auto clips = readClips(*c, plan->file, report.errors);
        plan->clips = clips.clips;
        if (!clips.sprites.empty()) report.assets[plan->file].sprites.insert(clips.sprites.begin(), clips.sprites.end());
    }
    {
        // The scratch world lives only in this block: whatever the check puts into it is gone
        // before the build is returned.
        World scratch;
        scratch.classes = classes_;
        scratch.beginLoad();
        // Every prefab the check obtains is noted in the plan, which is the only place the build
        // looks for them.
        auto lookup = [this, plan](const std::string& name, std::string& error) {
            auto doc = prefab(name, error);
            if (doc) plan->prefabs[name] = doc;
            return doc;
        };
        // Only this pass gets the object rules; the build below runs without them.
        SceneBuilder(scratch, SceneBuilder::Mode::Check, lookup, report)
            .withObjectRules(objectRules_)
            .buildScene(plan->doc["objects"], plan->file, plan->clips);
    }
    // The whole report counts, so errors left in it by an earlier call also give an empty build.
    // Pass a fresh report for each scene.
    if (!report.ok()) return {};
    // Captures the plan and not the reader, so the build may outlive the reader, and a prefab
    // edited after the check does not slip in unchecked.
    return [plan](World& world) {
        SceneReport unused;
        auto lookup = [plan](const std::string& name, std::string& error) -> std::shared_ptr<const PrefabDoc> {
            auto it = plan->prefabs.find(name);
            if (it != plan->prefabs.end()) return it->second;
            error = "no prefab \"" + name + "\"";
            return nullptr;
        };
        SceneBuilder(world, SceneBuilder::Mode::Build, lookup, unused).buildScene(plan->doc["objects"], plan->file, plan->clips);
    };
}

bool SceneReader::checkPrefab(const std::string& name, SceneReport& report) {
    std::string why;
    auto doc = prefab(name, why);
    if (!doc) {
        report.errors.push_back(why);
        return false;
    }
    // Only errors added by this call decide the result: a report that arrives with two errors and
    // leaves with two returns true.
    std::size_t before = report.errors.size();
    report.errors.insert(report.errors.end(), doc->errors.begin(), doc->errors.end());
    if (!doc->clipSprites.empty()) report.assets[doc->file].sprites.insert(doc->clipSprites.begin(), doc->clipSprites.end());
    if (!doc->root.is_null()) {
        World scratch;
        scratch.classes = classes_;
        scratch.beginLoad();
        auto lookup = [this](const std::string& n, std::string& error) { return prefab(n, error); };
        // A separate report lets the builder's errors be compared with the document's own before
        // they are passed on.
        SceneReport inner;
        SceneBuilder(scratch, SceneBuilder::Mode::Check, lookup, inner).buildPrefab(*doc);
        // The prefab's own file faults were listed above already.
        for (auto& e : inner.errors)
            if (std::find(doc->errors.begin(), doc->errors.end(), e) == doc->errors.end()) report.errors.push_back(std::move(e));
        // Names are merged per file, so entries already in the report for the same file are kept.
        for (auto& [file, names] : inner.assets) {
            report.assets[file].sprites.insert(names.sprites.begin(), names.sprites.end());
            report.assets[file].sounds.insert(names.sounds.begin(), names.sounds.end());
        }
    }
    return report.errors.size() == before;
}

SceneLoader makeSceneLoader(const std::string& sourceDir, std::shared_ptr<std::set<std::string>> classes) {
    // The returned loader owns the reader, so the prefab cache lasts from one scene load to the
    // next.
    auto reader = std::make_shared<SceneReader>(sourceDir, std::move(classes));
    return [reader](const std::string& file, std::string& error) {
        SceneReport report;
        SceneBuild build = reader->read(file, report);
        // Only a failed load writes to error: two faults "a" and "b" become "a", a line break and
        // "b".
        if (!build) {
            error.clear();
            for (auto& e : report.errors) error += (error.empty() ? "" : "\n") + e;
        }
        return build;
    };
}

}  // namespace khana
