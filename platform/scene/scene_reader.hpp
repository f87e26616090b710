#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/animation_clip.hpp"
#include "platform/core/world.hpp"

namespace khana {

// Sprite and sound names one file uses, for the asset check.
struct AssetNames {
    std::set<std::string> sprites;
    std::set<std::string> sounds;
};

// What reading a scene or prefab found.
struct SceneReport {
    std::vector<std::string> errors;            // "FILE: OBJECT/PATH: Class.field: what is wrong"
    std::map<std::string, AssetNames> assets;   // by file, as named in the errors
    bool ok() const { return errors.empty(); }
};

// A prefab file, parsed once and kept while the file is unchanged.
struct PrefabDoc {
    std::string name;
    std::string file;  // as named in messages ("scenes/prefabs/next.json")
    std::filesystem::file_time_type stamp{};
    nlohmann::json root;                         // its "object"; null when unusable
    std::shared_ptr<const ClipSet::Map> clips;   // its own "clips"
    std::set<std::string> clipSprites;
    std::vector<std::string> errors;             // faults of the file itself (syntax, keys, clips)
};

// Reads scene files and the prefabs they place. Everything is checked in a scratch world first;
// a scene with any error builds nothing.
class SceneReader {
public:
    // classes: the only classes its scenes may place (the loading world's); null: every bound class.
    explicit SceneReader(std::string sourceDir, std::shared_ptr<std::set<std::string>> classes = nullptr);

    // Reads and checks a scene file. On success the returned build creates its objects in a
    // world (loading mode); on failure it is empty and the report lists every error.
    SceneBuild read(const std::string& file, SceneReport& report);
    // The same for text already read; `file` names it in messages.
    SceneBuild readText(const std::string& text, const std::string& file, SceneReport& report);
    // Checks a prefab on its own (paths relative to its root; operation names whose target
    // is left to the placing scene are not checked).
    bool checkPrefab(const std::string& name, SceneReport& report);

    // The prefab of that name (scenes/prefabs/NAME.json); nullptr with the reason when the
    // name is not a plain file name or there is no such file.
    std::shared_ptr<const PrefabDoc> prefab(const std::string& name, std::string& error);
    // Holds the scenes read from now on to the game's rules about single objects as well
    // (every press has a hint): --check-scenes does, a scene loaded in play does not.
    void holdToObjectRules(bool on) { objectRules_ = on; }

    // The file as messages name it: relative to the source folder when inside it.
    std::string displayName(const std::string& path) const;
    const std::string& sourceDir() const { return sourceDir_; }

private:
    std::string sourceDir_;
    bool objectRules_ = false;
    std::shared_ptr<std::set<std::string>> classes_;
    std::map<std::string, std::shared_ptr<const PrefabDoc>> cache_;
};

// The scene loader to install as world.sceneLoader; error lines are joined into the message.
SceneLoader makeSceneLoader(const std::string& sourceDir, std::shared_ptr<std::set<std::string>> classes = nullptr);

}  // namespace khana
