#pragma once
#include <string>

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

// A child by index, or a fault.
inline Object& childOf(Object& parent, std::size_t index, const std::string& askedBy) {
    if (Object* c = parent.child(index)) return *c;
    throw SceneFault("\"" + parent.path() + "\" has no child " + std::to_string(index) + " (asked by " + askedBy + ")");
}

}  // namespace khana
