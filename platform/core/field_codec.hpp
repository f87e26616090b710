/*
 * Turns JSON scene values into typed field values, and copies those values when objects are
 * cloned. Each supported type has a FieldCodec specialization with a type name, a load that checks
 * the shape of the JSON and throws FieldError on a mismatch, and a clone. Plain values share one
 * clone that simply copies them, while object and component references are looked up in the clone
 * map, so links inside a copied subtree lead to the copies. Lists hand each element to the codec
 * of its element type and can therefore nest. The FieldContext passed through the loads supplies
 * the path lookup and collects asset names.
 */
#pragma once
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace khana {

// The name of a sprite or a sound: plain strings in scene data, checked against the
// asset manifests by the loader.
struct SpriteName {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const SpriteName&, const SpriteName&) = default;
};
struct SoundName {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const SoundName&, const SoundName&) = default;
};

// A field value that does not fit its field.
class FieldError : public std::runtime_error {
public:
    explicit FieldError(const std::string& what) : std::runtime_error(what) {}
};

// What a field loader may ask of the scene being loaded.
struct FieldContext {
    // Object by path in the scene being loaded; nullptr when there is none.
    std::function<Object*(const std::string& path)> resolveObject;
    // Asset names seen while loading, for the asset check.
    std::function<void(const SpriteName&)> sawSprite;
    std::function<void(const SoundName&)> sawSound;
    // The object whose component is being loaded (nullptr outside a scene load).
    Object* owner = nullptr;
};

// Original object -> its copy, while a subtree is cloned.
using CloneMap = std::unordered_map<const Object*, Object*>;

// Declared but not defined here, so binding a field of a type without a specialization fails to
// compile instead of failing at load time.
template <class T>
struct FieldCodec;

// Accepts integers as well as fractions, so 3 loads as 3.0f.
inline float jsonNumber(const nlohmann::json& j) {
    if (!j.is_number()) throw FieldError("expected a number, found " + std::string(j.type_name()));
    // A double beyond float range (1e300, or 1e400 read as infinity) has no float value.
    double v = j.get<double>();
    // Written as a negated "in range" test so that NaN, for which both comparisons are false, is
    // refused too. The check must come before the cast, since casting a double outside float range
    // is undefined behaviour.
    if (!(v >= -std::numeric_limits<float>::max() && v <= std::numeric_limits<float>::max()))
        throw FieldError("expected a number, found " + j.dump() + ", which is out of range");
    return static_cast<float>(v);
}

// Base of the codecs whose values point at no scene object: a copy needs no remapping, so the
// clone map is ignored.
template <class T>
struct PlainCodec {
    static T clone(const T& v, const CloneMap&) { return v; }
};

template <>
struct FieldCodec<bool> : PlainCodec<bool> {
    static std::string typeName() { return "bool"; }
    static bool load(const nlohmann::json& j, FieldContext&) {
        if (!j.is_boolean()) throw FieldError("expected true or false, found " + std::string(j.type_name()));
        return j.get<bool>();
    }
};
template <>
struct FieldCodec<int> : PlainCodec<int> {
    static std::string typeName() { return "int"; }
    static int load(const nlohmann::json& j, FieldContext&) {
        // Looks at how the number was parsed, not at its value: 3 passes, while 3.0 is a
        // floating-point number in JSON and is refused.
        if (!j.is_number_integer()) throw FieldError("expected an integer, found " + j.dump());
        return j.get<int>();
    }
};
template <>
struct FieldCodec<float> : PlainCodec<float> {
    static std::string typeName() { return "float"; }
    static float load(const nlohmann::json& j, FieldContext&) { return jsonNumber(j); }
};
template <>
struct FieldCodec<std::string> : PlainCodec<std::string> {
    static std::string typeName() { return "string"; }
    static std::string load(const nlohmann::json& j, FieldContext&) {
        if (!j.is_string()) throw FieldError("expected a string, found " + std::string(j.type_name()));
        return j.get<std::string>();
    }
};
template <>
struct FieldCodec<Vec2> : PlainCodec<Vec2> {
    static std::string typeName() { return "vec2"; }
    static Vec2 load(const nlohmann::json& j, FieldContext&) {
        if (!j.is_array() || j.size() != 2) throw FieldError("expected [x, y]");
        return {jsonNumber(j[0]), jsonNumber(j[1])};
    }
};
template <>
struct FieldCodec<Vec3> : PlainCodec<Vec3> {
    static std::string typeName() { return "vec3"; }
    static Vec3 load(const nlohmann::json& j, FieldContext&) {
        if (!j.is_array() || (j.size() != 2 && j.size() != 3)) throw FieldError("expected [x, y] or [x, y, z]");
        // The two-element form leaves z at 0, so [4, 5] loads as (4, 5, 0).
        return {jsonNumber(j[0]), jsonNumber(j[1]), j.size() == 3 ? jsonNumber(j[2]) : 0.0f};
    }
};
Color parseColor(const nlohmann::json& j);  // [r, g, b(, a)] in 0..1 or "#rrggbb(aa)"
template <>
struct FieldCodec<Color> : PlainCodec<Color> {
    static std::string typeName() { return "color"; }
    static Color load(const nlohmann::json& j, FieldContext&) { return parseColor(j); }
};
template <>
struct FieldCodec<SpriteName> : PlainCodec<SpriteName> {
    static std::string typeName() { return "sprite"; }
    static SpriteName load(const nlohmann::json& j, FieldContext& ctx) {
        SpriteName s{FieldCodec<std::string>::load(j, ctx)};
        // The callback may be unset, and calling an empty std::function would throw, so it is
        // tested first. An empty name still loads but is not reported, because it names no asset
        // to check.
        if (ctx.sawSprite && !s.empty()) ctx.sawSprite(s);
        return s;
    }
};
template <>
struct FieldCodec<SoundName> : PlainCodec<SoundName> {
    static std::string typeName() { return "sound"; }
    static SoundName load(const nlohmann::json& j, FieldContext& ctx) {
        SoundName s{FieldCodec<std::string>::load(j, ctx)};
        if (ctx.sawSound && !s.empty()) ctx.sawSound(s);
        return s;
    }
};

