#include "platform/present/painter.hpp"

#include <optional>

#include "platform/present/text_fit.hpp"
#include "platform/text/bidi.hpp"
#include "platform/text/translator.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/core/world.hpp"
#include "platform/present/texture_cache.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_mask.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/ui_text.hpp"

namespace khana {

namespace {

// Behind everything when a scene leaves parts of the view empty.
constexpr SDL_Color kBackdrop{250, 240, 225, 255};

// Clamps first, so out-of-range colours saturate instead of wrapping round; 0.5 becomes 128.
Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// An rgbScale of 0 turns the texture black but leaves its alpha alone, which the masked pass uses
// to draw a run's shape without its colours.
void tint(SDL_Texture* t, Color c, Uint8 rgbScale = 255) {
    SDL_SetTextureColorMod(t, static_cast<Uint8>(byte(c.r) * rgbScale / 255), static_cast<Uint8>(byte(c.g) * rgbScale / 255),
                           static_cast<Uint8>(byte(c.b) * rgbScale / 255));
    SDL_SetTextureAlphaMod(t, byte(c.a));
}

// Rectangles that do not overlap give all zeros, so callers can test the width and height.
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{};
    if (!SDL_IntersectRect(&a, &b, &r)) return {0, 0, 0, 0};
    return r;
}

// Blending is off so that the value replaces what was there.
void fill(SDL_Renderer* r, const SDL_Rect& area, Uint8 v) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, v, v, v, 255);
    SDL_RenderFillRect(r, &area);
}

void copyArea(SDL_Renderer* r, SDL_Texture* from, const SDL_Rect& src, int dx, int dy, SDL_BlendMode mode) {
    SDL_SetTextureBlendMode(from, mode);
    SDL_Rect dst{src.x + dx, src.y + dy, src.w, src.h};
    SDL_RenderCopy(r, from, &src, &dst);
}

}  // namespace

// The right-hand transform is applied first, as in parent * local.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
            b * o.tx + d * o.ty + ty};
}

Affine worldFrame(const Object& o) {
    float r = degToRad(o.localRotation), cs = std::cos(r), sn = std::sin(r);
    // A turn about the y axis is shown by squeezing the width: 60 degrees halves it, 90 makes it
    // vanish and 180 mirrors it.
    float sx = o.localScale.x * std::cos(degToRad(o.localRotationY)), sy = o.localScale.y;
    Affine local{cs * sx, sn * sx, -sn * sy, cs * sy, o.localPosition.x, o.localPosition.y};
    return o.parent() ? worldFrame(*o.parent()) * local : local;
}

