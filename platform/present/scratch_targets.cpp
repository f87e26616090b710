#include "platform/present/scratch_targets.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace khana {

namespace {

// SDL's OpenGL renderers draw into a texture through a framebuffer of their own, one for each
// size, and the texture drawn into last stays attached to it once destroyed: the driver keeps
// its pixels until the renderer goes, one texture for every size ever used. Each target is
// made the framebuffer's own again here and then taken off it, so destroying it frees it.
void detachFromFramebuffer(SDL_Renderer* renderer, const ScratchTargets::Set& textures) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return;
    bool gl = std::strcmp(info.name, "opengl") == 0, gles = std::strncmp(info.name, "opengles", 8) == 0;
    if (!gl && !gles) return;
    using Attach = void (*)(unsigned target, unsigned attachment, unsigned textarget, unsigned texture, int level);
    auto attach = reinterpret_cast<Attach>(SDL_GL_GetProcAddress(gl ? "glFramebufferTexture2DEXT" : "glFramebufferTexture2D"));
    if (!attach) return;
    constexpr unsigned kFramebuffer = 0x8D40, kColour0 = 0x8CE0, kTexture2d = 0x0DE1;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    for (SDL_Texture* t : textures) {
        if (!t || SDL_SetRenderTarget(renderer, t) != 0) continue;
        SDL_RenderFlush(renderer);
        attach(kFramebuffer, kColour0, kTexture2d, 0, 0);
    }
    SDL_SetRenderTarget(renderer, previous);
}

}  // namespace

const ScratchTargets::Set* ScratchTargets::atLeast(int w, int h) {
    if (w > w_ || h > h_) {
        int grownW = std::max(w, w_), grownH = std::max(h, h_);
        release();
        for (SDL_Texture*& t : textures_) {
            t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, grownW, grownH);
            if (!t) {
                release();
                return nullptr;
            }
        }
        w_ = grownW;
        h_ = grownH;
    }
    used_ = true;
    return &textures_;
}

void ScratchTargets::endFrame() {
    if (!used_) release();
    used_ = false;
}

void ScratchTargets::release() {
    if (textures_[0]) detachFromFramebuffer(renderer_, textures_);
    for (SDL_Texture*& t : textures_) {
        if (t) SDL_DestroyTexture(t);
        t = nullptr;
    }
    w_ = h_ = 0;
}

}  // namespace khana