// Returns nullptr for JSON null alone, which callers take as a deliberately unset reference. A
// path that leads nowhere throws, as does any path when the context has no resolver, so a mistyped
// path cannot pass for an empty reference.
inline Object* loadObjectPath(const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) throw FieldError("expected an object path, found " + std::string(j.type_name()));
    auto path = j.get<std::string>();
    Object* o = ctx.resolveObject ? ctx.resolveObject(path) : nullptr;
    if (!o) throw FieldError("no object at path \"" + path + "\"");
    return o;
}

template <>
struct FieldCodec<Ref<Object>> {
    static std::string typeName() { return "object"; }
    static Ref<Object> load(const nlohmann::json& j, FieldContext& ctx) {
        Object* o = loadObjectPath(j, ctx);
        return o ? o->ref() : Ref<Object>();
    }
    // A target inside the cloned subtree is swapped for its copy; one outside it is kept, so
    // original and clone then share it. An empty reference has no entry in the map and comes back
    // empty.
    static Ref<Object> clone(const Ref<Object>& v, const CloneMap& map) {
        auto it = map.find(v.get());
        return it == map.end() ? v : it->second->ref();
    }
};

std::string componentTypeName(std::type_index type);

// A reference to a component: given as the path of its object, which must carry one.
template <class T>
    requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
    static std::string typeName() { return "ref " + componentTypeName(typeid(T)); }
    static Ref<T> load(const nlohmann::json& j, FieldContext& ctx) {
        Object* o = loadObjectPath(j, ctx);
        if (!o) return {};
        // Takes the first live component that is a T, so when an object carries several, a path
        // cannot select a later one.
        T* c = o->getComponent<T>();
        if (!c) throw FieldError("object \"" + o->path() + "\" has no " + componentTypeName(typeid(T)));
        return c->template refAs<T>();
    }
    // The map knows objects only, so the matching component is found by position: if the target is
    // component 2 of its object, the result is component 2 of the copied object. This relies on
    // the copy holding its components in the same order as the original.
    static Ref<T> clone(const Ref<T>& v, const CloneMap& map) {
        T* c = v.get();
        if (!c) return v;
        auto it = map.find(&c->object());
        if (it == map.end()) return v;
        const auto& src = c->object().components();
        const auto& dst = it->second->components();
        for (std::size_t i = 0; i < src.size() && i < dst.size(); ++i)
            if (src[i].get() == c) return dst[i]->template refAs<T>();
        // The copy has no component at that position, so the reference is left empty rather than
        // pointing back into the original subtree.
        return {};
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string typeName() { return "list<" + FieldCodec<T>::typeName() + ">"; }
    static std::vector<T> load(const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_array()) throw FieldError("expected a list, found " + std::string(j.type_name()));
        std::vector<T> out;
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                out.push_back(FieldCodec<T>::load(j[i], ctx));
            } catch (const FieldError& e) {
                // Puts the index in front of the message, once per level of nesting. In a list of
                // lists, a string at element 2 of list 1 reads "[1]: [2]: expected a number, found
                // string".
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
        return out;
    }
    // Clones element by element instead of copying the vector, so that references held in a list
    // are remapped as well.
    static std::vector<T> clone(const std::vector<T>& v, const CloneMap& map) {
        std::vector<T> out;
        out.reserve(v.size());
        for (auto& e : v) out.push_back(FieldCodec<T>::clone(e, map));
        return out;
    }
};

}  // namespace khana
