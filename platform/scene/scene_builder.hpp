#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/animator.hpp"
#include "platform/scene/scene_reader.hpp"

namespace khana {

using PrefabLookup = std::function<std::shared_ptr<const PrefabDoc>(const std::string& name, std::string& error)>;

// Creates the objects of a scene or prefab document in a world that is loading: first every
// object and component, then every field (so references may point anywhere in the tree), then,
// when checking, the clip and operation names and the lengths of lists read by fixed index. Check mode collects every error in the report;
// build mode reports anything unexpected as a fault of the world.
class SceneBuilder {
public:
    enum class Mode { Check, Build };
    SceneBuilder(World& world, Mode mode, PrefabLookup prefabs, SceneReport& report);

    // Checks the game's rules about single objects too (Registry::addObjectRule): the game's
    // own scene files are held to them under --check-scenes.
    SceneBuilder& withObjectRules(bool on) {
        objectRules_ = on;
        return *this;
    }

    // The "objects" of a scene file; paths resolve from the scene's top objects.
    void buildScene(const nlohmann::json& objects, const std::string& file, std::shared_ptr<const ClipSet::Map> clips);
    // A prefab on its own; paths resolve from its root.
    void buildPrefab(const PrefabDoc& prefab);

private:
    // The file a piece of data was written in, and where its object paths start.
    struct Scope {
        std::string file;
        Object* base = nullptr;  // a prefab's root; nullptr for the scene's top objects
        std::shared_ptr<const ClipSet> clips;
    };
    struct FieldJob {
        Component* component;
        const nlohmann::json* data;
        const Scope* scope;
        bool declaration;  // the component's own entry: "type" and "enabled" are not fields
    };

    Object* object(const nlohmann::json& j, Object* parent, const Scope& scope, const std::string& slot, int depth);
    Object* instance(const nlohmann::json& j, Object* parent, const Scope& scope, const std::string& slot, int depth);
    Object& create(const std::string& name, Object* parent);
    std::string readName(const nlohmann::json& j, const Scope& scope, const std::string& slot);
    void transform(Object& o, const nlohmann::json& j, const Scope& scope);
    void components(Object& o, const nlohmann::json& j, const Scope& scope);
    void children(Object& o, const nlohmann::json& j, const Scope& scope, int depth);
    void overrides(Object& root, const nlohmann::json& set, const Scope& scope);
    void reshape(Object& root, const nlohmann::json& inside, const Scope& scope);
    void loadFields();
    void checkAnimators();
    void checkOperationNames();
    void checkListLengths();
    void checkObjectRules();
    void finish();

    static bool namesSomething(const Component& c, const std::string& field);
    Object* resolve(const Scope& scope, const std::string& path) const;
    const std::string& writerOf(const Component* c, const std::string& field, const Scope& fallback) const;
    void error(const std::string& file, const std::string& path, const std::string& what);
    void emit(std::string line);

    World& world_;
    Mode mode_;
    PrefabLookup prefabs_;
    SceneReport& report_;
    bool prefabAlone_ = false;
    bool objectRules_ = false;
    std::size_t objectCount_ = 0;  // every object made, prefab copies included
    std::deque<Scope> scopes_;  // stable addresses for the jobs
    std::vector<Object*> roots_;
    std::vector<FieldJob> jobs_;
    std::vector<std::pair<Component*, const Scope*>> placed_;  // every component, with its declaring scope
    std::vector<std::string> prefabStack_;                      // prefabs being placed, to refuse cycles
    std::map<std::pair<const Component*, std::string>, std::string> writers_;  // file that set a field last
    std::set<std::string> seen_;
};

}  // namespace khana
