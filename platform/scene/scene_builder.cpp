/*
 * Turns scene and prefab JSON into objects of a World and reports problems by file and object
 * path. The work has two phases: the walk through object(), instance(), components() and
 * children() creates the tree and queues field data in jobs_, then finish() loads the fields, so a
 * field may refer to an object declared further down. In Check mode, finish() goes on to verify
 * clips, operation names, list lengths and object rules. A Scope carries the file name, clips and
 * base object that one file's data is read under. Queued jobs point at scopes and JSON, so both
 * must stay in place until finish() is done.
 */
#include "platform/scene/scene_builder.hpp"

#include <algorithm>

#include "platform/core/registry.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene_json.hpp"

namespace khana {

namespace {

using json = nlohmann::json;

// Object and prefab nesting, counted through every prefab placed.
constexpr int kMaxTreeDepth = 64;
// Objects in one scene, prefab copies included: our scenes hold a few hundred, so this is
// only ever reached by prefabs that place each other over and over.
constexpr std::size_t kMaxObjects = 20000;

// The keys of a plain object. isObjectKey() adds "prefab", "set" and "inside" for a prefab
// placement only, so "set" on a plain object is reported as unknown.
constexpr const char* kObjectKeys[] = {"name", "tag", "active", "position", "rotation", "rotationY", "scale", "components", "children"};

bool isObjectKey(const std::string& k, bool instance) {
    if (instance && (k == "prefab" || k == "set" || k == "inside")) return true;
    return std::find(std::begin(kObjectKeys), std::end(kObjectKeys), k) != std::end(kObjectKeys);
}

// Reads two or three numbers, or gives nothing if one of them is bad, so a caller never applies
// half a vector. The missing third number comes from defaultZ: with 1, as for scale, [2, 2]
// becomes (2, 2, 1).
std::optional<Vec3> readVector(const json& j, float defaultZ) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) return std::nullopt;
    Vec3 v{0, 0, defaultZ};
    float* parts[] = {&v.x, &v.y, &v.z};
    for (std::size_t i = 0; i < j.size(); ++i) {
        auto f = floatValue(j[i]);
        if (!f) return std::nullopt;
        *parts[i] = *f;
    }
    return v;
}

}  // namespace

SceneBuilder::SceneBuilder(World& world, Mode mode, PrefabLookup prefabs, SceneReport& report)
    : world_(world), mode_(mode), prefabs_(std::move(prefabs)), report_(report) {}

void SceneBuilder::error(const std::string& file, const std::string& path, const std::string& what) {
    emit(file + ": " + (path.empty() ? "" : path + ": ") + what);
}

// Build mode sends the line to the world as a fault, Check mode collects it in the report. seen_
// compares whole lines, so the same problem at another path is still reported.
void SceneBuilder::emit(std::string line) {
    if (!seen_.insert(line).second) return;  // a prefab placed twice repeats its own faults
    if (mode_ == Mode::Build)
        world_.reportFault(line);
    else
        report_.errors.push_back(std::move(line));
}

// The scope has no base object, which makes resolve() look paths up from the scene's top-level
// objects. An entry that cannot be built is reported and skipped, and the others still come; only
// a value that is not a list ends the work before finish().
void SceneBuilder::buildScene(const json& objects, const std::string& file, std::shared_ptr<const ClipSet::Map> clips) {
    const Scope& scope = scopes_.emplace_back(Scope{file, nullptr, std::make_shared<ClipSet>(std::move(clips), nullptr)});
    if (!objects.is_array()) {
        error(file, "", "objects: expected a list, found " + jsonKind(objects));
        return;
    }
    for (std::size_t i = 0; i < objects.size(); ++i) object(objects[i], nullptr, scope, "objects[" + std::to_string(i) + "]", 0);
    finish();
}

// Builds a prefab with no scene around it. prefabAlone_ silences the checks that a placing scene
// may still satisfy, such as a target left unset. The prefab's own name goes on the stack first,
// so a copy of itself further down is caught. The base can be set after the tree is built, because
// paths are not resolved before finish().
void SceneBuilder::buildPrefab(const PrefabDoc& prefab) {
    prefabAlone_ = true;
    Scope& scope = scopes_.emplace_back(Scope{prefab.file, nullptr, std::make_shared<ClipSet>(prefab.clips, nullptr)});
    prefabStack_.push_back(prefab.name);
    scope.base = object(prefab.root, nullptr, scope, prefab.name, 0);
    prefabStack_.pop_back();
    if (scope.base) finish();
}

