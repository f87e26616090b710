#pragma once
#include <string>

#include "platform/present/font_library.hpp"
#include "platform/present/sdl_libraries.hpp"
#include "platform/text/language.hpp"

namespace khana {

// A text drawn to fit its box: wrapped at the box's width, and when its lines are still too
// tall for the box, drawn again smaller, down to kSmallest of its size.
struct FittedText {
    SurfacePtr surface;  // white, to be tinted; null when the font cannot be opened
    int pixelSize = 0;   // the size it was drawn at
    bool fits = true;    // false: even at the smallest size it is taller than the box
};

constexpr float kSmallestText = 0.6f;
// Lines of a right-to-left text are at most this many times its size apart.
constexpr float kLineStep = 1.95f;
// The height one line of a right-to-left text needs, times its size.
constexpr float kLastLine = 1.6f;

// The distance between two lines of a font at a size.
int lineStep(TTF_Font* font, int pixelSize);
// A right-to-left text in white, wrapped at `width` (0: only at line breaks), `lineCount` lines.
SurfacePtr renderRightToLeft(TTF_Font* font, const std::string& text, int pixelSize, int width, int align, int& lineCount);

// The height a text may take in a box: the box's, but never less than one line of its size,
// so a label in a box drawn snug around one line is left as it is.
int roomForText(int boxHeight, int pixelSize);

// `align` is one of SDL_ttf's wrapped alignments.
FittedText fitText(FontLibrary& fonts, Language language, const std::string& text, int pixelSize, int boxWidth, int boxHeight,
                   int align);

// The first character of a text that the language's font has no glyph for (0: all drawn).
char32_t missingGlyph(FontLibrary& fonts, Language language, const std::string& text);

}  // namespace khana
