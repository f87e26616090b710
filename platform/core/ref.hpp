#pragma once
#include <memory>
#include <string>

#include "platform/core/fault.hpp"

namespace khana {

class Object;
class Component;

// The shared liveness cell of an object or component: cleared when it dies, so every
// handle to it reads as empty afterwards instead of dangling.
struct Life {
    void* target = nullptr;
};
using LifePtr = std::shared_ptr<Life>;

// A safe handle to an object or a component. Empty after its target is destroyed;
// dereferencing an empty handle throws a SceneFault, never undefined behaviour.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(LifePtr life) : life_(std::move(life)) {}
    template <class U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& other) : life_(other.life()) {}

    // Objects keep an Object* in their cell, components a Component*.
    T* get() const {
        if (!life_ || !life_->target) return nullptr;
        if constexpr (std::is_same_v<T, Object>)
            return static_cast<Object*>(life_->target);
        else
            return static_cast<T*>(static_cast<Component*>(life_->target));
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    T& deref() const {
        if (T* p = get()) return *p;
        throw SceneFault(life_ ? "a reference to a destroyed object was used" : "an unset reference was used");
    }
    const LifePtr& life() const { return life_; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    void reset() { life_.reset(); }

private:
    LifePtr life_;
};

}  // namespace khana