// Loading comes first because the checks read the loaded values and the writers_ entries made on
// the way. Build mode stops after loading.
void SceneBuilder::finish() {
    loadFields();
    if (mode_ != Mode::Check) return;
    checkAnimators();
    checkOperationNames();
    checkListLengths();
    checkObjectRules();
}

// Prefab copies pass through here too, so objectCount_ covers them for the kMaxObjects limit.
// Objects without a parent go into roots_, where resolve() looks for them.
Object& SceneBuilder::create(const std::string& name, Object* parent) {
    ++objectCount_;
    Object& o = world_.createObject(name, parent);
    if (!parent) roots_.push_back(&o);
    return o;
}

// A missing or bad name is reported and the slot stands in for it, so the object is still built
// and problems further down are found in the same run. A '/' is refused because resolve() and
// overrides() split paths there.
std::string SceneBuilder::readName(const json& j, const Scope& scope, const std::string& slot) {
    auto it = j.find("name");
    if (it == j.end()) {
        error(scope.file, slot, "missing \"name\"");
        return slot;
    }
    if (!it->is_string() || it->get<std::string>().empty()) {
        error(scope.file, slot, "name: expected a non-empty string, found " + (it->is_string() ? "\"\"" : jsonKind(*it)));
        return slot;
    }
    std::string name = it->get<std::string>();
    if (name.find('/') != std::string::npos) {
        error(scope.file, slot, "name: \"" + name + "\" may not hold '/', which separates object paths");
        return slot;
    }
    return name;
}

// Builds one entry and what lies below it, or returns null with the reason reported. The limits
// are tested before anything is created: depth 64 still passes, 65 does not. Fields are not loaded
// yet when this returns.
Object* SceneBuilder::object(const json& j, Object* parent, const Scope& scope, const std::string& slot, int depth) {
    if (!j.is_object()) {
        error(scope.file, slot, "expected an object, found " + jsonKind(j));
        return nullptr;
    }
    if (depth > kMaxTreeDepth) {
        error(scope.file, slot, "objects nested deeper than " + std::to_string(kMaxTreeDepth) + " levels");
        return nullptr;
    }
    // The error carries no path, so the entries refused from the same file give one identical line
    // and emit() reports it once instead of once per entry.
    if (objectCount_ >= kMaxObjects) {
        error(scope.file, "", "more than " + std::to_string(kMaxObjects) + " objects (prefabs placing each other again and again?)");
        return nullptr;
    }
    if (j.contains("prefab")) return instance(j, parent, scope, slot, depth);
    Object& o = create(readName(j, scope, slot), parent);
    for (auto& [key, value] : j.items())
        if (!isObjectKey(key, false)) error(scope.file, o.path(), "unknown key \"" + key + "\"");
    transform(o, j, scope);
    components(o, j, scope);
    children(o, j, scope, depth);
    return &o;
}

