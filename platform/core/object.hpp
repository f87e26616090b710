#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace khana {

class World;
class Component;

// A node of the scene tree: name, tag, active flag, transform, ordered children, components.
// Objects are owned by their World; everything else holds Ref<Object>.
class Object {
public:
    Object(World& world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& world() const { return *world_; }
    Ref<Object> ref() const { return Ref<Object>(life_); }
    std::uint64_t id() const { return id_; }

    std::string name;
    std::string tag = "Untagged";

    // Activation. activeInHierarchy needs every ancestor active too.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // Hierarchy. Children are kept in order; setParent keeps the world pose by default.
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    Object* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    void setParent(Object* parent, bool keepWorldPose = true);
    std::string path() const;  // "Root/Child/Leaf"

    // Transform. Rotation is degrees about the view axis; rotationY (about the vertical axis)
    // only squeezes the drawn width by cos(rotationY).
    Vec3 localPosition{};
    float localRotation = 0;
    float localRotationY = 0;
    Vec3 localScale{1, 1, 1};

    // Raised by the setters below when they really change the pose; scripts clear it.
    // Writing the public fields directly does not raise it.
    bool hasChanged = false;

    Vec3 position() const;  // world
    void setPosition(Vec3 world);
    float rotation() const;  // world, degrees
    void setRotation(float worldDegrees);
    void setLocalPosition(Vec3 local);
    void setLocalRotation(float degrees);
    void setLocalScale(Vec3 scale);
    Vec2 lossyScale() const;
    Vec2 transformPoint(Vec2 local) const;         // local -> world
    Vec2 inverseTransformPoint(Vec2 world) const;  // world -> local

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    Component& addComponent(std::unique_ptr<Component> c);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInParent() const;
    Component* getComponentByClass(const std::string& className) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool dontDestroyOnLoad = false;
    bool pendingDestroy() const { return pendingDestroy_; }

private:
    friend class World;
    friend class Component;
    void attachChild(Object* c);
    void detachChild(Object* c);
    void propagateActivation(bool nowActive);

    World* world_;
    LifePtr life_;
    std::uint64_t id_;
    bool activeSelf_ = true;
    bool awakened_ = false;  // creation handlers have run
    bool pendingDestroy_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace khana

#include "platform/core/component.hpp"

namespace khana {

template <class T, class... Args>
T& Object::addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    addComponent(std::move(c));
    return ref;
}

// dynamic_cast<T*>(c), with the answer kept for each class of component. dynamic_cast walks
// the class tree comparing type names at every step, and a frame asks the same few questions
// (is this a RectTransform? a Collider? a button?) of the same few classes thousands of times;
// whether a class is a T never changes.
template <class T>
T* componentAs(Component* c) {
    thread_local std::unordered_map<const std::type_info*, bool> isA;
    const std::type_info* type = &typeid(*c);
    auto it = isA.find(type);
    if (it == isA.end()) it = isA.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
    if (!it->second) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(c);  // c is known to be a T
    else
        return dynamic_cast<T*>(c);
}

template <class T>
T* Object::getComponent() const {
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = componentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = componentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* Object::getComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

}  // namespace khana
