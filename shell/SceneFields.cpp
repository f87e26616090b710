#include "shell/SceneFields.hpp"

#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/store/preferences.hpp"

namespace khana {

namespace {

template <class List>
void requireIndex(const List& list, std::size_t i, const std::string& listName) {
    if (i >= list.size())
        throw SceneFault(listName + " has no element " + std::to_string(i) + " (it holds " + std::to_string(list.size()) + ")");
}

Preferences& store(World& world) {
    auto* prefs = world.system<Preferences>();
    if (!prefs) throw SceneFault("this world has no preference store");
    return *prefs;
}

}  // namespace

Object& elementOf(const std::vector<Ref<Object>>& list, std::size_t i, const std::string& listName) {
    requireIndex(list, i, listName);
    if (Object* o = list[i].get()) return *o;
    throw SceneFault(listName + "[" + std::to_string(i) + "] is not set");
}

Vec2 elementOf(const std::vector<Vec2>& list, std::size_t i, const std::string& listName) {
    requireIndex(list, i, listName);
    return list[i];
}

void setPressable(Object& button, bool on, const std::string& askedBy) {
    auto* collider = button.getComponent<Collider>();
    if (!collider) throw SceneFault("\"" + button.path() + "\" has no collider (asked by " + askedBy + ")");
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