// Places a prefab in two layers. The prefab's tree is built first under a scope of its own, then
// the keys of the placing entry are applied on top under the placing file's scope, so errors name
// the file that wrote the faulty value. Where the entry is silent, the prefab's values stay.
Object* SceneBuilder::instance(const json& j, Object* parent, const Scope& scope, const std::string& slot, int depth) {
    // The slot already names the place ("pot/children[2]"); a given name reads better.
    std::string label = slot;
    if (auto n = j.find("name"); n != j.end() && n->is_string() && !n->get<std::string>().empty())
        label = (parent ? parent->path() + "/" : "") + n->get<std::string>();
    for (auto& [key, value] : j.items())
        if (!isObjectKey(key, true)) error(scope.file, label, "unknown key \"" + key + "\"");
    const json& name = j.at("prefab");
    if (!name.is_string()) {
        error(scope.file, label, "prefab: expected a prefab name, found " + jsonKind(name));
        return nullptr;
    }
    std::string prefabName = name.get<std::string>();
    // prefabStack_ holds the prefabs now being built, outermost first. If A places B and B places
    // A, the second A is found here and refused. Two copies side by side are fine, because the
    // name is popped once a copy's tree is done.
    if (std::find(prefabStack_.begin(), prefabStack_.end(), prefabName) != prefabStack_.end()) {
        error(scope.file, label, "prefab: \"" + prefabName + "\" would place itself inside itself");
        return nullptr;
    }
    std::string why;
    auto doc = prefabs_ ? prefabs_(prefabName, why) : nullptr;
    if (!doc) {
        error(scope.file, label, "prefab: " + (why.empty() ? "no prefab \"" + prefabName + "\"" : why));
        return nullptr;
    }
    // Problems found while reading the prefab are passed on before the null root is tested, so a
    // prefab that could not be read still says why nothing was placed.
    for (auto& e : doc->errors) emit(e);
    if (!doc->clipSprites.empty()) report_.assets[doc->file].sprites.insert(doc->clipSprites.begin(), doc->clipSprites.end());
    if (doc->root.is_null()) return nullptr;

    Scope& inner = scopes_.emplace_back(Scope{doc->file, nullptr, std::make_shared<ClipSet>(doc->clips, scope.clips)});
    prefabStack_.push_back(prefabName);
    Object* root = object(doc->root, parent, inner, doc->name, depth + 1);
    prefabStack_.pop_back();
    if (!root) return nullptr;
    // From here on, object paths in the prefab's own fields start at this copy's root, so two
    // copies of one prefab each refer to their own parts.
    inner.base = root;

    // What the placing file says about the instance.
    if (j.contains("name")) root->name = readName(j, scope, label);
    // Components and children listed by the placing entry are added to those of the prefab and
    // replace none. They come before "set", so its keys can also reach objects added here.
    transform(*root, j, scope);
    components(*root, j, scope);
    children(*root, j, scope, depth);
    if (auto set = j.find("set"); set != j.end()) overrides(*root, *set, scope);
    // After `set`, whose keys name the prefab's own objects.
    if (auto inside = j.find("inside"); inside != j.end()) reshape(*root, *inside, scope);
    return root;
}

// Applies the keys that are present; an absent or bad one leaves the current value alone. That
// lets the same code serve new objects, placed prefab roots and the entries of "inside".
void SceneBuilder::transform(Object& o, const json& j, const Scope& scope) {
    auto bad = [&](const std::string& key, const std::string& expected, const json& v) {
        // A short list fails on one of its numbers (text, or beyond float range): show it.
        std::string found = v.is_array() && v.size() <= 3 ? v.dump() : jsonKind(v);
        error(scope.file, o.path(), key + ": expected " + expected + ", found " + found);
    };
    if (auto it = j.find("tag"); it != j.end()) {
        if (it->is_string())
            o.tag = it->get<std::string>();
        else
            bad("tag", "a string", *it);
    }
    if (auto it = j.find("position"); it != j.end()) {
        // Two numbers set z to 0, also on a prefab copy whose root had another z; to keep that
        // depth, the placing entry has to write all three.
        if (auto v = readVector(*it, 0))
            o.localPosition = *v;
        else
            bad("position", "[x, y] or [x, y, z]", *it);
    }
    if (auto it = j.find("rotation"); it != j.end()) {
        if (auto v = floatValue(*it))
            o.localRotation = *v;
        else
            bad("rotation", "degrees", *it);
    }
    if (auto it = j.find("rotationY"); it != j.end()) {
        if (auto v = floatValue(*it))
            o.localRotationY = *v;
        else
            bad("rotationY", "degrees", *it);
    }
    if (auto it = j.find("scale"); it != j.end()) {
        if (auto v = readVector(*it, 1))
            o.localScale = *v;
        else
            bad("scale", "[x, y] or [x, y, z]", *it);
    }
    if (auto it = j.find("active"); it != j.end()) {
        if (it->is_boolean())
            o.setActive(it->get<bool>());
        else
            bad("active", "true or false", *it);
    }
}

