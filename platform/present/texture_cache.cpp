/*
 * Turns sprite names and texts into SDL textures and keeps them for reuse. A picture is first
 * drawn as a surface by pictureOf(), which needs no renderer and so can run on helper threads;
 * store() then makes the texture on the calling thread and files it under sprites_ or, whitened,
 * silhouettes_. A scene's pictures can come in ahead through prewarm(), or through
 * preparePictures() and then adopt(); others are built when first asked for. Texts are keyed by
 * everything that shapes them and expire by the frame count that endFrame() advances.
 */
#include "platform/present/texture_cache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>
#include <cmath>

#include "platform/core/component.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/present/font_library.hpp"
#include "platform/present/text_fit.hpp"
#include "platform/present/pixels.hpp"
#include "platform/present/sprite_raster.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_mask.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/ui_image.hpp"

namespace khana {

namespace {

constexpr unsigned long long kTextLife = 300;  // frames a text texture outlives its last use
// Threads drawing a scene's pictures: more start no faster (one big picture sets the pace)
// and each keeps its own memory.
constexpr std::size_t kPictureThreads = 4;

SDL_Texture* upload(SDL_Renderer* r, SDL_Surface* s) {
    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(r, s) : nullptr;
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

// Only left, centre or right matters to SDL_ttf's wrapping; the vertical half of the anchor is
// dropped, so anchors differing only in height share a cached text.
int wrappedAlign(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft: return TTF_WRAPPED_ALIGN_LEFT;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return TTF_WRAPPED_ALIGN_RIGHT;
        default: return TTF_WRAPPED_ALIGN_CENTER;
    }
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, const AssetManifest& manifest, FontLibrary& fonts, float rasterScale)
    : renderer_(renderer), manifest_(manifest), fonts_(fonts), scale_(std::max(0.25f, rasterScale)),
      ppu_(manifest.pixelsPerUnit() * scale_) {}

// With orthographicSize 5, a 720-line view shows 720 / 10 = 72 pixels a unit; against a manifest
// of 100 pixels a unit that gives 0.72. Without a usable main camera, a default Camera's half
// height stands in.
float rasterScaleFor(int viewHeight, const World* world, const AssetManifest& manifest) {
    float half = Camera{}.halfHeight();
    if (const Camera* cam = world ? Camera::main(*world) : nullptr; cam && cam->orthographicSize > 0) half = cam->orthographicSize;
    float shown = static_cast<float>(viewHeight) / (2 * half);  // pixels a unit, before any zoom
    // Past twice the manifest's size (beyond 1,380 lines) a picture would cost more memory than
    // the sharpness is worth: a full-view background at 4K would take 30 MB.
    return std::clamp(shown / std::max(1.0f, manifest.pixelsPerUnit()), 0.25f, 2.0f);
}

bool TextureCache::setRasterScale(float rasterScale) {
    rasterScale = std::max(0.25f, rasterScale);
    // The tolerance is relative, so a rounding difference does not throw every picture away. False
    // means that nothing changed and textures handed out before still stand.
    if (std::fabs(rasterScale - scale_) < 1e-4f * scale_) return false;
    scale_ = rasterScale;
    ppu_ = manifest_.pixelsPerUnit() * scale_;
    // Texts, the white pixel and the dot do not depend on ppu_ and stay; sprites and silhouettes
    // are dropped and drawn again when next asked for.
    for (auto* m : {&sprites_, &silhouettes_}) {
        for (auto& [name, t] : *m)
            if (t.texture) SDL_DestroyTexture(t.texture);
        m->clear();
    }
    return true;
}

// The renderer must outlive the cache: destroying it frees its textures, which would leave the
// pointers here dangling.
TextureCache::~TextureCache() {
    for (auto* m : {&sprites_, &silhouettes_})
        for (auto& [name, t] : *m)
            if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (SDL_Texture* t : {white_, dot_, textStandIn_})
        if (t) SDL_DestroyTexture(t);
}

std::string Asker::name() const {
    return component ? component->object().path() + " (" + component->className() + ")" : description;
}

void TextureCache::complain(const std::string& what, Asker askedBy, const std::string& why) {
    std::string who = askedBy.name();
    // Each pair of thing and asker is logged once, so a sprite drawn every frame does not fill the
    // log, while a second asker still gets a line of its own.
    if (!complained_.insert({what, who}).second) return;
    Log::error(what + " (asked by " + who + "): " + why + "; drawn as a magenta box");
}

SpriteRaster pictureOf(const std::string& name, const AssetManifest& manifest, FontLibrary& fonts, float pixelsPerUnit) {
    if (const SpriteDef* def = manifest.sprite(name)) return rasterizeSprite(*def, manifest, fonts, pixelsPerUnit);
    SpriteRaster out;
    out.problem = name.empty() ? "a sprite without a name" : manifest.whyNoSprite(name);
    int w = 0, h = 0;
    rasterSize(SpriteDef{}, pixelsPerUnit, w, h);  // an unknown name is a one-unit box
    out.surface = magentaStandIn(w, h);
    return out;
}

const SpriteTexture& TextureCache::store(const std::string& name, Asker askedBy, bool shape, SpriteRaster raster) {
    SpriteTexture out;
    if (const SpriteDef* def = manifest_.sprite(name)) {
        out.size = def->size;
        out.pivot = def->pivot;
    }
    out.standIn = !raster.problem.empty();
    if (out.standIn) {
        problems_[name] = raster.problem;
        complain("sprite \"" + name + "\"", askedBy, raster.problem);
    }
    if (shape && raster.surface) whiten(raster.surface.get());
    out.texture = upload(renderer_, raster.surface.get());
    if (raster.surface) out.w = raster.surface->w, out.h = raster.surface->h;
    if (!out.texture) Log::error("sprite \"" + name + "\": no texture: " + SDL_GetError());
    // The entry is stored even with a null texture, so a failed upload is not retried on each
    // draw. The reference ends when setRasterScale() or keepOnlyWhat() erases the entry.
    return (shape ? silhouettes_ : sprites_)[name] = out;
}

const SpriteTexture& TextureCache::build(const std::string& name, Asker askedBy, bool shape) {
    auto& cache = shape ? silhouettes_ : sprites_;
    if (auto it = cache.find(name); it != cache.end()) {
        if (it->second.standIn) complain("sprite \"" + name + "\"", askedBy, problems_[name]);
        return it->second;
    }
    return store(name, askedBy, shape, pictureOf(name, manifest_, fonts_, ppu_));
}

const SpriteTexture& TextureCache::sprite(const std::string& name, Asker askedBy) {
    return build(name, askedBy, false);
}

const SpriteTexture& TextureCache::silhouette(const std::string& name, Asker askedBy) {
    return build(name, askedBy, true);
}

SDL_Texture* TextureCache::white() {
    if (!white_) {
        SurfacePtr s = makeSurface(1, 1);
        if (s) SDL_FillRect(s.get(), nullptr, 0xFFFFFFFFu);
        white_ = upload(renderer_, s.get());
    }
    return white_;
}

SDL_Texture* TextureCache::dot() {
    if (!dot_) {
        constexpr int kSide = 64;
        SurfacePtr s = makeSurface(kSide, kSide);
        if (!s) return nullptr;
        for (int y = 0; y < kSide; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < kSide; ++x) {
                float dx = (x + 0.5f) / kSide * 2 - 1, dy = (y + 0.5f) / kSide * 2 - 1;
                float r = std::sqrt(dx * dx + dy * dy);
                // Solid in the middle, fading over the outer third.
                float a = std::clamp((1 - r) * 3, 0.0f, 1.0f);
                // At r = 0.8 the alpha is (1 - 0.8) * 3 = 0.6, stored as 153; the colour stays
                // white even where it is clear, so filtering brings in no dark rim.
                row[x] = static_cast<Uint32>(std::lround(a * 255)) << 24 | 0x00FFFFFFu;
            }
        }
        dot_ = upload(renderer_, s.get());
    }
    return dot_;
}

const TextTexture* TextureCache::text(const std::string& text, int pixelSize, int wrapWidth, TextAnchor alignment, Language language,
                                      int boxHeight) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    int align = wrappedAlign(alignment);
    // Negative limits count as 0, no limit, so they share one entry. The box height belongs in the
    // key because fitText() may shrink the text to fit it.
    auto key = std::make_tuple(text, pixelSize, std::max(0, wrapWidth), align, language, std::max(0, boxHeight));
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    FittedText fitted = fitText(fonts_, language, text, pixelSize, std::max(0, wrapWidth), std::max(0, boxHeight), align);
    if (!fitted.surface) return nullptr;
    TextTexture t;
    t.texture = upload(renderer_, fitted.surface.get());
    if (!t.texture) return nullptr;
    t.w = fitted.surface->w;
    t.h = fitted.surface->h;
    t.fits = fitted.fits;
    t.lastUsed = frame_;
    return &(texts_[key] = t);
}

