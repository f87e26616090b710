#pragma once
#include <string>

#include "platform/core/fault.hpp"
#include "platform/core/object.hpp"

namespace khana {

// The object a scene-set reference field holds, or a fault naming the field
// ("PotatoClean.hand1 is not set or was destroyed").
inline Object& required(const Ref<Object>& ref, const std::string& field) {
    if (Object* o = ref.get()) return *o;
    throw SceneFault(field + " is not set or was destroyed");
}

}  // namespace khana
