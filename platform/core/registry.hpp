#pragma once
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/field_codec.hpp"
#include "platform/core/saturating_cast.hpp"
#include "platform/time/routine.hpp"

namespace khana {

class Component;
class Object;

// "The class (or its data) reads list `field` of `holder` up to entry atLeast - 1."
struct ListNeed {
    const Object* holder = nullptr;
    std::string field;
    std::size_t atLeast = 0;
    std::string askedBy;  // "row \"Salt\" steps[4] (hop)", for the load error
};

// "The class's data calls operation `op` on `target`": checked once the scene is loaded.
struct OperationNeed {
    Ref<Object> target;
    std::string op;
    std::string askedBy;  // "row \"Salt\": steps[4] (call)", for the load error
};

// One bound field of a component class: loaded from scene data, copied by clones,
// and readable / writable by name (numbers and strings) for scripts that reach across scenes.
struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<void(Component&, const nlohmann::json&, FieldContext&)> load;  // throws FieldError
    std::function<void(Component& dst, const Component& src, const CloneMap&)> copy;
    std::function<std::optional<double>(const Component&)> getNumber;
    std::function<bool(Component&, double)> setNumber;
    std::function<std::optional<std::string>(const Component&)> getString;
    // The object an object or component reference field points at (nullptr when unset or not
    // a reference field).
    std::function<Object*(const Component&)> getObject;
    // State read by name (an audio source's isPlaying) that scene files may not set.
    bool readOnly = false;
    // The objects a list of object or component references points at, in order (nullptr for
    // unset or destroyed entries); unset when the field is no such list.
    std::function<std::vector<Object*>(const Component&)> getObjects;
    // The points of a list of 2D positions; unset when the field is no such list.
    std::function<std::vector<Vec2>(const Component&)> getPoints;
    // The sprites of a sprite field (one) or of a list of sprites; unset for other fields.
    std::function<std::vector<SpriteName>(const Component&)> getSprites;
    // The number of entries of a list field (of any kind); unset for other fields.
    std::function<std::size_t(const Component&)> length;
    // The fewest entries the class reads by fixed index (0: no such need), checked at load;
    // with lengthOrNone an empty list passes too (a class that reads it only when given).
    std::size_t minLength = 0;
    bool lengthOrNone = false;
    // Lists of other components (or of its own) that the value of this field reads by fixed
    // index: a table of steps naming a point or a sprite by number. Unset for other fields.
    std::function<void(const Component&, std::vector<ListNeed>&)> listNeeds;
    // Operations the value holds (the op rows of a table of steps): the component answers to
    // them by name like to the operations its class binds. Unset for other fields.
    std::function<bool(const Component&, const std::string&)> hasOp;
    std::function<void(Component&, const std::string&)> runOp;
    // Operations the value calls on objects of the scene, checked once the whole scene is
    // loaded (a table may call an operation of a table loaded after it). Unset for other fields.
    std::function<void(const Component&, std::vector<OperationNeed>&)> operationNeeds;
};

// The fewest entries a list field must hold, declared where the class binds it:
// .field("Items", &SelectionScene::Items, AtLeast{6}). orNone: an empty list passes too.
struct AtLeast {
    std::size_t entries;
    bool orNone = false;
};

// "Field `field` names an operation called on the object in field `targetField`" ("" targets
// the component's own object): scene loading checks that the target has an operation of that name.
struct OperationNameField {
    std::string field;
    std::string targetField;
};

// One operation callable by name: no argument or one int; plain or a routine.
struct OpInfo {
    std::string name;
    bool takesInt = false;
    bool routine = false;
    std::function<void(Component&, int)> invoke;  // the int is ignored when !takesInt
};

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    const ClassInfo* base = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<OperationNameField> operationNames;

    const FieldInfo* field(const std::string& n) const;
    // The field of the component whose value holds an operation of that name, or nullptr.
    const FieldInfo* fieldWithOp(const Component& c, const std::string& op) const;
    // Every operation of that name (a class may bind both Btns() and Btns(int)).
    std::vector<const OpInfo*> opsNamed(const std::string& n) const;
    bool isA(const std::string& className) const;
};

class Registry {
public:
    static Registry& global();

    template <class C>
    class Binder;
    template <class C>
    Binder<C> add(const std::string& name);

    const ClassInfo* find(const std::string& name) const;
    const ClassInfo* find(std::type_index type) const;
    std::vector<const ClassInfo*> all() const;
    // Runs bind and returns the names of the classes it bound (anew or again), in its order.
    std::vector<std::string> namesBoundBy(void (*bind)());