SDL_Texture* TextureCache::textStandIn(Asker askedBy) {
    if (fonts_.ui(16)) return nullptr;
    complain("text", askedBy, fonts_.problems().empty() ? "no UI font" : fonts_.problems().front());
    if (!textStandIn_) {
        SurfacePtr s = magentaStandIn(32, 32);
        textStandIn_ = upload(renderer_, s.get());
    }
    return textStandIn_;
}

namespace {

// Every picture the scene names, with the first component that names it.
template <class F>
void eachPicture(const World& world, F want) {
    world.forEachObject([&](Object& o) {
        for (auto* r : o.getComponents<SpriteRenderer>()) want(r->sprite, *r, false);
        for (auto* i : o.getComponents<UIImage>()) want(i->sprite, *i, false);
        for (auto* p : o.getComponents<ParticleSystem>()) want(p->sprite, *p, false);
        for (auto* m : o.getComponents<SpriteMask>()) want(m->sprite, *m, true);
    });
}

}  // namespace

std::set<std::pair<std::string, bool>> picturesOf(const World& world) {
    std::set<std::pair<std::string, bool>> out;
    eachPicture(world, [&](const SpriteName& n, const Component&, bool shape) {
        if (!n.empty()) out.insert({n.name, shape});
    });
    return out;
}