// Widens the area outward to multiples of 64, limited to the view, so that small movements of a
// run mostly ask for the same target size. An area from x 70 with width 50 becomes 64 to 128 in a
// view 800 wide.
SDL_Rect scratchRegion(const SDL_Rect& area, int w, int h) {
    constexpr int kStep = 64;
    int x0 = std::max(0, area.x) / kStep * kStep, y0 = std::max(0, area.y) / kStep * kStep;
    int x1 = std::min(w, (area.x + area.w + kStep - 1) / kStep * kStep);
    int y1 = std::min(h, (area.y + area.h + kStep - 1) / kStep * kStep);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Reduces a transform to what SDL can draw: a rectangle turned about its centre and possibly
// flipped. The width follows the picture's columns, and the height is the transformed area divided
// by that width, so a sheared picture becomes a true rectangle of equal area.
Placement place(const Affine& frame, Vec2 size, Vec2 pivot) {
    // Texture columns run along local +x, texture rows down local -y.
    Vec2 u = frame.linear({size.x, 0}), v = frame.linear({0, -size.y});
    Vec2 centre = frame.apply({(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y});
    Placement p;
    float w = u.length(), det = u.x * v.y - u.y * v.x;
    float h = w > 0 ? std::fabs(det) / w : v.length();
    p.rect = {centre.x - w / 2, centre.y - h / 2, w, h};
    // With y pointing down, a positive angle turns clockwise, as SDL expects.
    p.angle = w > 0 ? std::atan2(u.y, u.x) * 180.0 / kPi : 0.0;
    // A negative determinant means a mirrored picture. One mirrored left to right gets an angle of
    // 180 degrees and a vertical flip, which together amount to a horizontal mirror.
    p.flip = det < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    Vec2 hu = u * 0.5f, hv = v * 0.5f;
    p.corners = {centre - hu - hv, centre + hu - hv, centre + hu + hv, centre - hu + hv};
    return p;
}

// Tests the box around the four corners, so a turned picture may pass although no pixel of it lies
// inside; it is never rejected wrongly. Merely touching an edge does not count, and a picture
// without width or height is rejected.
bool Placement::visibleIn(const SDL_Rect& area) const {
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return x1 > area.x && x0 < area.x + area.w && y1 > area.y && y0 < area.y + area.h && rect.w > 0 && rect.h > 0;
}

// One masked run's composite, kept in targets of its own: what the run leaves of what is behind
// (keep) and what it adds (colour), over `local` in those targets, which lie `shift` pixels into
// the view; `print` says what it was made from.
struct Painter::KeptRun {
    explicit KeptRun(SDL_Renderer* r) : targets(r) {}
    ScratchTargets targets;  // colour, keep
    std::uint64_t print = 0;
    bool valid = false;
    SDL_Point shift{};
    SDL_Rect local{};
};

namespace {

void addPlacement(DrawPrint& print, const Placement& p) {
    print.add(p.rect);
    print.add(p.angle);
    print.add(static_cast<int>(p.flip));
}

void addColour(DrawPrint& print, Color c) {
    print.add(c.r), print.add(c.g), print.add(c.b), print.add(c.a);
}

}  // namespace

struct Painter::Frame {
    SDL_Texture* out = nullptr;  // the caller's target (nullptr: the window)
    SDL_Rect view{};
    float sx = 1, sy = 1;           // target pixels per game-view pixel
    Affine worldToView;             // world units -> the caller's target
    Affine worldToScratch;          // world units -> the mask scratch targets (no view offset)
};

Painter::Painter(TextureCache& cache) : cache_(cache), renderer_(cache.renderer()), shapes_(renderer_) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    keepRuns_ = !software_;
}

Painter::~Painter() = default;

long long Painter::scratchPixels() const {
    long long n = shapes_.pixels();
    for (auto& r : runs_) n += r->targets.pixels();
    return n;
}

void Painter::keepMaskedRuns(bool on) {
    keepRuns_ = on;
    for (auto& r : runs_) r->valid = false;
}

void Painter::forget() {
    shown_.reset();
    for (auto& r : runs_) r->valid = false;
}

void Painter::releaseScratch() {
    forget();
    shapes_.release();
    runs_.clear();
}

bool Painter::probe(SDL_Texture* t, Color c, Uint8 rgbScale, const SDL_FRect& dst, double angle, SDL_RendererFlip flip) {
    if (!probing_) return false;
    print_.add(t);
    addColour(print_, c);
    print_.add(static_cast<int>(rgbScale));
    print_.add(dst);
    print_.add(angle);
    print_.add(static_cast<int>(flip));
    return true;
}

void Painter::sampling(SDL_Texture* t, SDL_ScaleMode mode) {
    SDL_ScaleMode now = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(t, &now) != 0 || now == mode) return;
    // The renderers apply a texture's sampling when they draw the calls they hold, not as each
    // call is made: those calls go first, with the sampling they were made with.
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(t, mode);
}

void Painter::clipTo(const SDL_Rect* clip) {
    if (probing_) {
        print_.add(clip ? *clip : SDL_Rect{-1, -1, -1, -1});
        return;
    }
    SDL_RenderSetClipRect(renderer_, clip);
}

bool Painter::paintWindowIfChanged(const World& world, const SDL_Rect& view, int outW, int outH) {
    print_ = DrawPrint{};
    probing_ = true;
    paintWindow(world, view, outW, outH);
    probing_ = false;
    if (shown_ && *shown_ == print_.value()) return false;
    shown_ = print_.value();
    paintWindow(world, view, outW, outH);
    return true;
}

void Painter::paint(const World& world, const SDL_Rect& view) { paintView(world, view, true); }

