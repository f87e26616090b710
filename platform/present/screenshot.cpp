/*
 * Draws a world into a surface in memory with SDL's software renderer and can save it as a PNG.
 * The first request builds the surface, renderer, fonts, cache and painter, which later ones
 * share. Each picture therefore replaces the one before it.
 */
#include "platform/present/screenshot.hpp"

#include <SDL.h>

#include <memory>

#include "platform/core/log.hpp"
#include "platform/present/font_library.hpp"
#include "platform/present/painter.hpp"
#include "platform/present/media_libraries.hpp"
#include "platform/present/sdl_libraries.hpp"
#include "platform/present/texture_cache.hpp"
#include "platform/present/window.hpp"

namespace khana {

namespace {

// One software renderer for the whole process, so its textures are built once.
struct SoftwareView {
    SurfacePtr surface;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<TextureCache> cache;
    std::unique_ptr<Painter> painter;

    // The painter refers to the cache and both use the renderer, so they go in that order; the
    // fonts and surface, as members, outlive this body.
    ~SoftwareView() {
        painter.reset();
        cache.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
    }
};

SoftwareView* softwareView() {
    static std::unique_ptr<SoftwareView> view;
    static bool failed = false;
    if (view || failed) return view.get();
    // Set before the attempt and cleared only once all is built, so after an early return later
    // calls give null without trying again.
    failed = true;
    if (!startSdlLibraries()) return nullptr;
    auto v = std::make_unique<SoftwareView>();
    v->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kViewWidth, kViewHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (v->surface) v->renderer = SDL_CreateSoftwareRenderer(v->surface.get());
    if (!v->renderer) {
        Log::error(std::string("screenshots: the software renderer cannot start: ") + SDL_GetError());
        return nullptr;
    }
    const AssetManifest& manifest = AssetManifest::ofThisBuild();
    v->fonts = std::make_unique<FontLibrary>(manifest.fonts());
    v->cache = std::make_unique<TextureCache>(v->renderer, manifest, *v->fonts, rasterScaleFor(kViewHeight, nullptr, manifest));
    v->painter = std::make_unique<Painter>(*v->cache);
    failed = false;
    view = std::move(v);
    return view.get();
}

}  // namespace

// The surface stays owned by the shared view: callers must not free it, and the next call draws
// over it.
SDL_Surface* renderScreenshot(const World& world) {
    SoftwareView* v = softwareView();
    if (!v) return nullptr;
    SDL_SetRenderTarget(v->renderer, nullptr);
    v->cache->setRasterScale(rasterScaleFor(kViewHeight, &world, v->cache->manifest()));
    v->painter->paint(world, SDL_Rect{0, 0, kViewWidth, kViewHeight});
    // SDL may queue draw calls; flushing puts them in the surface before its pixels are read.
    SDL_RenderFlush(v->renderer);
    return v->surface.get();
}

bool writeScreenshot(World& world, const std::string& pngPath) {
    SDL_Surface* picture = renderScreenshot(world);
    if (!picture) return false;
    if (imageLibrary()->SavePNG(picture, pngPath.c_str()) != 0) {
        Log::error("screenshot " + pngPath + " cannot be written: " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace khana
