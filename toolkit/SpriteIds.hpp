#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/field_codec.hpp"
#include "platform/core/math.hpp"

namespace khana {

class AssetManifest;

// The sprite collection as ids, for components that switch sprites by id: an id is a sprite's
// place among the manifest's sprites (in name order), -1 for an empty name or one the
// manifest does not hold.
class SpriteIds {
public:
    explicit SpriteIds(const AssetManifest& manifest);
    // The sprites of this build's manifest, read once.
    static const SpriteIds& ofThisBuild();

    int id(const SpriteName& sprite) const;
    // The name of an id; an empty name for -1 or an id out of range.
    SpriteName name(int id) const;
    // The sprite's size in world units.
    std::optional<Vec2> size(const SpriteName& sprite) const;

private:
    struct Entry {
        std::string name;
        Vec2 size;
    };
    std::vector<Entry> entries_;
    std::unordered_map<std::string, int> ids_;
};

}  // namespace khana
