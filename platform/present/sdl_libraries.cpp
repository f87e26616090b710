/*
 * Brings SDL and its picture and text libraries up once for the whole process and remembers the
 * outcome, so later calls only read the flag.
 */
#include "platform/present/sdl_libraries.hpp"

#include <SDL.h>

#include <mutex>
#include <string>

#include "platform/core/log.hpp"
#include "platform/present/media_libraries.hpp"

namespace khana {

bool startSdlLibraries() {
    static bool ok = false;
    static std::once_flag once;
    std::call_once(once, [] {
        if (SDL_Init(0) != 0) {
            Log::error(std::string("SDL cannot start: ") + SDL_GetError());
            return;
        }
        const ImageCalls* image = imageLibrary();
        const TextCalls* text = textLibrary();
        if (!image || !text) return;  // logged by the library's opening
        image->Init(IMG_INIT_PNG);
        if (text->Init() != 0) {
            Log::error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
            return;
        }
        // Set after the last step alone, so a return above leaves false for good: a failed start
        // is not tried again.
        ok = true;
    });
    return ok;
}

void SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

}  // namespace khana
