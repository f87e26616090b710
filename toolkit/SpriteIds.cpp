/*
 * Numbers the manifest's sprites in one pass, filling a list for id-to-entry and a map for
 * name-to-id that must stay in step.
 */
#include "toolkit/SpriteIds.hpp"

#include "platform/render/asset_manifest.hpp"

namespace khana {

SpriteIds::SpriteIds(const AssetManifest& manifest) {
    for (auto& [name, def] : manifest.sprites()) {
        // Runs before the push, while the list's size still equals the index this entry will take:
        // 0 for the first sprite.
        ids_.emplace(name, static_cast<int>(entries_.size()));
        entries_.push_back({name, def.size});
    }
}

const SpriteIds& SpriteIds::ofThisBuild() {
    static const SpriteIds ids(AssetManifest::ofThisBuild());
    return ids;
}

int SpriteIds::id(const SpriteName& sprite) const {
    auto it = ids_.find(sprite.name);
    return it == ids_.end() ? -1 : it->second;
}

SpriteName SpriteIds::name(int id) const {
    if (id < 0 || id >= static_cast<int>(entries_.size())) return {};
    return {entries_[static_cast<std::size_t>(id)].name};
}

std::optional<Vec2> SpriteIds::size(const SpriteName& sprite) const {
    int i = id(sprite);
    if (i < 0) return std::nullopt;
    return entries_[static_cast<std::size_t>(i)].size;
}

}  // namespace khana
