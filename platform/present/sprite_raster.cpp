#include "platform/present/sprite_raster.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/present/font_library.hpp"
#include "platform/present/media_libraries.hpp"
#include "platform/present/pixels.hpp"
#include "platform/scene/scene_json.hpp"

namespace khana {

namespace {

constexpr int kMaxSide = 4096;
constexpr std::size_t kMaxSvgBytes = 1u << 20;

// At least 1, so a tiny sprite still has a surface, and at most kMaxSide, which bounds the memory.
// At 100 pixels per unit, 0.004 units round to 0 and become 1, while 50 units become 4096 instead
// of 5000.
int pixels(float units, float ppu) { return std::clamp(static_cast<int>(std::lround(units * ppu)), 1, kMaxSide); }

// Expects 32-bit pixels with alpha in the top byte. Rows are stepped by pitch, which can be more
// than four bytes times the width.
bool fullyTransparent(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (p[x] >> 24) return false;
    }
    return true;
}

// Whether the <svg> element says how big the picture is (a viewBox, or a width and a height).
// SDL_image keeps what it parsed of a picture with no size and never frees it, so one without
// is refused before it gets there.
bool svgHasSize(const std::string& text) {
    std::size_t at = text.find("<svg");
    while (at != std::string::npos && at + 4 < text.size() && !std::isspace(static_cast<unsigned char>(text[at + 4])) && text[at + 4] != '>')
        at = text.find("<svg", at + 4);
    if (at == std::string::npos) return false;
    std::string tag = text.substr(at, text.find('>', at) - at);
    auto number = [&](const std::string& attribute, std::size_t skip) -> float {
        std::size_t a = tag.find(" " + attribute + "=");
        if (a == std::string::npos) a = tag.find("\n" + attribute + "=");
        if (a == std::string::npos) return 0;
        const char* p = tag.c_str() + a + attribute.size() + 3;  // past the space, the name, = and the quote
        char* end = nullptr;
        float v = 0;
        for (std::size_t i = 0; i <= skip; ++i, p = end) {
            v = std::strtof(p, &end);
            if (end == p) return 0;
            while (*end == ',' || *end == ' ') ++end;
        }
        return std::isfinite(v) ? v : 0;
    };
    return (number("viewBox", 2) > 0 && number("viewBox", 3) > 0) || (number("width", 0) > 0 && number("height", 0) > 0);
}

SurfacePtr drawSvg(const std::string& path, int w, int h, std::string& problem) {
    // Read as scene files are: a plain file, within a limit far beyond any picture of ours.
    std::string text, why;
    if (!readTextFile(path, text, why, kMaxSvgBytes)) {
        problem = "cannot read the SVG " + path + ": " + why;
        return nullptr;
    }
    if (!svgHasSize(text)) {
        problem = "the SVG " + path + " gives no size (a viewBox, or a width and height, on its <svg> element)";
        return nullptr;
    }
    const ImageCalls* image = imageLibrary();
    if (!image) {
        problem = std::string("the SVG ") + path + " cannot be drawn: " + kImageLibrary + " cannot be opened";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!rw) {
        problem = "cannot read " + path;
        return nullptr;
    }
    SurfacePtr raw(image->LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    if (!raw) {
        problem = "the SVG " + path + " does not parse: " + IMG_GetError();
        return nullptr;
    }
    SurfacePtr argb = toArgb(raw.get());
    // SDL_image keeps the picture's own proportions; the manifest's box is what is drawn.
    if (argb && (std::abs(argb->w - w) > 1 || std::abs(argb->h - h) > 1)) argb = resample(argb.get(), w, h);
    if (!argb) {
        problem = "the SVG " + path + " cannot be converted: " + SDL_GetError();
    } else if (fullyTransparent(argb.get())) {
        problem = "the SVG " + path + " draws nothing (it has no shape the rasteriser understands)";
        argb.reset();
    }
    return argb;
}

SurfacePtr drawEmoji(const SpriteLayer& layer, FontLibrary& fonts, int w, int h, std::string& problem) {
    std::string why;
    SurfacePtr argb = toArgb(fonts.renderEmoji(layer.codePoints, why).get());
    if (!argb) {
        problem = "emoji " + layer.emoji + ": " + (why.empty() ? std::string("cannot be converted: ") + SDL_GetError() : why);
        return nullptr;
    }
    // The glyph keeps its proportions inside the layer's box.
    float k = std::min(static_cast<float>(w) / static_cast<float>(argb->w), static_cast<float>(h) / static_cast<float>(argb->h));
    // The smaller ratio fits both sides: a 136 x 128 glyph in a 68 x 32 box gets k = 0.25 and
    // becomes 34 x 32. The lower bound of 1 keeps a thin side from rounding away.
    return resample(argb.get(), std::max(1, static_cast<int>(std::lround(argb->w * k))),
                    std::max(1, static_cast<int>(std::lround(argb->h * k))));
}

}  // namespace

void rasterSize(const SpriteDef& def, float ppu, int& w, int& h) {
    w = pixels(def.size.x, ppu);
    h = pixels(def.size.y, ppu);
}

SpriteRaster rasterizeSprite(const SpriteDef& def, const AssetManifest& manifest, FontLibrary& fonts, float ppu) {
    startSdlLibraries();
    int w = 0, h = 0;
    rasterSize(def, ppu, w, h);
    SpriteRaster out;
    // As scenes are limited, so are pictures: one bigger than the largest texture is refused.
    if (def.size.x * ppu > kMaxSide || def.size.y * ppu > kMaxSide) {
        out.problem = "the picture " + def.name + " would be drawn " + std::to_string(std::lround(def.size.x * ppu)) + " x " +
                      std::to_string(std::lround(def.size.y * ppu)) + " pixels, more than " + std::to_string(kMaxSide) + " a side";
        return out;
    }
    for (const SpriteLayer& layer : def.layers) {
        int lw = pixels(def.size.x * layer.scale, ppu), lh = pixels(def.size.y * layer.scale, ppu);
        SurfacePtr picture;
        if (layer.isSvg()) {
            std::string path = manifest.svgPath(layer);
            if (path.empty())
                out.problem = "the SVG file assets/" + layer.svg + " is missing";
            else
                picture = drawSvg(path, lw, lh, out.problem);
        } else {
            picture = drawEmoji(layer, fonts, lw, lh, out.problem);
        }
        if (!picture) break;
        // Layers are centred in the box, moved by their offset (y up).
        float cx = static_cast<float>(w) / 2 + layer.offset.x * ppu, cy = static_cast<float>(h) / 2 - layer.offset.y * ppu;
        int x = static_cast<int>(std::lround(cx - picture->w / 2.0f)), y = static_cast<int>(std::lround(cy - picture->h / 2.0f));
        if (out.surface) {
            compositeOver(out.surface.get(), picture.get(), x, y);
        } else if (x == 0 && y == 0 && picture->w == w && picture->h == h) {
            out.surface = std::move(picture);  // a first layer filling the box is the picture itself
        } else if ((out.surface = makeSurface(w, h))) {
            // Onto an empty picture the first layer is a plain copy.
            SDL_Rect at{x, y, picture->w, picture->h};
            SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_NONE);
            SDL_BlitSurface(picture.get(), nullptr, out.surface.get(), &at);
        } else {
            out.problem = std::string("no memory for the picture: ") + SDL_GetError();
            break;
        }
    }
    if (out.problem.empty() && !out.surface) out.surface = makeSurface(w, h);  // no layers: a clear box
    if (!out.problem.empty()) out.surface = magentaStandIn(w, h);
    return out;
}

}  // namespace khana
