#pragma once
#include <string>

#include "platform/core/ref.hpp"

namespace khana {

class Object;
class World;
class Collider;
class Routine;
struct ClassInfo;

// The base of every script and state component. Handlers follow the usual game-engine
// life cycle: awake when the object is first active in the hierarchy, onEnable on every
// activation, start once before the first update, then update / fixedUpdate / contacts /
// pointer callbacks while active and enabled.
class Component {
public:
    virtual ~Component();
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    World& world() const;
    Ref<Component> ref() const { return Ref<Component>(life_); }
    template <class T>
    Ref<T> refAs() const { return Ref<T>(life_); }

    // The registered class name ("SpriteRenderer", "BowlCol").
    const std::string& className() const;
    const ClassInfo* classInfo() const { return info_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this component; its first step runs now.
    void startRoutine(Routine routine);
    void stopAllRoutines();

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    // A class without its own update or fixedUpdate reaches these once; the world then stops
    // calling it every frame or step.
    virtual void update() { updates_ = false; }
    virtual void fixedUpdate() { fixedUpdates_ = false; }
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(Collider&) {}
    virtual void onPointerDown() {}
    virtual void onPointerDrag() {}
    virtual void onPointerUp() {}
    virtual void onFocus(bool) {}
    // Called after a clone copied this component's registered fields (fix up private state).
    virtual void onCloned(const Component&) {}

    bool destroyed() const { return destroyed_; }

private:
    friend class Object;
    friend class World;
    Object* object_ = nullptr;
    const ClassInfo* info_ = nullptr;
    LifePtr life_ = std::make_shared<Life>();
    bool enabled_ = true;
    bool awoken_ = false;  // its awake handler has run
    bool started_ = false;
    bool destroyed_ = false;
    bool updates_ = true;       // false once the base update ran: nothing to do each frame
    bool fixedUpdates_ = true;  // likewise for fixedUpdate
};

}  // namespace khana
