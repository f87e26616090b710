/*
 * Creates, converts, rescales, layers and recolours pictures in main memory, one pixel at a time.
 * Stored pixels carry straight alpha, but scaling and layering turn them into premultiplied floats
 * through unpack, do their sums there and return through pack, so the two must stay exact
 * opposites. Scaling runs in two passes, across and then down, each driven by a table of weights
 * worked out once per axis. Except for toArgb, functions given a surface read its rows as Uint32
 * values, so other formats must go through toArgb first.
 */
#include "platform/present/pixels.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace khana {

namespace {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;  // premultiplied, 0..1
};

// The pitch counts bytes and may include padding, so the offset is added to a byte pointer before
// the cast.
Uint32* row(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); }
const Uint32* row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
}

Rgba unpack(Uint32 p) {
    float a = static_cast<float>(p >> 24) / 255.0f;
    return {static_cast<float>((p >> 16) & 255) / 255.0f * a, static_cast<float>((p >> 8) & 255) / 255.0f * a,
            static_cast<float>(p & 255) / 255.0f * a, a};
}

// Without the clamp, a sum slightly above 1 would round past 255 and spill into the neighbouring
// channel once shifted.
Uint32 channel(float v) { return static_cast<Uint32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Undoes the premultiplication. Zero alpha leaves no colour to recover and would divide by zero,
// so it becomes 0, transparent black.
Uint32 pack(Rgba c) {
    if (c.a <= 0.0f) return 0;
    return channel(c.a) << 24 | channel(c.r / c.a) << 16 | channel(c.g / c.a) << 8 | channel(c.b / c.a);
}

// Tap weights of one output sample along an axis: a tent as wide as the scale when shrinking
// (so every source pixel counts), plain linear interpolation when growing.
struct Taps {
    // weights[k] belongs to source pixel first + k.
    int first = 0;
    std::vector<float> weights;
};

// Shrinking 4 pixels to 2 gives scale 2 and radius 2. Output 0 is centred at 0.5, so source pixels
// 0, 1 and 2 get weights 0.75, 0.75 and 0.25 before normalising.
std::vector<Taps> taps(int srcN, int dstN) {
    std::vector<Taps> out(static_cast<std::size_t>(dstN));
    float scale = static_cast<float>(srcN) / static_cast<float>(dstN);
    float radius = std::max(1.0f, scale);
    for (int i = 0; i < dstN; ++i) {
        // The half-pixel shifts line up pixel centres rather than corners, which keeps the picture
        // from drifting sideways when scaled.
        float centre = (static_cast<float>(i) + 0.5f) * scale - 0.5f;
        // The + 1 here and the - 1 below drop pixels exactly one radius away, whose weight would
        // be zero.
        int lo = std::max(0, static_cast<int>(std::floor(centre - radius)) + 1);
        int hi = std::min(srcN - 1, static_cast<int>(std::ceil(centre + radius)) - 1);
        Taps& t = out[static_cast<std::size_t>(i)];
        t.first = lo;
        float sum = 0;
        for (int k = lo; k <= hi; ++k) {
            float w = std::max(0.0f, 1.0f - std::fabs(static_cast<float>(k) - centre) / radius);
            t.weights.push_back(w);
            sum += w;
        }
        if (t.weights.empty()) {  // the sample falls outside the picture: take the nearest edge pixel
            t.first = std::clamp(static_cast<int>(std::lround(centre)), 0, srcN - 1);
            t.weights.push_back(1);
            sum = 1;
        }
        // The tent is cut off at the picture's borders and its raw sum varies, 1.75 in the example
        // above, so dividing makes the weights total 1 and keeps brightness and alpha level.
        for (float& w : t.weights) w /= sum;
    }
    return out;
}

}  // namespace

// Sizes below 1 become 1, so callers should read the size from the surface, not from what they
// asked for. The result is null if SDL cannot create it.
SurfacePtr makeSurface(int w, int h) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888));
    if (s) SDL_FillRect(s.get(), nullptr, 0);
    return s;
}

SurfacePtr toArgb(SDL_Surface* any) {
    if (!any) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(any, SDL_PIXELFORMAT_ARGB8888, 0));
}

