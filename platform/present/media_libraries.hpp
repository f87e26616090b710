#pragma once
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace khana {

// SDL_image, SDL_ttf and SDL_mixer, each opened the first time something asks for it. The
// program does not link them: together with their codecs, shapers and decoders they are some
// eighty libraries, and a headless run that draws nothing and plays nothing would pay for
// loading and binding every one of them at each start. On the desktop each is opened by its
// soname from the system's library path; the browser version links them in and points at
// them directly.
//
// Each returns nullptr, with the reason logged once, when the library cannot be opened or
// lacks a function the game calls; a font, chunk or picture the library made proves it open.

struct ImageCalls {
    decltype(&::IMG_Init) Init;
    decltype(&::IMG_LoadSizedSVG_RW) LoadSizedSVG_RW;
    decltype(&::IMG_SavePNG) SavePNG;
    decltype(&::IMG_SavePNG_RW) SavePNG_RW;
};
const ImageCalls* imageLibrary();

struct TextCalls {
    decltype(&::TTF_Init) Init;
    decltype(&::TTF_OpenFont) OpenFont;
    decltype(&::TTF_CloseFont) CloseFont;
    decltype(&::TTF_FontHeight) FontHeight;
    decltype(&::TTF_FontLineSkip) FontLineSkip;
    decltype(&::TTF_GlyphIsProvided32) GlyphIsProvided32;
    decltype(&::TTF_SizeUTF8) SizeUTF8;
    decltype(&::TTF_RenderUTF8_Blended) RenderUTF8_Blended;
    decltype(&::TTF_RenderUTF8_Blended_Wrapped) RenderUTF8_Blended_Wrapped;
    decltype(&::TTF_SetFontDirection) SetFontDirection;
    decltype(&::TTF_SetFontScriptName) SetFontScriptName;
    decltype(&::TTF_SetFontWrappedAlign) SetFontWrappedAlign;
};
const TextCalls* textLibrary();

struct SoundCalls {
    decltype(&::Mix_Init) Init;
    decltype(&::Mix_Quit) Quit;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_LoadWAV) LoadWAV;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_PlayChannel) PlayChannel;
    decltype(&::Mix_Playing) Playing;
    decltype(&::Mix_GetChunk) GetChunk;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_Pause) Pause;
    decltype(&::Mix_Resume) Resume;
    decltype(&::Mix_Volume) Volume;
};
const SoundCalls* soundLibrary();

// Whether the library of that soname is loaded in this process now (for the tests).
bool libraryLoaded(const char* soname);

extern const char* const kImageLibrary;
extern const char* const kTextLibrary;
extern const char* const kSoundLibrary;

}  // namespace khana
