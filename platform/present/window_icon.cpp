/*
 * Draws the built-in SVG icon at the wanted size, giving null when the image library is not there
 * or a step fails.
 */
#include "platform/present/window_icon.hpp"

#include "platform/present/media_libraries.hpp"

namespace khana {

SurfacePtr windowIcon(int side) {
    const ImageCalls* image = imageLibrary();
    if (!image) return nullptr;
    std::string_view svg = windowIconSvg();
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SurfacePtr icon(image->LoadSizedSVG_RW(rw, side, side));
    SDL_RWclose(rw);
    return icon;
}

}  // namespace khana