// Creates the listed components in order and queues their fields. An entry with a missing or
// unknown type, or a class without a create function, is reported and skipped, and the rest go on.
void SceneBuilder::components(Object& o, const json& j, const Scope& scope) {
    auto it = j.find("components");
    if (it == j.end()) return;
    if (!it->is_array()) {
        error(scope.file, o.path(), "components: expected a list, found " + jsonKind(*it));
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& cj = (*it)[i];
        std::string at = "components[" + std::to_string(i) + "]";
        if (!cj.is_object()) {
            error(scope.file, o.path(), at + ": expected an object, found " + jsonKind(cj));
            continue;
        }
        auto type = cj.find("type");
        if (type == cj.end() || !type->is_string()) {
            error(scope.file, o.path(), at + ": missing \"type\" (the class name)");
            continue;
        }
        const std::string& className = type->get_ref<const std::string&>();
        const ClassInfo* info = world_.classNamed(className);
        if (!info) {
            error(scope.file, o.path(), "unknown class \"" + className + "\"");
            continue;
        }
        if (!info->create) {
            error(scope.file, o.path(), "class \"" + className + "\" cannot be placed from scene data");
            continue;
        }
        Component& c = o.addComponent(info->create());
        // Handled during the walk, which is why loadFields() passes over this key for
        // declarations.
        if (auto en = cj.find("enabled"); en != cj.end()) {
            if (en->is_boolean())
                c.setEnabled(en->get<bool>());
            else
                error(scope.file, o.path(), className + ".enabled: expected true or false, found " + jsonKind(*en));
        }
        // The clips come from the file that lists this Animator: one declared inside a prefab gets
        // the clip set of the prefab's scope, not the one of the scene that places it.
        if (auto* a = dynamic_cast<Animator*>(&c)) a->setClips(scope.clips);
        // placed_ keeps the declaring scope for the later checks. The job stores the address of
        // the JSON entry, not a copy, so the document has to outlive loadFields(); the final true
        // marks a declaration rather than an override.
        placed_.push_back({&c, &scope});
        jobs_.push_back({&c, &cj, &scope, true});
    }
}

void SceneBuilder::children(Object& o, const json& j, const Scope& scope, int depth) {
    auto it = j.find("children");
    if (it == j.end()) return;
    if (!it->is_array()) {
        error(scope.file, o.path(), "children: expected a list, found " + jsonKind(*it));
        return;
    }
    // Until a child has its own name, its problems are reported under its place, such as
    // "Stove/children[2]".
    for (std::size_t i = 0; i < it->size(); ++i)
        object((*it)[i], &o, scope, o.path() + "/children[" + std::to_string(i) + "]", depth + 1);
}

// Finds the component each key of "set" names and queues its fields. These jobs follow the
// prefab's own, so their values load later and win; with nested prefabs the outermost file is
// queued last and has the final word.
void SceneBuilder::overrides(Object& root, const json& set, const Scope& scope) {
    if (!set.is_object()) {
        error(scope.file, root.path(), "set: expected an object of \"[PATH/]Class\": {fields}, found " + jsonKind(set));
        return;
    }
    for (auto& [key, fields] : set.items()) {
        // The class is what follows the last slash: "Lid/Handle/SpriteRenderer" gives path
        // "Lid/Handle" and class "SpriteRenderer". A key without a slash means a component of the
        // root itself.
        auto slash = key.rfind('/');
        std::string path = slash == std::string::npos ? "" : key.substr(0, slash);
        std::string className = slash == std::string::npos ? key : key.substr(slash + 1);
        Object* target = findRelative(root, path);
        if (!target) {
            error(scope.file, root.path(), "set: \"" + key + "\": no object at \"" + path + "\" in the prefab");
            continue;
        }
        Component* c = target->getComponentByClass(className);
        if (!c) {
            error(scope.file, root.path(), "set: \"" + key + "\": \"" + target->path() + "\" has no " + className);
            continue;
        }
        if (!fields.is_object()) {
            error(scope.file, root.path(), "set: \"" + key + "\": expected an object of fields, found " + jsonKind(fields));
            continue;
        }
        jobs_.push_back({c, &fields, &scope, false});
    }
}

