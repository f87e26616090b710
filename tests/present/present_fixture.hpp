/*
 * Draws a small world into memory so that tests can read colours back from it. A test calls
 * setUpAssets first: it writes the SVG files, reads the manifest, then builds surface, renderer,
 * texture cache and painter in that order, as the later ones are made from the earlier. After that
 * sprite() adds objects, paint() draws them, and at() or pixel() reads the result straight from
 * the surface's memory.
 */
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/data_dir.hpp"
#include "platform/automation/engine_setup.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/present/font_library.hpp"
#include "platform/present/painter.hpp"
#include "platform/present/sdl_libraries.hpp"
#include "platform/present/texture_cache.hpp"
#include "platform/render/asset_manifest.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace khana::test {

// The stream is a temporary, so the file is flushed and closed when this returns. An existing file
// is replaced, not added to.
inline void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A plain rectangle of one colour filling its whole picture.
inline std::string squareSvg(const std::string& fill) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
           "<rect x=\"0\" y=\"0\" width=\"64\" height=\"64\" fill=\"" +
           fill + "\"/></svg>";
}

struct Rgb {
    int r, g, b;
};

// Collects the error lines logged while it lives.
struct LogCapture {
    std::vector<std::string> errors;
    // Declared after errors, so the list exists before the listener can add to it. The listener
    // keeps this object's address, so a capture must stay where it was made.
    int id = Log::addListener([this](LogLevel level, const std::string& text) {
        if (level == LogLevel::Error) errors.push_back(text);
    });
    LogCapture() { Log::setQuiet(true); }
    ~LogCapture() {
        Log::removeListener(id);
        Log::setQuiet(false);
    }
    // Both texts must be in the same line. The empty default for b is found in any string, so one
    // argument is enough.
    bool saw(const std::string& a, const std::string& b = "") const {
        for (auto& e : errors)
            if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
        return false;
    }
};

// A tiny game view (320 x 180, a quarter of the real one) drawn with the software renderer
// from a manifest of the test's own, with a camera showing 9.6 x 5.4 world units.
struct PaintFixture : ::testing::Test {
    static constexpr int kW = 320, kH = 180;
    TempDir dir;
    AssetManifest manifest;
    std::unique_ptr<FontLibrary> fonts;
    SurfacePtr surface;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextureCache> cache;
    std::unique_ptr<Painter> painter;
    World world;
    Object& cameraObject = world.createObject("Main Camera");

    // svgs: file name -> text, written under assets/svg/.
    void setUpAssets(const std::string& spritesJson, const std::vector<std::pair<std::string, std::string>>& svgs) {
        ASSERT_TRUE(startSdlLibraries());
        bindClasses(engineModules());  // messages name components by their registered class
        for (auto& [name, text] : svgs) writeFile(dir.path() + "/assets/svg/" + name, text);
        manifest = AssetManifest(AssetDirs{dir.path(), dir.path() + "/generated"});
        manifest.readSprites(spritesJson, "sprites.json");
        manifest.readFonts(R"({ "ui": { "file": "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
                                        "pattern": "Comic Neue:bold" },
                                "emoji": { "file": "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", "size": 109 } })",
                           "fonts.json");
        fonts = std::make_unique<FontLibrary>(manifest.fonts());
        // pixel() takes colours apart by this format's shifts, so the two must change together.
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer = SDL_CreateSoftwareRenderer(surface.get());
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        cache = std::make_unique<TextureCache>(renderer, manifest, *fonts);
        painter = std::make_unique<Painter>(*cache);
        cameraObject.tag = "MainCamera";
        cameraObject.addComponent<Camera>();
    }

    // Textures belong to the renderer, so the painter and cache go before it. The surface is
    // released after this body, once the renderer drawing into it is gone.
    ~PaintFixture() override {
        painter.reset();
        cache.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
    }

    SpriteRenderer& sprite(const std::string& name, const std::string& sprite, Vec2 at, int order = 0, Object* parent = nullptr) {
        Object& o = world.createObject(name, parent);
        o.localPosition = {at.x, at.y, 0};
        auto& r = o.addComponent<SpriteRenderer>();
        r.sprite.name = sprite;
        r.sortingOrder = order;
        return r;
    }

    void paint() {
        painter->paint(world, SDL_Rect{0, 0, kW, kH});
        // SDL batches drawing commands; without the flush they might not have reached the surface
        // when pixel() reads it.
        SDL_RenderFlush(renderer);
    }

    // Where a world point lands in the tiny view.
    static Vec2 pixelOf(Vec2 world) { return {(world.x / 9.6f + 0.5f) * kW, (0.5f - world.y / 5.4f) * kH}; }

    // Fits only a camera at the origin showing 9.6 x 5.4 units. {-2, 0} gives x = (-2 / 9.6 + 0.5)
    // * 320 = 93.3 and y = 90, so pixel 93, 90 is read.
    Rgb at(Vec2 worldPoint) const { return pixel(pixelOf(worldPoint)); }
    // p must lie in the view, 0 to 319 across and 0 to 179 down; fractions are cut off. Rows are
    // stepped by pitch, which counts bytes, not pixels.
    Rgb pixel(Vec2 p) const {
        int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        Uint32 v = row[x];
        return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
    }
};

inline bool nearWithin(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
// The tolerance is for each channel by itself: 240 passes for 255, 230 does not.
inline bool near(Rgb a, Rgb b) { return nearWithin(a, b, 24); }

inline std::ostream& operator<<(std::ostream& os, Rgb c) { return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")"; }

// The backdrop the painter puts behind a scene.
inline constexpr Rgb kBackdrop{250, 240, 225};
inline constexpr Rgb kMagenta{255, 0, 255};

}  // namespace khana::test
