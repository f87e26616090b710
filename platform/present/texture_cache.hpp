#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/present/sprite_raster.hpp"
#include "platform/render/asset_manifest.hpp"
#include "platform/text/language.hpp"
#include "platform/ui/ui_text.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace khana {

class Component;
class FontLibrary;
class World;

// Who asks for a picture, for the message when it cannot be made: a component (named by its
// object's path and class, worked out only then) or a plain description.
struct Asker {
    const Component* component = nullptr;
    const char* description = "the game";
    Asker() = default;
    Asker(const Component& c) : component(&c) {}
    Asker(const char* what) : description(what) {}
    std::string name() const;
};

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    Vec2 size{1, 1};         // world units
    Vec2 pivot{0.5f, 0.5f};
    bool standIn = false;    // the magenta box of a sprite that cannot be drawn
    int w = 0, h = 0;        // pixels
};

struct TextTexture {
    SDL_Texture* texture = nullptr;  // white, to be tinted
    int w = 0, h = 0;
    bool fits = true;  // false: too tall for its box even at the smallest size
    unsigned long long lastUsed = 0;
};

struct PictureRequest {
    std::string name;
    Asker asker;
    bool shape = false;  // the white silhouette, for masks
};
struct PreparedPictures {
    std::vector<PictureRequest> requests;
    std::vector<SpriteRaster> rasters;  // one for each request
};

// How much finer than the manifest's pixelsPerUnit to draw pictures so that they come out at
// the size the main camera shows them in a view viewHeight pixels high (a camera at the usual
// size when the world has none): pictures neither turned nor scaled then map one texture pixel
// to one screen pixel.
float rasterScaleFor(int viewHeight, const World* world, const AssetManifest& manifest);

// The pictures a scene names: what its sprite renderers, UI images and particles show, and
// the shapes of its masks (second: true), active or not.
std::set<std::pair<std::string, bool>> picturesOf(const World& world);

// The picture of a sprite at pixelsPerUnit, or its stand-in with the reason. Any thread.
SpriteRaster pictureOf(const std::string& name, const AssetManifest& manifest, FontLibrary& fonts, float pixelsPerUnit);
// Draws the pictures a scene names (but not those alreadyBuilt says exist) on a few threads.
// It needs no renderer, so it can run while the window opens; the world must hold still.
PreparedPictures preparePictures(const World& world, const AssetManifest& manifest, FontLibrary& fonts, float pixelsPerUnit,
                                 const std::function<bool(const std::string& name, bool shape)>& alreadyBuilt = {});

// The textures of one renderer: every sprite built once from the manifest on first use (or
// ahead, for a scene), never per frame. A sprite that cannot be drawn is the magenta stand-in,
// and each (sprite, who asked) pair is logged once. Texts are cached by content and size and
// dropped a while after they were last drawn.
class TextureCache {
public:
    // rasterScale > 1 builds pictures finer than the manifest's pixelsPerUnit (see rasterScaleFor).
    TextureCache(SDL_Renderer* renderer, const AssetManifest& manifest, FontLibrary& fonts, float rasterScale = 1);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    const SpriteTexture& sprite(const std::string& name, Asker askedBy);
    // The sprite's shape in white with its alpha, for masks.
    const SpriteTexture& silhouette(const std::string& name, Asker askedBy);
    SDL_Texture* white();  // one opaque white pixel, for plain rectangles
    SDL_Texture* dot();    // a soft white disc, for particles without a sprite
    // A white text, wrapped at wrapWidth pixels (0: only at line breaks); nullptr when there is
    // no UI font or nothing to draw.
    // When it is still too tall for boxHeight, it is drawn smaller until it fits (see fitText).
    const TextTexture* text(const std::string& text, int pixelSize, int wrapWidth, TextAnchor alignment,
                            Language language = Language::English, int boxHeight = 0);
    // When the UI font is missing: the magenta box a text is drawn as (logged once for each
    // asker); nullptr while the font is fine.
    SDL_Texture* textStandIn(Asker askedBy);

    // Builds what the scene's sprite renderers, UI images, particles and masks name, active or
    // not, drawing the pictures on a few threads.
    void prewarm(const World& world);
    // Takes pictures drawn ahead (see preparePictures) and makes the textures still missing.
    void adopt(PreparedPictures pictures);
    // When a new scene is in place: lets go of the textures it does not name (those it shares
    // with the last scene stay) and of every text, which are made again when next drawn.
    void keepOnlyWhat(const World& world);
    // Once per drawn frame: forgets texts not drawn for a few seconds.
    void endFrame();
    // Pictures from now on drawn at this scale: when it differs from today's, every sprite
    // texture goes (prewarm makes the scene's again). Returns whether it did.
    bool setRasterScale(float rasterScale);
    float rasterScale() const { return scale_; }

    std::size_t builtSprites() const { return sprites_.size(); }
    bool holds(const std::string& name, bool shape = false) const { return (shape ? silhouettes_ : sprites_).count(name) > 0; }
    const AssetManifest& manifest() const { return manifest_; }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    const SpriteTexture& build(const std::string& name, Asker askedBy, bool shape);
    const SpriteTexture& store(const std::string& name, Asker askedBy, bool shape, SpriteRaster raster);
    void complain(const std::string& what, Asker askedBy, const std::string& why);

    SDL_Renderer* renderer_;
    const AssetManifest& manifest_;
    FontLibrary& fonts_;
    float scale_;
    float ppu_;
    std::unordered_map<std::string, SpriteTexture> sprites_, silhouettes_;
    std::map<std::string, std::string> problems_;  // sprite -> why it is a stand-in
    std::set<std::pair<std::string, std::string>> complained_;
    SDL_Texture* white_ = nullptr;
    SDL_Texture* dot_ = nullptr;
    SDL_Texture* textStandIn_ = nullptr;
    std::map<std::tuple<std::string, int, int, int, Language, int>, TextTexture> texts_;
    unsigned long long frame_ = 0;
};

}  // namespace khana