// "inside": { "Mask": { "name": "Mask1" }, "Contents": { "position": [0, 0.05], "scale": [0.5, 0.5] } }
// gives objects inside the placed copy their own name, tag, transform or active flag.
void SceneBuilder::reshape(Object& root, const json& inside, const Scope& scope) {
    if (!inside.is_object()) {
        error(scope.file, root.path(), "inside: expected an object of \"PATH\": {name, position, ...}, found " + jsonKind(inside));
        return;
    }
    constexpr const char* kAllowed[] = {"name", "tag", "active", "position", "rotation", "rotationY", "scale"};
    // Entries apply one after another, and a rename counts for the lookups that follow it. Object
    // paths in fields are resolved after the whole walk, so they too see the new names.
    for (auto& [path, spec] : inside.items()) {
        Object* target = path.empty() ? nullptr : findRelative(root, path);
        if (!target) {
            error(scope.file, root.path(), "inside: no object at \"" + path + "\" in the prefab");
            continue;
        }
        if (!spec.is_object()) {
            error(scope.file, root.path(), "inside: \"" + path + "\": expected an object, found " + jsonKind(spec));
            continue;
        }
        // The keys are checked before anything is applied, so an entry with an unknown key changes
        // nothing at all.
        bool ok = true;
        for (auto& [key, value] : spec.items())
            if (std::find(std::begin(kAllowed), std::end(kAllowed), key) == std::end(kAllowed)) {
                error(scope.file, root.path(), "inside: \"" + path + "\": unknown key \"" + key + "\"");
                ok = false;
            }
        if (!ok) continue;
        if (spec.contains("name")) target->name = readName(spec, scope, root.path() + "/" + path);
        transform(*target, spec, scope);
    }
}

// With a base object, as in a prefab, the path starts there. In a scene the first part names a
// top-level object: "Kitchen/Pot/Lid" finds the root "Kitchen" and looks for "Pot/Lid" below it.
// If two roots share a name the first one decides, even when the rest of the path is not found
// under it. An empty path in a scene gives null.
Object* SceneBuilder::resolve(const Scope& scope, const std::string& path) const {
    if (scope.base) return findRelative(*scope.base, path);
    if (path.empty()) return nullptr;
    auto slash = path.find('/');
    std::string_view first(path.data(), slash == std::string::npos ? path.size() : slash);
    for (Object* r : roots_)
        if (r->name == first) return slash == std::string::npos ? r : findRelative(*r, path.substr(slash + 1));
    return nullptr;
}

// Runs the jobs in the order they were queued, so a later job overwrites the fields an earlier one
// set. One context serves them all: its callbacks read `current`, which therefore has to be moved
// to the job's scope before a field is loaded.
void SceneBuilder::loadFields() {
    const Scope* current = nullptr;
    FieldContext ctx;
    ctx.resolveObject = [&](const std::string& path) { return resolve(*current, path); };
    ctx.sawSprite = [&](const SpriteName& s) { report_.assets[current->file].sprites.insert(s.name); };
    ctx.sawSound = [&](const SoundName& s) { report_.assets[current->file].sounds.insert(s.name); };
    for (const FieldJob& job : jobs_) {
        current = job.scope;
        Component& c = *job.component;
        ctx.owner = &c.object();
        const ClassInfo* info = c.classInfo();
        for (auto& [key, value] : job.data->items()) {
            if (job.declaration && (key == "type" || key == "enabled")) continue;
            if (key == "enabled") {  // an override may switch a prefab's component on or off
                if (value.is_boolean())
                    c.setEnabled(value.get<bool>());
                else
                    error(job.scope->file, c.object().path(), c.className() + ".enabled: expected true or false, found " + jsonKind(value));
                continue;
            }
            const FieldInfo* f = info ? info->field(key) : nullptr;
            if (!f) {
                error(job.scope->file, c.object().path(), c.className() + ": unknown field \"" + key + "\"");
                continue;
            }
            // A value that fails to load is reported by itself, and the component's other fields
            // still load.
            try {
                f->load(c, value, ctx);
                // Reached only when the load succeeded. A later override replaces the entry, so if
                // a scene overrides a prefab's clip, a complaint about that clip names the scene
                // file.
                if (mode_ == Mode::Check && namesSomething(c, key)) writers_[{&c, key}] = job.scope->file;
            } catch (const std::exception& e) {
                error(job.scope->file, c.object().path(), c.className() + "." + key + ": " + e.what());
            }
        }
    }
}

