/*
 * Small helpers through which scene code reaches a button's collider, an object's sprite and the
 * player's stored numbers. A missing part ends in a SceneFault instead of being passed over, and
 * for colliders and sprites the message gives the object's path and the asker.
 */
#include "shell/SceneFields.hpp"

#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/store/preferences.hpp"

namespace khana {

namespace {

Preferences& store(World& world) {
    auto* prefs = world.system<Preferences>();
    if (!prefs) throw SceneFault("this world has no preference store");
    return *prefs;
}

}  // namespace

void setPressable(Object& button, bool on, const std::string& askedBy) {
    auto* collider = button.getComponent<Collider>();
    if (!collider) throw SceneFault("\"" + button.path() + "\" has no collider (asked by " + askedBy + ")");
    // Just the collider changes, so a button switched off stays visible.
    collider->setEnabled(on);
}

void showPicture(Object& o, const std::string& picture, const std::string& askedBy) {
    auto* sprite = o.getComponent<SpriteRenderer>();
    if (!sprite) throw SceneFault("\"" + o.path() + "\" has no SpriteRenderer (asked by " + askedBy + ")");
    sprite->sprite = {picture};
}

int storedInt(World& world, const std::string& key) { return store(world).getInt(key); }

void storeInt(World& world, const std::string& key, int value) { store(world).setInt(key, value); }

}  // namespace khana
