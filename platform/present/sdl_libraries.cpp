/*
 * Starts the SDL libraries behind a once flag, so simultaneous first callers wait for a single
 * attempt and later ones get its stored result.
 */
#include "platform/present/sdl_libraries.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <mutex>
#include <string>

#include "platform/core/log.hpp"

namespace khana {

bool startSdlLibraries() {
    static bool ok = false;
    static std::once_flag once;
    std::call_once(once, [] {
        if (SDL_Init(0) != 0) {
            Log::error(std::string("SDL cannot start: ") + SDL_GetError());
            return;
        }
        IMG_Init(IMG_INIT_PNG);
        if (TTF_Init() != 0) {
            Log::error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
            return;
        }
        // Reached only when SDL and SDL_ttf both started; after a failure the answer stays false.
        ok = true;
    });
    return ok;
}

void SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

}  // namespace khana