    // A rule about each object of scene data, checked when a scene or prefab is read, once its
    // components and fields are in: each line it adds is a load error naming the file and the
    // object. Added again under the same name, a rule replaces the one before.
    using ObjectRule = std::function<void(const Object&, std::vector<std::string>& problems)>;
    void addObjectRule(const std::string& name, ObjectRule rule);
    const std::map<std::string, ObjectRule>& objectRules() const { return objectRules_; }

private:
    ClassInfo& insert(const std::string& name, std::type_index type);
    std::vector<std::string>* bound_ = nullptr;  // while namesBoundBy runs
    std::map<std::string, std::unique_ptr<ClassInfo>> byName_;
    std::unordered_map<std::type_index, ClassInfo*> byType_;
    std::map<std::string, ObjectRule> objectRules_;
};

// What calling an operation by name did.
struct CallResult {
    int called = 0;          // how many components ran it
    std::string problem;     // set when the name matched nothing or the argument did not fit
};

// Calls the operation on every component of the object that has it; a routine starts as a
// routine of its component. A call on an inactive object does nothing. A fault inside one
// operation is reported and does not stop the others.
CallResult callOperation(Object& target, const std::string& op, std::optional<int> arg = std::nullopt);
// True when some component of the object (active or not) binds an operation of that name, or
// holds it in its data (an op row of a table of steps).
bool hasOperation(const Object& target, const std::string& op);

// Generic field access by class and field name, for scripts that must not depend on each other.
Component* findComponentOfClass(const Object& o, const std::string& className);
std::optional<double> getFieldNumber(const Component& c, const std::string& field);
bool setFieldNumber(Component& c, const std::string& field, double value);
// The objects of a list-of-references field; empty when the class has no such list field.
std::optional<std::vector<Object*>> getFieldObjects(const Component& c, const std::string& field);
std::optional<std::vector<Vec2>> getFieldPoints(const Component& c, const std::string& field);
std::optional<std::vector<SpriteName>> getFieldSprites(const Component& c, const std::string& field);

// Declares that a string field of the class names an operation called on the object held in
// targetField (both bound already; "" targets the component's own object). Throws
// std::logic_error when either field is missing or of the wrong kind.
void registerOperationNameField(ClassInfo& info, const std::string& field, const std::string& targetField);

template <class T>
struct IsList : std::false_type {};
template <class T, class A>
struct IsList<std::vector<T, A>> : std::true_type {};

template <class C>
class Registry::Binder {
public:
    explicit Binder(ClassInfo& info) : info_(info) {}

    template <class Base>
    Binder& inherits() {
        info_.base = Registry::global().find(typeid(Base));
        return *this;
    }

