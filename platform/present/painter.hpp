#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/core/math.hpp"
#include "platform/present/draw_list.hpp"
#include "platform/present/scratch_targets.hpp"

namespace khana {

class Camera;
class Object;
class SpriteRenderer;
class TextureCache;
class UIText;
class World;
struct SpriteTexture;

// A 2D affine map: p' = (a x + c y + tx, b x + d y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 linear(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine operator*(const Affine& o) const;  // this after o
};

// An object's local frame in world units, with every rotation about the vertical axis
// squeezing the width by its cosine.
Affine worldFrame(const Object& o);

// A sprite's picture placed in target pixels: the rectangle before turning, the turn in
// degrees (clockwise on screen), the flip, and the four corners.
struct Placement {
    SDL_FRect rect{};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    std::array<Vec2, 4> corners{};
    bool visibleIn(const SDL_Rect& area) const;
};
// frame maps the sprite's local world units to target pixels.
Placement place(const Affine& frame, Vec2 size, Vec2 pivot);

// Where in a view of w x h the scratch targets of a masked run lie: over the area it can touch,
// in steps of 64 pixels so that a mask on the move seldom needs bigger ones, and never past the
// view's edges. Pictures outside it need no room there: only the area is copied back.
SDL_Rect scratchRegion(const SDL_Rect& area, int w, int h);

// What a frame draws, folded into one number as the drawing goes: two frames that fold to the
// same number make the same calls with the same pictures, so they draw the same pixels.
class DrawPrint {
public:
    void add(const void* bytes, std::size_t n) {
        auto* p = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ull;
    }
    void add(std::uint64_t v) { add(&v, sizeof v); }
    void add(const void* pointer) { add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer))); }
    void add(int v) { add(&v, sizeof v); }
    void add(float v) { add(&v, sizeof v); }
    void add(double v) { add(&v, sizeof v); }
    void add(const std::string& s) {
        add(static_cast<std::uint64_t>(s.size()));
        add(s.data(), s.size());
    }
    void add(const SDL_Rect& r) { add(&r, sizeof r); }
    void add(const SDL_FRect& r) { add(&r, sizeof r); }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// Draws a World as a pure view of its state into the renderer's current target: the world
// through the main camera (sprites, masks, particles), then the canvases. It changes nothing
// in the world.
class Painter {
public:
    explicit Painter(TextureCache& cache);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // The game view fills `view` (target pixels); the caller draws anything around it.
    void paint(const World& world, const SDL_Rect& view);
    // A whole frame of the window (outW x outH pixels) with one clear: in the view's backdrop
    // where the view covers the window, else black and the view filled over it.
    void paintWindow(const World& world, const SDL_Rect& view, int outW, int outH);
    // The same, but only when the frame would differ from the last one this call drew (the
    // same pictures in the same places, tints, clips and sizes): returns whether it drew. A
    // frame that is not drawn need not be presented either; what is on screen is still right.
    bool paintWindowIfChanged(const World& world, const SDL_Rect& view, int outW, int outH);
    // The screen no longer shows the last frame drawn, or pictures were made again (a new
    // scene, a new size, the window uncovered): the next frame is drawn in full.
    void forget();
    // Lets go of every scratch target now (a new scene: the last one's masked runs are gone,
    // and their targets need not wait for the first frame of the new one while its pictures
    // are made).
    void releaseScratch();
    // Keeps the composite of each masked run from frame to frame and uses it again while
    // nothing in the run or its masks changed. On by default except for the software renderer,
    // which draws screenshots one at a time and has nothing to gain.
    void keepMaskedRuns(bool on);

    // Pixels held by the scratch targets of masked sprites (none while no mask is in the scene).
    long long scratchPixels() const;

    // Where the last paint drew each text, in target pixels: for checks of the layout.
    struct DrawnText {
        const UIText* text = nullptr;
        SDL_FRect at{};
    };
    const std::vector<DrawnText>& drawnTexts() const { return drawnTexts_; }

private:
    struct Frame;
    struct KeptRun;
    // In a probe nothing is drawn: every draw call is added to print_ instead.
    bool probe(SDL_Texture* t, Color c, Uint8 rgbScale, const SDL_FRect& dst, double angle = 0, SDL_RendererFlip flip = SDL_FLIP_NONE);
    void clipTo(const SDL_Rect* clip);
    void sampling(SDL_Texture* t, SDL_ScaleMode mode);
    void composite(const KeptRun& kept, Frame& f);
    void paintView(const World& world, const SDL_Rect& view, bool fillView);
    void paintWorld(const DrawList& list, Frame& f);
    // rgbScale 0 draws the sprite's shape in black (its alpha kept), for the mask passes.
    // shift: whole pixels taken off the picture's place (the scratch targets' corner).
    void drawSprite(const SpriteRenderer& r, const Affine& toTarget, const SDL_Rect& area, Uint8 rgbScale,
                    SDL_Point shift = {0, 0});
    void drawParticles(const WorldDraw& d, const Affine& toTarget, Frame& f);
    void drawMaskedRun(const std::vector<const SpriteRenderer*>& run, const std::vector<const SpriteMask*>& masks,
                       int interaction, Frame& f);
    void paintCanvas(const Canvas& canvas, Frame& f);
    void paintUi(const Object& o, const Object& canvasObject, Frame& f, const std::vector<std::pair<const Object*, SDL_Rect>>& clips,
                 const SDL_Rect* clip);
    void drawImage(const Object& o, Frame& f);
    void drawText(const Object& o, Frame& f);

    TextureCache& cache_;
    SDL_Renderer* renderer_;
    ScratchTargets shapes_;  // where a masked run's masks are drawn: covered, uncovered
    std::vector<std::unique_ptr<KeptRun>> runs_;  // each masked run's own composite, in drawing order
    std::size_t runsThisFrame_ = 0;
    bool software_ = false;  // the software renderer, which screenshots draw with
    bool keepRuns_ = true;
    bool probing_ = false;
    DrawPrint print_;
    std::optional<std::uint64_t> shown_;  // the print of the last frame paintWindowIfChanged drew
    std::vector<DrawnText> drawnTexts_;
};

}  // namespace khana
