#pragma once
#include <memory>

struct SDL_Surface;

namespace khana {

// Starts what drawing needs without a window or an audio device: SDL itself, SDL_image (PNG,
// SVG) and SDL_ttf, the two opened here. Once per process; false with a logged error when
// either cannot be opened or SDL_ttf cannot start. True means imageLibrary() and
// textLibrary() are there.
bool startSdlLibraries();

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace khana
