#include "platform/present/media_libraries.hpp"

#include <string>

#include "platform/core/log.hpp"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace khana {

const char* const kImageLibrary = "libSDL2_image-2.0.so.0";
const char* const kTextLibrary = "libSDL2_ttf-2.0.so.0";
const char* const kSoundLibrary = "libSDL2_mixer-2.0.so.0";

namespace {

#ifdef __EMSCRIPTEN__
// Linked in: every call is there.
#define KHANA_BIND(prefix, name) calls.name = &::prefix##name
#define KHANA_OPEN(Calls, soname, body) \
    []() -> const Calls* { \
        static Calls calls{}; \
        body; \
        return &calls; \
    }()
#else
// Looks a function up in the library just opened; a missing one is named in `missing`.
template <class F>
void bind(void* handle, const char* name, F& slot, std::string& missing) {
    slot = reinterpret_cast<F>(dlsym(handle, name));
    if (!slot) missing += std::string(missing.empty() ? "" : ", ") + name;
}
#define KHANA_BIND(prefix, name) bind(handle, #prefix #name, calls.name, missing)
#define KHANA_OPEN(Calls, soname, body) \
    openLibrary<Calls>(soname, [](Calls& calls, void* handle, std::string& missing) { body; })

// Opens the library by its soname, so that the dynamic loader looks for it on the system's
// library path only, and keeps it for the rest of the process (a font or chunk may outlive
// any owner that could close it).
template <class Calls, class Fill>
const Calls* openLibrary(const char* soname, Fill fill) {
    static Calls calls{};
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        Log::error(std::string(soname) + " cannot be opened: " + (why ? why : "no reason given"));
        return nullptr;
    }
    std::string missing;
    fill(calls, handle, missing);
    if (!missing.empty()) {
        Log::error(std::string(soname) + " lacks " + missing + ": it is older than the game needs");
        return nullptr;
    }
    return &calls;
}
#endif

}  // namespace

const ImageCalls* imageLibrary() {
    static const ImageCalls* calls = KHANA_OPEN(ImageCalls, kImageLibrary, {
        KHANA_BIND(IMG_, Init);
        KHANA_BIND(IMG_, LoadSizedSVG_RW);
        KHANA_BIND(IMG_, SavePNG);
        KHANA_BIND(IMG_, SavePNG_RW);
    });
    return calls;
}

const TextCalls* textLibrary() {
    static const TextCalls* calls = KHANA_OPEN(TextCalls, kTextLibrary, {
        KHANA_BIND(TTF_, Init);
        KHANA_BIND(TTF_, OpenFont);
        KHANA_BIND(TTF_, CloseFont);
        KHANA_BIND(TTF_, FontHeight);
        KHANA_BIND(TTF_, FontLineSkip);
        KHANA_BIND(TTF_, GlyphIsProvided32);
        KHANA_BIND(TTF_, SizeUTF8);
        KHANA_BIND(TTF_, RenderUTF8_Blended);
        KHANA_BIND(TTF_, RenderUTF8_Blended_Wrapped);
        KHANA_BIND(TTF_, SetFontDirection);
        KHANA_BIND(TTF_, SetFontScriptName);
        KHANA_BIND(TTF_, SetFontWrappedAlign);
    });
    return calls;
}

const SoundCalls* soundLibrary() {
    static const SoundCalls* calls = KHANA_OPEN(SoundCalls, kSoundLibrary, {
        KHANA_BIND(Mix_, Init);
        KHANA_BIND(Mix_, Quit);
        KHANA_BIND(Mix_, OpenAudio);
        KHANA_BIND(Mix_, CloseAudio);
        KHANA_BIND(Mix_, AllocateChannels);
        KHANA_BIND(Mix_, LoadWAV);
        KHANA_BIND(Mix_, FreeChunk);
        KHANA_BIND(Mix_, PlayChannel);
        KHANA_BIND(Mix_, Playing);
        KHANA_BIND(Mix_, GetChunk);
        KHANA_BIND(Mix_, HaltChannel);
        KHANA_BIND(Mix_, Pause);
        KHANA_BIND(Mix_, Resume);
        KHANA_BIND(Mix_, Volume);
    });
    return calls;
}

bool libraryLoaded(const char* soname) {
#ifdef __EMSCRIPTEN__
    (void)soname;
    return true;
#else
    // RTLD_NOLOAD finds a library already in the process and never loads one.
    void* handle = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
    if (!handle) return false;
    dlclose(handle);
    return true;
#endif
}

}  // namespace khana
