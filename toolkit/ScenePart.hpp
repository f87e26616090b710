#pragma once
#include <string>
#include <vector>

#include "platform/core/field_codec.hpp"
#include "platform/core/world.hpp"

namespace khana {

// The T on a scene object, or a scene-data fault naming what is missing and who asked.
template <class T>
T& partOf(Object& o, const std::string& askedBy) {
    if (T* part = o.getComponent<T>()) return *part;
    throw SceneFault("\"" + o.path() + "\" has no " + componentTypeName(typeid(T)) + " (asked by " + askedBy + ")");
}

// The T on the active object of that name in the current scene.
template <class T>
T& partOf(World& world, const std::string& name, const std::string& askedBy) {
    return partOf<T>(world.require(name, askedBy), askedBy);
}

// The object (or part) a scene-set reference field holds, or a fault naming the field:
// "DoughChange.spoon is not set", "BasketCol.Dates[2] was destroyed".
template <class T>
T& required(const Ref<T>& ref, const std::string& field) {
    if (T* p = ref.get()) return *p;
    throw SceneFault(field + (ref.life() ? " was destroyed" : " is not set"));
}

// The same for the fields of one class, named once: `constexpr FieldsOf need{"RiceMixing"};`,
// then `need(hand1, "hand1")`.
struct FieldsOf {
    const char* owner;
    template <class T>
    T& operator()(const Ref<T>& ref, const std::string& field) const {
        return required(ref, std::string(owner) + "." + field);
    }
};

// Element i of a scene-set list, or a fault naming the list: "SamosaDough.PSTS has no
// element 3 (it holds 3)"; a reference element is required as above, "Items[1] is not set".
template <class T>
const T& elementOf(const std::vector<T>& list, std::size_t i, const std::string& listName) {
    if (i < list.size()) return list[i];
    throw SceneFault(listName + " has no element " + std::to_string(i) + " (it holds " + std::to_string(list.size()) + ")");
}
template <class T>
T& elementOf(const std::vector<Ref<T>>& list, std::size_t i, const std::string& listName) {
    return required(elementOf<Ref<T>>(list, i, listName), listName + "[" + std::to_string(i) + "]");
}

// A child by index, or a fault.
inline Object& childOf(Object& parent, std::size_t index, const std::string& askedBy) {
    if (Object* c = parent.child(index)) return *c;
    throw SceneFault("\"" + parent.path() + "\" has no child " + std::to_string(index) + " (asked by " + askedBy + ")");
}

}  // namespace khana
