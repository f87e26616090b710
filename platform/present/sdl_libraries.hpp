#pragma once
#include <memory>

struct SDL_Surface;

namespace khana {

// Starts what drawing needs without a window or an audio device: SDL itself, SDL_image (PNG,
// SVG) and SDL_ttf. Once per process; false with a logged error when SDL_ttf cannot start.
bool startSdlLibraries();

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace khana