// Fields whose later checks name the file that set them: clip and operation names.
bool SceneBuilder::namesSomething(const Component& c, const std::string& field) {
    if (field == "clip" && dynamic_cast<const Animator*>(&c)) return true;
    // Operation names are listed by the class that introduces them, so the base classes have to be
    // walked as well.
    for (const ClassInfo* ci = c.classInfo(); ci; ci = ci->base)
        for (const OperationNameField& named : ci->operationNames)
            if (named.field == field) return true;
    // Lists with a least length, and fields whose entries read other lists, are remembered too,
    // for checkListLengths().
    const FieldInfo* f = c.classInfo() ? c.classInfo()->field(field) : nullptr;
    return f && (f->minLength > 0 || f->listNeeds);
}

// A field that no file set has no entry in writers_; the file that declared the component is named
// instead.
const std::string& SceneBuilder::writerOf(const Component* c, const std::string& field, const Scope& fallback) const {
    auto it = writers_.find({c, field});
    return it == writers_.end() ? fallback.file : it->second;
}

// Looks the named clip up in the Animator's own clip set and tests it against the built tree.
// Track paths start at the Animator's object, and an event's operation must exist on that same
// object. An empty clip name means none was chosen and passes.
void SceneBuilder::checkAnimators() {
    for (auto& [c, scope] : placed_) {
        auto* a = dynamic_cast<Animator*>(c);
        if (!a || a->clip.empty()) continue;
        Object& o = a->object();
        const std::string& file = writerOf(a, "clip", *scope);
        auto clip = a->clips() ? a->clips()->find(a->clip) : nullptr;
        if (!clip) {
            error(file, o.path(), "Animator.clip: no clip \"" + a->clip + "\"");
            continue;
        }
        std::string at = "Animator.clip: clip \"" + a->clip + "\": ";
        for (std::size_t i = 0; i < clip->tracks.size(); ++i) {
            const AnimTrack& tr = clip->tracks[i];
            std::string track = "tracks[" + std::to_string(i) + "] (" + animPropertyName(tr.property) + ")";
            Object* t = findRelative(o, tr.path);
            if (!t)
                error(file, o.path(), at + track + ": no object at \"" + tr.path + "\"");
            else if (needsSpriteRenderer(tr.property) && !t->getComponent<SpriteRenderer>())
                error(file, o.path(), at + track + ": \"" + t->path() + "\" has no SpriteRenderer");
        }
        for (const AnimEvent& e : clip->events)
            if (!hasOperation(o, e.op))
                error(file, o.path(), at + "event at " + formatSeconds(e.time) + ": no operation \"" + e.op + "\" on \"" + o.path() + "\"");
    }
}

// The game's rules about single objects (every button says whether and how it is hinted), in
// the file that declared the object's first component.
void SceneBuilder::checkObjectRules() {
    // A prefab may leave a part to the scene that places it (each bowl's hint).
    if (!objectRules_ || prefabAlone_) return;
    const auto& rules = Registry::global().objectRules();
    if (rules.empty()) return;
    // An object turns up in placed_ once for each of its components, and its rules must run only
    // once. An object without components is not in placed_ and is not tested.
    std::set<const Object*> seen;
    for (auto& [c, scope] : placed_) {
        const Object& o = c->object();
        if (!seen.insert(&o).second) continue;
        std::vector<std::string> problems;
        for (auto& [name, rule] : rules) rule(o, problems);
        for (const std::string& p : problems) error(scope->file, o.path(), p);
    }
}