    template <class T>
    Binder& field(const std::string& name, T C::*member) {
        FieldInfo f;
        f.name = name;
        f.typeName = FieldCodec<T>::typeName();
        f.load = [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            static_cast<C&>(c).*member = FieldCodec<T>::load(j, ctx);
        };
        f.copy = [member](Component& dst, const Component& src, const CloneMap& map) {
            static_cast<C&>(dst).*member = FieldCodec<T>::clone(static_cast<const C&>(src).*member, map);
        };
        if constexpr (std::is_arithmetic_v<T>) {
            f.getNumber = [member](const Component& c) -> std::optional<double> {
                return static_cast<double>(static_cast<const C&>(c).*member);
            };
            f.setNumber = [member](Component& c, double v) {
                static_cast<C&>(c).*member = saturatingCast<T>(v);
                return true;
            };
        } else {
            f.getNumber = [](const Component&) -> std::optional<double> { return std::nullopt; };
            f.setNumber = [](Component&, double) { return false; };
        }
        if constexpr (std::is_same_v<T, std::string>) {
            f.getString = [member](const Component& c) -> std::optional<std::string> {
                return static_cast<const C&>(c).*member;
            };
        } else {
            f.getString = [](const Component&) -> std::optional<std::string> { return std::nullopt; };
        }
        if constexpr (std::is_same_v<T, Ref<Object>>) {
            f.getObject = [member](const Component& c) -> Object* { return (static_cast<const C&>(c).*member).get(); };
        } else if constexpr (requires(const T& r) { r.get()->object(); }) {
            f.getObject = [member](const Component& c) -> Object* {
                auto* target = (static_cast<const C&>(c).*member).get();
                return target ? &target->object() : nullptr;
            };
        }
        if constexpr (std::is_same_v<T, std::vector<Vec2>>) {
            f.getPoints = [member](const Component& c) { return static_cast<const C&>(c).*member; };
        }
        if constexpr (std::is_same_v<T, std::vector<SpriteName>>) {
            f.getSprites = [member](const Component& c) { return static_cast<const C&>(c).*member; };
        } else if constexpr (std::is_same_v<T, SpriteName>) {
            f.getSprites = [member](const Component& c) { return std::vector<SpriteName>{static_cast<const C&>(c).*member}; };
        }
        if constexpr (IsList<T>::value) {
            f.length = [member](const Component& c) { return (static_cast<const C&>(c).*member).size(); };
        }
        if constexpr (requires(const T& v, const Component& c, std::vector<ListNeed>& out) { v.listNeeds(c, out); }) {
            f.listNeeds = [member](const Component& c, std::vector<ListNeed>& out) { (static_cast<const C&>(c).*member).listNeeds(c, out); };
        }
        if constexpr (requires(const T& v, T& m, Component& c, const std::string& op) {
                          { v.hasOp(op) } -> std::same_as<bool>;
                          m.runOp(c, op);
                      }) {
            f.hasOp = [member](const Component& c, const std::string& op) { return (static_cast<const C&>(c).*member).hasOp(op); };
            f.runOp = [member](Component& c, const std::string& op) { (static_cast<C&>(c).*member).runOp(c, op); };
        }
        if constexpr (requires(const T& v, std::vector<OperationNeed>& out) { v.operationNeeds(out); }) {
            f.operationNeeds = [member](const Component& c, std::vector<OperationNeed>& out) {
                (static_cast<const C&>(c).*member).operationNeeds(out);
            };
        }
        if constexpr (requires(const T& list) { list.begin()->get(); }) {
            using Element = std::remove_cvref_t<decltype(*std::declval<const T&>().begin())>;
            f.getObjects = [member](const Component& c) {
                std::vector<Object*> out;
                for (const Element& r : static_cast<const C&>(c).*member) {
                    if constexpr (std::is_same_v<Element, Ref<Object>>)
                        out.push_back(r.get());
                    else
                        out.push_back(r.get() ? &r.get()->object() : nullptr);
                }
                return out;
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A number field whose scene value must lie in lo..hi (a load error names the range).
    template <class T>
        requires std::is_arithmetic_v<T>
    Binder& field(const std::string& name, T C::*member, T lo, T hi) {
        field(name, member);
        FieldInfo& f = info_.fields.back();
        f.load = [member, lo, hi](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            T v = FieldCodec<T>::load(j, ctx);
            if (v < lo || v > hi)
                throw FieldError("expected " + std::to_string(lo) + " to " + std::to_string(hi) + ", found " + j.dump());
            static_cast<C&>(c).*member = v;
        };
        return *this;
    }

    // A list field the class reads by fixed index: a scene whose list is shorter than
    // need.entries fails to load with an error naming both lengths.
    template <class T>
    Binder& field(const std::string& name, std::vector<T> C::*member, AtLeast need) {
        field(name, member);
        info_.fields.back().minLength = need.entries;
        info_.fields.back().lengthOrNone = need.orNone;
        return *this;
    }

    // Field `field` names an operation called on the object in `targetField`; checked at load.
    Binder& operationName(const std::string& field, const std::string& targetField) {
        registerOperationNameField(info_, field, targetField);
        return *this;
    }

    // A number scripts and tools read by name through a getter; loading it is a field error.
    template <class T>
        requires std::is_arithmetic_v<T>
    Binder& readOnly(const std::string& name, T (C::*getter)() const) {
        FieldInfo f;
        f.name = name;
        f.typeName = std::is_same_v<T, bool> ? "bool" : std::is_integral_v<T> ? "int" : "float";
        f.readOnly = true;
        f.load = [name](Component&, const nlohmann::json&, FieldContext&) { throw FieldError(name + " is read-only"); };
        f.copy = [](Component&, const Component&, const CloneMap&) {};
        f.getNumber = [getter](const Component& c) -> std::optional<double> {
            return static_cast<double>((static_cast<const C&>(c).*getter)());
        };
        f.setNumber = [](Component&, double) { return false; };
        f.getString = [](const Component&) -> std::optional<std::string> { return std::nullopt; };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    Binder& op(const std::string& name, void (C::*m)()) {
        info_.ops.push_back({name, false, false, [m](Component& c, int) { (static_cast<C&>(c).*m)(); }});
        return *this;
    }
    Binder& op(const std::string& name, void (C::*m)(int)) {
        info_.ops.push_back({name, true, false, [m](Component& c, int a) { (static_cast<C&>(c).*m)(a); }});
        return *this;
    }
    Binder& op(const std::string& name, Routine (C::*m)());
    Binder& op(const std::string& name, Routine (C::*m)(int));

private:
    ClassInfo& info_;
};

template <class C>
Registry::Binder<C> Registry::add(const std::string& name) {
    ClassInfo& info = insert(name, typeid(C));
    if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
        info.create = [] { return std::make_unique<C>(); };
    return Binder<C>(info);
}

template <class C>
Registry::Binder<C>& Registry::Binder<C>::op(const std::string& name, Routine (C::*m)()) {
    info_.ops.push_back({name, false, true, [m](Component& c, int) { c.startRoutine((static_cast<C&>(c).*m)()); }});
    return *this;
}
template <class C>
Registry::Binder<C>& Registry::Binder<C>::op(const std::string& name, Routine (C::*m)(int)) {
    info_.ops.push_back({name, true, true, [m](Component& c, int a) { c.startRoutine((static_cast<C&>(c).*m)(a)); }});
    return *this;
}

}  // namespace khana
