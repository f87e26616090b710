/*
 * Handles a component's lifetime and enabling, and passes its routines to the world, which runs
 * them under the component's ownership.
 */
#include "platform/core/component.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"

namespace khana {

// Refs share life_ with the component, so clearing the target lets them find out that it is gone.
Component::~Component() { life_->target = nullptr; }

World& Component::world() const { return object_->world(); }

const std::string& Component::className() const {
    static const std::string unknown = "Component";
    return info_ ? info_->name : unknown;
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    // The flag is already stored, so before awake has run, or on an inactive object, only the flag
    // changes.
    if (!object_ || !object_->activeInHierarchy() || !awoken_) return;
    const std::string ctx = className() + (e ? ".onEnable" : ".onDisable") + " on \"" + object_->path() + "\"";
    world().guard(ctx, [&] { e ? onEnable() : onDisable(); });
}

void Component::startRoutine(Routine routine) { world().routines().start(*this, std::move(routine)); }

void Component::stopAllRoutines() { world().routines().stopOwnedBy(this); }

}  // namespace khana