SurfacePtr resample(const SDL_Surface* src, int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    auto across = taps(src->w, w), down = taps(src->h, h);
    // Holds the first pass, w wide but still src->h high, as floats so that rounding to 8 bits
    // happens only once, in the final pack.
    std::vector<Rgba> wide(static_cast<std::size_t>(w) * static_cast<std::size_t>(src->h));
    for (int y = 0; y < src->h; ++y) {
        const Uint32* in = row(src, y);
        for (int x = 0; x < w; ++x) {
            const Taps& t = across[static_cast<std::size_t>(x)];
            Rgba acc;
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                Rgba p = unpack(in[t.first + static_cast<int>(k)]);
                float wt = t.weights[k];
                acc = {acc.r + p.r * wt, acc.g + p.g * wt, acc.b + p.b * wt, acc.a + p.a * wt};
            }
            wide[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = acc;
        }
    }
    SurfacePtr dst = makeSurface(w, h);
    if (!dst) return nullptr;
    for (int y = 0; y < h; ++y) {
        const Taps& t = down[static_cast<std::size_t>(y)];
        Uint32* out = row(dst.get(), y);
        for (int x = 0; x < w; ++x) {
            Rgba acc;
            for (std::size_t k = 0; k < t.weights.size(); ++k) {
                const Rgba& p = wide[static_cast<std::size_t>(t.first + static_cast<int>(k)) * static_cast<std::size_t>(w) +
                                     static_cast<std::size_t>(x)];
                float wt = t.weights[k];
                acc = {acc.r + p.r * wt, acc.g + p.g * wt, acc.b + p.b * wt, acc.a + p.a * wt};
            }
            out[x] = pack(acc);
        }
    }
    return dst;
}

void compositeOver(SDL_Surface* dst, const SDL_Surface* src, int x, int y) {
    // Clips to the overlap: with x = -3 and a source 10 wide, columns 0 to 6 are written from
    // source columns 3 to 9. Without overlap the loops do not run.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(dst->w, x + src->w), y1 = std::min(dst->h, y + src->h);
    for (int j = y0; j < y1; ++j) {
        Uint32* d = row(dst, j);
        const Uint32* s = row(src, j - y);
        for (int i = x0; i < x1; ++i) {
            Rgba top = unpack(s[i - x]);
            // Skipping leaves the destination bits untouched, sparing them a needless trip through
            // unpack and pack.
            if (top.a <= 0) continue;
            Rgba under = unpack(d[i]);
            float keep = 1 - top.a;
            d[i] = pack({top.r + under.r * keep, top.g + under.g * keep, top.b + under.b * keep, top.a + under.a * keep});
        }
    }
}

void whiten(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        Uint32* p = row(s, y);
        // Fully transparent pixels turn white too: 0x00000000 becomes 0x00FFFFFF.
        for (int x = 0; x < s->w; ++x) p[x] = (p[x] & 0xFF000000u) | 0x00FFFFFFu;
    }
}

SurfacePtr magentaStandIn(int w, int h) {
    SurfacePtr s = makeSurface(w, h);
    if (!s) return nullptr;
    const Uint32 magenta = 0xFFFF00FFu, frame = 0xFF800080u;
    // A 64 x 32 picture gets a frame 2 pixels thick; the minimum of 1 keeps it present on tiny
    // ones.
    int line = std::max(1, std::min(s->w, s->h) / 16);
    for (int y = 0; y < s->h; ++y) {
        Uint32* p = row(s.get(), y);
        for (int x = 0; x < s->w; ++x) {
            bool edge = x < line || y < line || x >= s->w - line || y >= s->h - line;
            // The two diagonals, drawn in the picture's own proportions.
            float u = static_cast<float>(x) / static_cast<float>(s->w), v = static_cast<float>(y) / static_cast<float>(s->h);
            // Expresses the thickness as a fraction of the shorter side, to compare with u and v,
            // which run from 0 to 1. For 64 x 32 that is 2 / 32 = 0.0625.
            float reach = static_cast<float>(line) / static_cast<float>(std::min(s->w, s->h));
            bool cross = std::fabs(u - v) < reach || std::fabs(u + v - 1) < reach;
            p[x] = edge || cross ? frame : magenta;
        }
    }
    return s;
}

}  // namespace khana
