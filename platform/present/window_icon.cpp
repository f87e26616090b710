#include "platform/present/window_icon.hpp"

#include <SDL_image.h>

namespace khana {

SurfacePtr windowIcon(int side) {
    std::string_view svg = windowIconSvg();
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SurfacePtr icon(IMG_LoadSizedSVG_RW(rw, side, side));
    SDL_RWclose(rw);
    return icon;
}

}  // namespace khana