namespace {

std::vector<PictureRequest> requestsOf(const World& world, const std::function<bool(const std::string&, bool)>& alreadyBuilt) {
    std::vector<PictureRequest> out;
    std::set<std::pair<std::string, bool>> seen;
    eachPicture(world, [&](const SpriteName& n, const Component& c, bool shape) {
        // The insertion comes last and keeps the first component that names a picture, the one a
        // problem found while storing it is logged against.
        if (n.empty() || (alreadyBuilt && alreadyBuilt(n.name, shape)) || !seen.insert({n.name, shape}).second) return;
        out.push_back({n.name, Asker(c), shape});
    });
    return out;
}

std::size_t pictureThreads(std::size_t pictures) {
    // hardware_concurrency() may return 0 when unknown, hence the floor of 1. On eight cores 10
    // pictures get 4 threads, 2 get 2 and none get 0.
    return std::min<std::size_t>({kPictureThreads, std::max(1u, std::thread::hardware_concurrency()), pictures});
}

}  // namespace

PreparedPictures preparePictures(const World& world, const AssetManifest& manifest, FontLibrary& fonts, float pixelsPerUnit,
                                 const std::function<bool(const std::string&, bool)>& alreadyBuilt) {
    PreparedPictures out;
    out.requests = requestsOf(world, alreadyBuilt);
    out.rasters.resize(out.requests.size());
    // Each index is handed out once and rasters already has its full size, so every thread writes
    // a slot of its own and needs no lock for it.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < out.requests.size();)
            out.rasters[i] = pictureOf(out.requests[i].name, manifest, fonts, pixelsPerUnit);
    };
    std::size_t helpers = pictureThreads(out.requests.size());
    std::vector<std::thread> threads;
    // Counts from 1 because the calling thread draws too; with no more than one picture no thread
    // is started.
    for (std::size_t i = 1; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
    return out;
}

void TextureCache::adopt(PreparedPictures pictures) {
    for (std::size_t i = 0; i < pictures.requests.size(); ++i) {
        const PictureRequest& r = pictures.requests[i];
        // A picture built by sprite() or silhouette() in the meantime is kept and the prepared one
        // dropped. Textures are made here, so this belongs on the renderer's thread, and the
        // askers' components must still exist, since a complaint reads their names.
        if (!(r.shape ? silhouettes_ : sprites_).count(r.name)) store(r.name, r.asker, r.shape, std::move(pictures.rasters[i]));
    }
}

void TextureCache::prewarm(const World& world) {
    std::vector<PictureRequest> requests =
        requestsOf(world, [this](const std::string& name, bool shape) { return (shape ? silhouettes_ : sprites_).count(name) > 0; });
    std::size_t helpers = pictureThreads(requests.size());
    if (helpers <= 1) {
        for (const PictureRequest& r : requests) store(r.name, r.asker, r.shape, pictureOf(r.name, manifest_, fonts_, ppu_));
        return;
    }
    // Drawn on helper threads and made into textures here as each is done, the picture let go
    // at once: never all of a scene's pictures in memory beside their textures.
    std::vector<SpriteRaster> rasters(requests.size());
    std::vector<char> done(requests.size(), 0);
    std::mutex m;
    std::condition_variable ready;
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < requests.size();) {
            SpriteRaster r = pictureOf(requests[i].name, manifest_, fonts_, ppu_);
            // The drawing above runs unlocked; the lock covers only handing the picture over, with
            // its done mark set in the same step.
            std::lock_guard<std::mutex> lock(m);
            rasters[i] = std::move(r);
            done[i] = 1;
            ready.notify_one();
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SpriteRaster r;
        {
            std::unique_lock<std::mutex> lock(m);
            // Taken in request order, so a picture finished early waits in its slot. The predicate
            // also catches one that was done before the wait began.
            ready.wait(lock, [&] { return done[i] != 0; });
            r = std::move(rasters[i]);
        }
        store(requests[i].name, requests[i].asker, requests[i].shape, std::move(r));
    }
    for (auto& t : threads) t.join();
}

void TextureCache::keepOnlyWhat(const World& world) {
    auto named = picturesOf(world);
    // A name can be wanted as a sprite and not as a silhouette, so the two caches are checked each
    // against its own flag.
    for (bool shape : {false, true}) {
        auto& cache = shape ? silhouettes_ : sprites_;
        for (auto it = cache.begin(); it != cache.end();) {
            if (named.count({it->first, shape})) {
                ++it;
                continue;
            }
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache.erase(it);
        }
    }
    // Texts are not looked up in the scene: all go, and text() draws them again when asked.
    // Pointers it returned earlier end here.
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    texts_.clear();
}

void TextureCache::endFrame() {
    ++frame_;
    // Sweeps once in 60 frames: a text last used in frame 10 survives the sweep at 300, idle for
    // 290, and goes at 360, idle for 350.
    if (frame_ % 60) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextLife) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace khana
