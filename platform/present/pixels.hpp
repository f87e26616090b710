#pragma once
#include "platform/present/sdl_libraries.hpp"

namespace khana {

// Pixel work on 32-bit ARGB surfaces with straight (not premultiplied) alpha: the format every
// sprite picture is built in.
SurfacePtr makeSurface(int w, int h);                 // cleared to transparent
SurfacePtr toArgb(SDL_Surface* any);                  // a converted copy; nullptr on failure
// A copy of w x h pixels, filtered in premultiplied space so edges keep their colour.
SurfacePtr resample(const SDL_Surface* src, int w, int h);
// Lays src over dst with its top-left corner at (x, y), the usual "over" rule.
void compositeOver(SDL_Surface* dst, const SDL_Surface* src, int x, int y);
// Keeps the alpha and makes every pixel white: the shape of a picture, for masks.
void whiten(SDL_Surface* s);
// The stand-in for a picture that cannot be made: magenta with a dark frame and a cross.
SurfacePtr magentaStandIn(int w, int h);

}  // namespace khana
