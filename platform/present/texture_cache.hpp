#pragma once
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "platform/core/math.hpp"
#include "platform/render/asset_manifest.hpp"
#include "platform/ui/ui_text.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace khana {

class FontLibrary;
class World;

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    Vec2 size{1, 1};         // world units
    Vec2 pivot{0.5f, 0.5f};
    bool standIn = false;    // the magenta box of a sprite that cannot be drawn
};

struct TextTexture {
    SDL_Texture* texture = nullptr;  // white, to be tinted
    int w = 0, h = 0;
    unsigned long long lastUsed = 0;
};

// The textures of one renderer: every sprite built once from the manifest on first use (or
// ahead, for a scene), never per frame. A sprite that cannot be drawn is the magenta stand-in,
// and each (sprite, who asked) pair is logged once. Texts are cached by content and size and
// dropped a while after they were last drawn.
class TextureCache {
public:
    // rasterScale > 1 builds pictures finer than the manifest's pixelsPerUnit (big windows).
    TextureCache(SDL_Renderer* renderer, const AssetManifest& manifest, FontLibrary& fonts, float rasterScale = 1);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    const SpriteTexture& sprite(const std::string& name, const std::string& askedBy);
    // The sprite's shape in white with its alpha, for masks.
    const SpriteTexture& silhouette(const std::string& name, const std::string& askedBy);
    SDL_Texture* white();  // one opaque white pixel, for plain rectangles
    SDL_Texture* dot();    // a soft white disc, for particles without a sprite
    // A white text, wrapped at wrapWidth pixels (0: only at line breaks); nullptr when there is
    // no UI font or nothing to draw.
    const TextTexture* text(const std::string& text, int pixelSize, int wrapWidth, TextAnchor alignment);
    // When the UI font is missing: the magenta box a text is drawn as (logged once for each
    // asker); nullptr while the font is fine.
    SDL_Texture* textStandIn(const std::string& askedBy);

    // Builds what the scene's sprite renderers, UI images, particles and masks name, active or not.
    void prewarm(const World& world);
    // Once per drawn frame: forgets texts not drawn for a few seconds.
    void endFrame();

    std::size_t builtSprites() const { return sprites_.size(); }
    const AssetManifest& manifest() const { return manifest_; }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    const SpriteTexture& build(const std::string& name, const std::string& askedBy, bool shape);
    void complain(const std::string& what, const std::string& askedBy, const std::string& why);

    SDL_Renderer* renderer_;
    const AssetManifest& manifest_;
    FontLibrary& fonts_;
    float ppu_;
    std::map<std::string, SpriteTexture> sprites_, silhouettes_;
    std::map<std::string, std::string> problems_;  // sprite -> why it is a stand-in
    std::set<std::pair<std::string, std::string>> complained_;
    SDL_Texture* white_ = nullptr;
    SDL_Texture* dot_ = nullptr;
    SDL_Texture* textStandIn_ = nullptr;
    std::map<std::tuple<std::string, int, int, int>, TextTexture> texts_;
    unsigned long long frame_ = 0;
};

}  // namespace khana