// Operation names come from two sources. Fields with an operationNeeds function list their own
// needs, with a target for each; operationNames pairs a string field with an optional field that
// holds the target. In both cases the operation has to exist on the target object.
void SceneBuilder::checkOperationNames() {
    for (auto& [c, scope] : placed_) {
        const ClassInfo* info = c->classInfo();
        for (const ClassInfo* ci = info; ci; ci = ci->base)
            for (const FieldInfo& f : ci->fields) {
                if (!f.operationNeeds) continue;
                std::vector<OperationNeed> needs;
                f.operationNeeds(*c, needs);
                // A need without a target is passed over here.
                for (const OperationNeed& need : needs)
                    if (const Object* target = need.target.get(); target && !hasOperation(*target, need.op))
                        error(writerOf(c, f.name, *scope), c->object().path(),
                              c->className() + "." + f.name + ": " + need.askedBy + ": no operation \"" + need.op + "\" on \"" +
                                  target->path() + "\"");
            }
        for (const ClassInfo* ci = info; ci; ci = ci->base) {
            for (const OperationNameField& named : ci->operationNames) {
                const FieldInfo* f = info->field(named.field);
                auto op = f ? f->getString(*c) : std::nullopt;
                if (!op || op->empty()) continue;
                // Without a target field the operation is looked for on the component's own
                // object. With one, an unset target is an error in a scene, since the name could
                // never be called.
                Object* target = &c->object();
                if (!named.targetField.empty()) {
                    const FieldInfo* t = info->field(named.targetField);
                    target = t && t->getObject ? t->getObject(*c) : nullptr;
                }
                const std::string& file = writerOf(c, named.field, *scope);
                std::string at = c->className() + "." + named.field;
                if (!target) {
                    // A prefab may leave the target to the scene that places it.
                    if (!prefabAlone_)
                        error(file, c->object().path(), at + ": names operation \"" + *op + "\" but " + named.targetField + " is not set");
                    continue;
                }
                if (!hasOperation(*target, *op))
                    error(file, c->object().path(), at + ": no operation \"" + *op + "\" on \"" + target->path() + "\"");
            }
        }
    }
}

namespace {
std::string entries(std::size_t n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }

// The list field of that name on some component of the object, and the component.
std::pair<const Component*, const FieldInfo*> listField(const Object& o, const std::string& field) {
    // The first component with such a field wins. A field of that name without a length function
    // is not a list and is passed over.
    for (auto& c : o.components())
        if (const ClassInfo* info = c->classInfo())
            if (const FieldInfo* f = info->field(field); f && f->length) return {c.get(), f};
    return {nullptr, nullptr};
}
}  // namespace

// A list shorter than the class (or its table of steps) reads it would fail only when the
// scene plays, at the tap that reaches the missing entry: it fails at load instead.
void SceneBuilder::checkListLengths() {
    // A prefab may leave its lists to the scene that places it.
    if (prefabAlone_) return;
    for (auto& [c, scope] : placed_) {
        const ClassInfo* info = c->classInfo();
        if (!info) continue;
        for (const ClassInfo* ci = info; ci; ci = ci->base)
            for (const FieldInfo& f : ci->fields) {
                if (f.minLength == 0 || !f.length) continue;
                std::size_t n = f.length(*c);
                // With a least length of 3 and lengthOrNone set, 0 and 3 entries pass while 2
                // fail; without lengthOrNone, 0 fails as well.
                if (n >= f.minLength || (n == 0 && f.lengthOrNone)) continue;
                error(writerOf(c, f.name, *scope), c->object().path(),
                      c->className() + "." + f.name + ": holds " + entries(n) + ", needs at least " + std::to_string(f.minLength) +
                          (f.lengthOrNone ? " (or none)" : ""));
            }
        for (const ClassInfo* ci = info; ci; ci = ci->base)
            for (const FieldInfo& f : ci->fields) {
                if (!f.listNeeds) continue;
                std::vector<ListNeed> needs;
                f.listNeeds(*c, needs);
                // Here one field's entries read a list on another object. If a step needs 4
                // entries and the list holds 3, the message says that the step reads index 3 of a
                // list with 3 entries. It names the file that wrote the reading field, not the one
                // that wrote the list.
                for (const ListNeed& need : needs) {
                    if (!need.holder) continue;
                    auto [holder, list] = listField(*need.holder, need.field);
                    if (!list) continue;  // the table's own load check names a missing list
                    std::size_t n = list->length(*holder);
                    if (n >= need.atLeast) continue;
                    error(writerOf(c, f.name, *scope), c->object().path(),
                          c->className() + "." + f.name + ": " + need.askedBy + " reads " + need.field + "[" +
                              std::to_string(need.atLeast - 1) + "] of \"" + need.holder->path() + "\", whose " +
                              holder->className() + "." + need.field + " holds " + entries(n));
                }
            }
    }
}

}  // namespace khana
