/*
 * Checks a sprite name against an asset manifest and returns it wrapped as a SpriteName; an
 * unlisted name throws with the manifest's own reason.
 */
#include "book/PackagedSprites.hpp"

#include "platform/core/fault.hpp"
#include "platform/core/world.hpp"
#include "platform/render/asset_manifest.hpp"
#include "platform/services/services.hpp"

namespace khana {

SpriteName PackagedSprites::load(World& world, const std::string& name, const std::string& askedBy) {
    auto* services = world.system<Services>();
    // A world with Services uses the manifest of its game folder; one without falls back to this
    // build's.
    const AssetManifest& manifest = services ? AssetManifest::of(services->urls().gameDir().string()) : AssetManifest::ofThisBuild();
    if (!manifest.sprite(name)) throw SceneFault(askedBy + ": " + manifest.whyNoSprite(name));
    return SpriteName{name};
}

}  // namespace khana
