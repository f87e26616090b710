#pragma once
#include <string>

#include "platform/present/sdl_libraries.hpp"
#include "platform/render/asset_manifest.hpp"

namespace khana {

class FontLibrary;

// A sprite's picture, drawn once from its manifest entry.
struct SpriteRaster {
    SurfacePtr surface;    // 32-bit ARGB, straight alpha; the magenta stand-in when it failed
    std::string problem;   // why it is a stand-in, "" when it drew
};

// The pixel size of a sprite drawn at `pixelsPerUnit`.
void rasterSize(const SpriteDef& def, float pixelsPerUnit, int& w, int& h);

// Draws the sprite's layers (SVG through SDL_image, emoji through SDL_ttf) into one picture of
// its size. Any layer that cannot be drawn (a missing or broken SVG, a missing font or glyph)
// turns the whole sprite into the magenta stand-in, with the reason.
SpriteRaster rasterizeSprite(const SpriteDef& def, const AssetManifest& manifest, FontLibrary& fonts, float pixelsPerUnit);

}  // namespace khana