void Painter::paintWindow(const World& world, const SDL_Rect& view, int outW, int outH) {
    bool covers = view.x <= 0 && view.y <= 0 && view.x + view.w >= outW && view.y + view.h >= outH;
    if (probing_) {
        print_.add(outW), print_.add(outH), print_.add(static_cast<int>(covers));
        paintView(world, view, !covers);
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (covers)
        SDL_SetRenderDrawColor(renderer_, kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
    else
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    paintView(world, view, !covers);
}

void Painter::paintView(const World& world, const SDL_Rect& view, bool fillView) {
    if (!probing_) drawnTexts_.clear();  // a probe draws nothing
    Frame f;
    f.out = SDL_GetRenderTarget(renderer_);
    f.view = view;
    clipTo(&view);
    if (probing_) {
        print_.add(static_cast<int>(fillView));
    } else if (fillView) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
        SDL_RenderFillRect(renderer_, &view);
    }

    DrawList list = collectDrawList(world);
    if (const Camera* cam = Camera::main(world)) {
        f.sx = static_cast<float>(view.w) / cam->viewSize.x;
        f.sy = static_cast<float>(view.h) / cam->viewSize.y;
        Vec3 c = cam->object().position();
        float kx = cam->viewSize.x / (2 * cam->halfWidth()) * f.sx, ky = cam->viewSize.y / (2 * cam->halfHeight()) * f.sy;
        f.worldToScratch = {kx, 0, 0, -ky, view.w / 2.0f - c.x * kx, view.h / 2.0f + c.y * ky};
        f.worldToView = f.worldToScratch;
        f.worldToView.tx += static_cast<float>(view.x);
        f.worldToView.ty += static_cast<float>(view.y);
        if (std::isfinite(kx) && std::isfinite(ky)) paintWorld(list, f);
    } else {
        f.sx = static_cast<float>(view.w) / Canvas::kWidth;
        f.sy = static_cast<float>(view.h) / Canvas::kHeight;
    }
    for (const Canvas* c : list.canvases) paintCanvas(*c, f);
    if (probing_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    shapes_.endFrame();
    for (auto& r : runs_) {
        r->targets.endFrame();
        if (!r->targets.width()) r->valid = false;
    }
    runsThisFrame_ = 0;
    cache_.endFrame();
}

// ---- the world -------------------------------------------------------------------------

void Painter::drawSprite(const SpriteRenderer& r, const Affine& toTarget, const SDL_Rect& area, Uint8 rgbScale, SDL_Point shift) {
    if (r.sprite.empty() || r.color.a <= 0) return;
    const SpriteTexture& t = cache_.sprite(r.sprite.name, r);
    if (!t.texture) return;
    Placement p = place(toTarget * worldFrame(r.object()), t.size, t.pivot);
    if (shift.x || shift.y) {
        Vec2 d{static_cast<float>(shift.x), static_cast<float>(shift.y)};
        p.rect.x -= d.x;
        p.rect.y -= d.y;
        for (auto& c : p.corners) c = c - d;
    }
    if (!p.visibleIn(area)) return;
    // A picture neither turned nor scaled goes on whole pixels, one texture pixel to one pixel
    // (its box within a pixel of its picture's: the raster's own rounding); filtering it would
    // only blur it. Anything else is filtered.
    bool whole = p.angle == 0 && p.flip == SDL_FLIP_NONE && std::fabs(p.rect.w - static_cast<float>(t.w)) <= 1 &&
                 std::fabs(p.rect.h - static_cast<float>(t.h)) <= 1;
    if (whole) p.rect = {std::round(p.rect.x + (p.rect.w - static_cast<float>(t.w)) / 2),
                         std::round(p.rect.y + (p.rect.h - static_cast<float>(t.h)) / 2), static_cast<float>(t.w),
                         static_cast<float>(t.h)};
    if (probe(t.texture, t.standIn ? Color{} : r.color, rgbScale, p.rect, p.angle, p.flip)) return;
    sampling(t.texture, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    tint(t.texture, t.standIn ? Color{} : r.color, rgbScale);
    SDL_RenderCopyExF(renderer_, t.texture, nullptr, &p.rect, p.angle, nullptr, p.flip);
}

void Painter::drawParticles(const WorldDraw& d, const Affine& toTarget, Frame& f) {
    auto& ps = static_cast<const ParticleSystem&>(*d.component);
    if (ps.particles().empty()) return;
    SDL_Texture* tex = nullptr;
    Vec2 shape{1, 1};
    bool standIn = false;
    if (!ps.sprite.empty()) {
        const SpriteTexture& t = cache_.sprite(ps.sprite.name, ps);
        tex = t.texture;
        standIn = t.standIn;
        if (t.size.x > 0) shape = {1, t.size.y / t.size.x};
    } else {
        tex = cache_.dot();
    }
    if (!tex) return;
    if (!probing_) sampling(tex, SDL_ScaleModeLinear);
    for (const Particle& q : ps.particles()) {
        if (q.color.a <= 0 || q.size <= 0) continue;
        Affine at{q.size, 0, 0, q.size, q.position.x, q.position.y};
        Placement p = place(toTarget * at, shape, {0.5f, 0.5f});
        if (!p.visibleIn(f.view)) continue;
        if (probe(tex, standIn ? Color{} : q.color, 255, p.rect, p.angle, p.flip)) continue;
        tint(tex, standIn ? Color{} : q.color);
        SDL_RenderCopyExF(renderer_, tex, nullptr, &p.rect, p.angle, nullptr, p.flip);
    }
}

void Painter::paintWorld(const DrawList& list, Frame& f) {
    // Which masks act on a sprite; sprites in a row with the same masks and interaction are
    // clipped together.
    auto masksOf = [&](const SpriteRenderer& r) {
        std::vector<const SpriteMask*> out;
        for (const SpriteMask* m : list.masks)
            if (m->affects(r) && !m->sprite.empty()) out.push_back(m);
        return out;
    };
    std::vector<const SpriteRenderer*> run;
    std::vector<const SpriteMask*> runMasks;
    int runInteraction = 0;
    auto flush = [&] {
        if (!run.empty()) drawMaskedRun(run, runMasks, runInteraction, f);
        run.clear();
    };
    for (const WorldDraw& d : list.world) {
        if (d.kind == WorldDraw::Kind::Particles) {
            // The pending sprites lie behind these particles in the sorted list and must be drawn
            // first. The unmasked sprites below flush for the same reason.
            flush();
            drawParticles(d, f.worldToView, f);
            continue;
        }
        auto& r = static_cast<const SpriteRenderer&>(*d.component);
        // Values other than 1 (inside) and 2 (outside) count as no masking.
        int interaction = r.maskInteraction == 1 || r.maskInteraction == 2 ? r.maskInteraction : 0;
        if (interaction == 0) {
            flush();
            drawSprite(r, f.worldToView, f.view, 255);
            continue;
        }
        auto masks = masksOf(r);
        // Must happen before runMasks and runInteraction are overwritten, because flush draws the
        // old run with them. Comparing the vectors works because masksOf keeps the order of the
        // mask list.
        if (!run.empty() && (interaction != runInteraction || masks != runMasks)) flush();
        run.push_back(&r);
        runMasks = std::move(masks);
        runInteraction = interaction;
    }
    // The last run has no successor to trigger its drawing.
    flush();
}

// Clipping without custom blend modes, so the software renderer (screenshots) does the same
// as any other: in scratch targets over the part of the view the run covers,
//   V = where the run may show (the masks' coverage, or its complement for "outside"),
//   P = the run drawn over black, then multiplied by V      (its colour, weighted),
//   Q = the run drawn in black over white, plus (1 - V)     (how much of what is behind stays),
// and the view becomes view * Q + P.
void Painter::drawMaskedRun(const std::vector<const SpriteRenderer*>& run, const std::vector<const SpriteMask*>& masks,
                            int interaction, Frame& f) {
    if (masks.empty()) {
        // Nothing covers them: "inside" shows nothing, "outside" shows all.
        if (interaction == 2)
            for (auto* r : run) drawSprite(*r, f.worldToView, f.view, 255);
        return;
    }
    const int w = f.view.w, h = f.view.h;
    // The pixels a picture can touch: its turned box, with a pixel to spare for the filtering.
    auto reach = [&](const Object& o, const SpriteTexture& t, SDL_Rect& into) {
        Placement p = place(f.worldToScratch * worldFrame(o), t.size, t.pivot);
        float x0 = p.corners[0].x, x1 = x0, y0 = p.corners[0].y, y1 = y0;
        for (auto& c : p.corners) {
            x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
        }
        SDL_Rect box{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                     static_cast<int>(std::ceil(x1 - x0)) + 3, static_cast<int>(std::ceil(y1 - y0)) + 3};
        if (into.w == 0)
            into = box;
        else
            SDL_UnionRect(&into, &box, &into);
    };
    // The part of the view the run can touch; for "inside", only where a mask can cover it
    // (elsewhere nothing of the run shows and what is behind stays as it is). Not so for the
    // software renderer, whose scaled pictures come out otherwise under another clip.
    SDL_Rect area{0, 0, 0, 0};
    for (auto* r : run)
        if (!r->sprite.empty()) reach(r->object(), cache_.sprite(r->sprite.name, *r), area);
    area = intersect(area, SDL_Rect{0, 0, w, h});
    if (interaction == 1 && !software_) {
        SDL_Rect covered{0, 0, 0, 0};
        for (const SpriteMask* m : masks)
            if (const SpriteTexture& t = cache_.silhouette(m->sprite.name, *m); t.texture) reach(m->object(), t, covered);
        area = intersect(area, covered);
    }
    if (area.w <= 0 || area.h <= 0) return;

    // What the run's composite is made from: its pictures and its masks' shapes where they lie
    // in the scratch targets' frame, and what the run touches.
    DrawPrint made;
    made.add(interaction), made.add(w), made.add(h), made.add(area);
    for (const SpriteMask* m : masks) {
        const SpriteTexture& t = cache_.silhouette(m->sprite.name, *m);
        made.add(t.texture);
        if (t.texture) addPlacement(made, place(f.worldToScratch * worldFrame(m->object()), t.size, t.pivot));
    }
    for (auto* r : run) {
        if (r->sprite.empty() || r->color.a <= 0) {
            made.add(0);
            continue;
        }
        const SpriteTexture& t = cache_.sprite(r->sprite.name, *r);
        made.add(t.texture);
        addColour(made, t.standIn ? Color{} : r->color);
        if (t.texture) addPlacement(made, place(f.worldToScratch * worldFrame(r->object()), t.size, t.pivot));
    }
    if (probing_) {
        print_.add(made.value());
        return;
    }

    // One composite for each run of the frame, in drawing order; the software renderer makes
    // each one afresh in the same targets.
    std::size_t index = keepRuns_ ? runsThisFrame_++ : 0;
    while (runs_.size() <= index) runs_.push_back(std::make_unique<KeptRun>(renderer_));
    KeptRun& kept = *runs_[index];
    if (shapes_.width() > w || shapes_.height() > h) shapes_.release();  // the view got smaller
    if (kept.targets.width() > w || kept.targets.height() > h) kept.targets.release();
    shapes_.keep();
    if (keepRuns_ && kept.valid && kept.targets.width() > 0 && kept.print == made.value()) {
        kept.targets.keep();
        composite(kept, f);
        return;
    }
    kept.valid = false;

    // Where the scratch targets lie in the view: over all of it for the software renderer, whose
    // scaling of a picture depends on whether it sticks out of the target; elsewhere over the
    // area (see scratchRegion).
    SDL_Rect region = software_ ? SDL_Rect{0, 0, w, h} : scratchRegion(area, w, h);
    const ScratchTargets::Set* shapes = shapes_.atLeast(region.w, region.h);
    const ScratchTargets::Set* own = shapes ? kept.targets.atLeast(region.w, region.h) : nullptr;
    if (!own) {
        for (auto* r : run) drawSprite(*r, f.worldToView, f.view, 255);  // no scratch targets: unclipped beats missing
        return;
    }
    // Targets grown for a bigger run start a little farther back from the far edges.
    const int tw = std::min(shapes_.width(), kept.targets.width()), th = std::min(shapes_.height(), kept.targets.height());
    const SDL_Point shift{std::min(region.x, w - tw), std::min(region.y, h - th)};
    const SDL_Rect local{area.x - shift.x, area.y - shift.y, area.w, area.h};  // the area in the scratch targets
    auto [covered, uncovered] = *shapes;
    auto [colour, keep] = *own;
    auto drawMasks = [&](Uint8 shade) {
        for (const SpriteMask* m : masks) {
            const SpriteTexture& t = cache_.silhouette(m->sprite.name, *m);
            if (!t.texture) continue;
            Placement p = place(f.worldToScratch * worldFrame(m->object()), t.size, t.pivot);
            p.rect.x -= static_cast<float>(shift.x);
            p.rect.y -= static_cast<float>(shift.y);
            SDL_SetTextureColorMod(t.texture, shade, shade, shade);
            SDL_SetTextureAlphaMod(t.texture, 255);
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            SDL_RenderCopyExF(renderer_, t.texture, nullptr, &p.rect, p.angle, nullptr, p.flip);
        }
    };
    auto begin = [&](SDL_Texture* t, Uint8 clearTo) {
        SDL_SetRenderTarget(renderer_, t);
        SDL_RenderSetClipRect(renderer_, &local);
        fill(renderer_, local, clearTo);
    };
    begin(covered, 0);
    drawMasks(255);
    begin(uncovered, 255);
    drawMasks(0);
    SDL_Texture* show = interaction == 1 ? covered : uncovered;
    SDL_Texture* hide = interaction == 1 ? uncovered : covered;

    begin(colour, 0);
    for (auto* r : run) drawSprite(*r, f.worldToScratch, local, 255, shift);
    copyArea(renderer_, show, local, 0, 0, SDL_BLENDMODE_MOD);
    begin(keep, 255);
    for (auto* r : run) drawSprite(*r, f.worldToScratch, local, 0, shift);
    copyArea(renderer_, hide, local, 0, 0, SDL_BLENDMODE_ADD);

    SDL_SetRenderTarget(renderer_, f.out);
    kept.print = made.value();
    kept.valid = keepRuns_;
    kept.shift = shift;
    kept.local = local;
    composite(kept, f);
}

// The view becomes view * keep + colour over the run's area.
void Painter::composite(const KeptRun& kept, Frame& f) {
    SDL_RenderSetClipRect(renderer_, &f.view);
    copyArea(renderer_, kept.targets.textures()[1], kept.local, f.view.x + kept.shift.x, f.view.y + kept.shift.y, SDL_BLENDMODE_MOD);
    copyArea(renderer_, kept.targets.textures()[0], kept.local, f.view.x + kept.shift.x, f.view.y + kept.shift.y, SDL_BLENDMODE_ADD);
}

// ---- the canvases ----------------------------------------------------------------------

void Painter::paintCanvas(const Canvas& canvas, Frame& f) {
    const Object& root = canvas.object();
    // Scroll views clip their content wherever it sits in the canvas.
    std::vector<std::pair<const Object*, SDL_Rect>> clips;
    std::vector<const Object*> stack{&root};
    while (!stack.empty()) {
        const Object* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy() || (o != &root && o->getComponent<Canvas>())) continue;
        for (auto* sv : o->getComponents<ScrollView>()) {
            if (!sv->enabled() || !sv->content) continue;
            UiRect v = sv->viewportRect();
            Vec2 top = canvasToScreen({v.x, v.y + v.h});
            float x0 = f.view.x + top.x * f.sx, y0 = f.view.y + top.y * f.sy;
            SDL_Rect r{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                       static_cast<int>(std::lround(v.w * f.sx)), static_cast<int>(std::lround(v.h * f.sy))};
            clips.push_back({sv->content.get(), r});
        }
        for (const Object* c : o->children()) stack.push_back(c);
    }
    paintUi(root, root, f, clips, &f.view);
    clipTo(&f.view);
}

void Painter::paintUi(const Object& o, const Object& canvasObject, Frame& f,
                      const std::vector<std::pair<const Object*, SDL_Rect>>& clips, const SDL_Rect* clip) {
    if (!o.activeInHierarchy()) return;
    if (&o != &canvasObject && o.getComponent<Canvas>()) return;  // a layer of its own
    SDL_Rect narrowed;
    for (auto& [content, rect] : clips)
        if (content == &o) {
            narrowed = intersect(*clip, rect);
            clip = &narrowed;
        }
    clipTo(clip);
    if (clip->w > 0 && clip->h > 0) {
        drawImage(o, f);
        drawText(o, f);
    }
    for (const Object* c : o.children()) {
        paintUi(*c, canvasObject, f, clips, clip);
        clipTo(clip);
    }
}

namespace {

// The element's rectangle in target pixels; a negative width or height mirrors it.
struct TargetRect {
    float x, y, w, h;
    SDL_RendererFlip flip;
};

// SDL wants positive sizes, so a mirrored element is moved to its true left or top edge and
// flipped: x 100 with width -40 becomes x 60, width 40 and a horizontal flip.
TargetRect targetRect(const Object& o, float sx, float sy, const SDL_Rect& view) {
    UiRect r = screenRect(o);
    TargetRect t{view.x + r.x * sx, view.y + r.y * sy, r.w * sx, r.h * sy, SDL_FLIP_NONE};
    int flip = SDL_FLIP_NONE;
    if (t.w < 0) {
        t.x += t.w;
        t.w = -t.w;
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (t.h < 0) {
        t.y += t.h;
        t.h = -t.h;
        flip |= SDL_FLIP_VERTICAL;
    }
    t.flip = static_cast<SDL_RendererFlip>(flip);
    return t;
}

// How many canvas pixels one unit of the element's own size is, upward.
float uiScaleY(const Object& o) {
    float s = 1;
    // Stops at the object that holds the canvas, whose own scale does not count. The absolute
    // value keeps a mirrored element's text at a positive size.
    for (const Object* p = &o; p && !p->getComponent<Canvas>(); p = p->parent()) s *= std::fabs(p->localScale.y);
    return s;
}

// A radial fill: a fan from the centre, clockwise from twelve o'clock.
void drawRadial(SDL_Renderer* r, SDL_Texture* t, const TargetRect& rect, float amount, SDL_Color c) {
    // A full turn uses 64 triangles and a quarter turn 16, with at least 2 for very small amounts.
    const int steps = std::max(2, static_cast<int>(std::ceil(amount * 64)));
    std::vector<SDL_Vertex> v;
    auto vertex = [&](float u, float w) {
        // The same pair serves as texture coordinate and as position within the rectangle, which
        // keeps the picture undistorted as the fan opens.
        v.push_back({{rect.x + u * rect.w, rect.y + w * rect.h}, c, {u, w}});
    };
    for (int i = 0; i < steps; ++i) {
        float a0 = amount * 2 * kPi * i / steps, a1 = amount * 2 * kPi * (i + 1) / steps;
        vertex(0.5f, 0.5f);
        vertex(0.5f + 0.5f * std::sin(a0), 0.5f - 0.5f * std::cos(a0));
        vertex(0.5f + 0.5f * std::sin(a1), 0.5f - 0.5f * std::cos(a1));
    }
    // The square's corners fall outside the disc: stretch each spoke to the rectangle's edge.
    for (std::size_t i = 0; i < v.size(); ++i) {
        // The first vertex of each triangle is the centre and stays where it is.
        if (i % 3 == 0) continue;
        float dx = v[i].tex_coord.x - 0.5f, dy = v[i].tex_coord.y - 0.5f;
        float m = std::max(std::fabs(dx), std::fabs(dy));
        if (m <= 0) continue;
        // Scales the spoke until its longer component reaches 0.5. At 45 degrees, (0.354, -0.354)
        // times 1.414 gives (0.5, -0.5), the rectangle's corner.
        float k = 0.5f / m;
        v[i].tex_coord = {0.5f + dx * k, 0.5f + dy * k};
        v[i].position = {rect.x + v[i].tex_coord.x * rect.w, rect.y + v[i].tex_coord.y * rect.h};
    }
    SDL_RenderGeometry(r, t, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

}  // namespace

void Painter::drawImage(const Object& o, Frame& f) {
    for (const UIImage* img : o.getComponents<UIImage>()) {
        if (!img->enabled() || img->color.a <= 0) continue;
        float amount = std::clamp(img->fillAmount, 0.0f, 1.0f);
        if (amount <= 0) continue;
        SDL_Texture* tex = cache_.white();
        bool standIn = false;
        if (!img->sprite.empty()) {
            const SpriteTexture& t = cache_.sprite(img->sprite.name, *img);
            tex = t.texture;
            standIn = t.standIn;
        }
        if (!tex) continue;
        TargetRect r = targetRect(o, f.sx, f.sy, f.view);
        bool turned = false;
        if (img->flipRightToLeft) {
            const Translator* translator = o.world().system<Translator>();
            turned = translator && translator->languageInfo().rightToLeft;
            if (turned) r.flip = static_cast<SDL_RendererFlip>(r.flip ^ SDL_FLIP_HORIZONTAL);
        }
        Color c = standIn ? Color{} : img->color;
        if (probing_) {
            print_.add(img->fillMethod), print_.add(amount);
            probe(tex, c, 255, SDL_FRect{r.x, r.y, r.w, r.h}, 0, r.flip);
            continue;
        }
        sampling(tex, SDL_ScaleModeLinear);
        tint(tex, c);
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        if (img->fillMethod == 3) {
            if (amount >= 1) {
                SDL_FRect dst{r.x, r.y, r.w, r.h};
                SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, 0, nullptr, r.flip);
            } else {
                drawRadial(renderer_, tex, r, amount, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
            }
            continue;
        }
        // Horizontal fills grow from the left (the right when turned), vertical ones from the bottom.
        SDL_Rect src{0, 0, tw, th};
        SDL_FRect dst{r.x, r.y, r.w, r.h};
        if (img->fillMethod == 2) {
            src.h = std::max(1, static_cast<int>(std::lround(th * amount)));
            src.y = th - src.h;
            dst.h = r.h * amount;
            dst.y = r.y + r.h - dst.h;
        } else {
            src.w = std::max(1, static_cast<int>(std::lround(tw * amount)));
            dst.w = r.w * amount;
            if (turned) {
                // Turned, the picture's left is drawn on the right: its fill grows from there.
                dst.x = r.x + r.w - dst.w;
            }
        }
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, r.flip);
    }
}

void Painter::drawText(const Object& o, Frame& f) {
    const Translator* translator = o.world().system<Translator>();
    Language shownLanguage = translator ? translator->language() : Language::English;
    for (const UIText* text : o.getComponents<UIText>()) {
        if (!text->enabled() || text->text.empty() || text->color.a <= 0) continue;
        Language language = text->latinFont ? Language::English : shownLanguage;
        bool rtl = info(language).rightToLeft;
        std::string shown = text->shown();
        if (shown.empty()) continue;
        if (rtl) shown = forRightToLeft(shown);
        TargetRect r = targetRect(o, f.sx, f.sy, f.view);
        // A panel's text keeps the panels' padding inside its paper, whatever its own box says.
        std::optional<UiRect> room = panelTextRoom(o, cache_.manifest());
        if (room) {
            float left = std::max(r.x, f.view.x + room->x * f.sx), top = std::max(r.y, f.view.y + room->y * f.sy);
            float right = std::min(r.x + r.w, f.view.x + (room->x + room->w) * f.sx);
            float bottom = std::min(r.y + r.h, f.view.y + (room->y + room->h) * f.sy);
            r.x = left, r.y = top, r.w = std::max(1.0f, right - left), r.h = std::max(1.0f, bottom - top);
        }
        int px = static_cast<int>(std::lround(text->fontSize * uiScaleY(o) * f.sy));
        // Right to left, what stood at the start of its box stands at the other side.
        TextAnchor alignment = rtl ? mirrored(text->alignment) : text->alignment;
        const TextTexture* t = cache_.text(shown, px, static_cast<int>(std::floor(r.w)), alignment, language,
                                           static_cast<int>(std::floor(r.h)));
        if (!t) {
            if (SDL_Texture* box = cache_.textStandIn(*text)) {
                SDL_FRect dst{r.x, r.y, r.w, r.h};
                if (probe(box, Color{}, 255, dst)) continue;
                SDL_RenderCopyF(renderer_, box, nullptr, &dst);
            }
            continue;
        }
        if (probing_) print_.add(shown), print_.add(px), print_.add(static_cast<int>(alignment));
        float w = static_cast<float>(t->w), h = static_cast<float>(t->h);
        if (!t->fits) {
            // Even the smallest size is too tall: the text is drawn scaled into its room.
            float height = static_cast<float>(roomForText(static_cast<int>(std::floor(r.h)), px));
            float k = std::min(1.0f, height / h);
            w *= k, h *= k;
        }
        if (room && (w > r.w || h > r.h)) {
            // A word too long to wrap, or a line taller than its box: scaled into the room.
            float k = std::min(r.w / w, r.h / h);
            w *= k, h *= k;
        }
        Vec2 k = anchorFactors(alignment);
        SDL_FRect dst{r.x + k.x * (r.w - w), r.y + (1 - k.y) * (r.h - h), w, h};
        if (probe(t->texture, text->color, 255, dst)) continue;
        tint(t->texture, text->color);
        SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
        drawnTexts_.push_back({text, dst});
    }
}

}  // namespace khana
