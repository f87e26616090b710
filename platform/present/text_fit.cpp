#include "platform/present/text_fit.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/present/media_libraries.hpp"
#include "platform/text/po_file.hpp"

namespace khana {

int roomForText(int boxHeight, int pixelSize) { return std::max(boxHeight, static_cast<int>(std::lround(1.35 * pixelSize))); }

namespace {

// Every call here is on a font the library opened, so the library is there.
const TextCalls& ttf() { return *textLibrary(); }

int widthOf(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    return s.empty() || ttf().SizeUTF8(font, s.c_str(), &w, &h) != 0 ? 0 : w;
}

// Words laid into lines no wider than `width` (a word wider than a line gets one of its own).
std::vector<std::string> wrapLines(TTF_Font* font, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string para = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string line;
        std::size_t at = 0;
        while (at <= para.size()) {
            std::size_t sp = para.find(' ', at);
            std::string word = para.substr(at, sp == std::string::npos ? std::string::npos : sp - at);
            std::string longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && width > 0 && widthOf(font, longer) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
            if (sp == std::string::npos) break;
            at = sp + 1;
        }
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// The rows of a text that hold ink: Nastaliq's lines are drawn with room for marks far above
// and below the letters, which would count as the text's height when it is placed in its box.
SurfacePtr inkRows(SurfacePtr s) {
    if (!s || SDL_LockSurface(s.get()) != 0) return s;
    int top = s->h, bottom = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] >> 24) {
                top = std::min(top, y), bottom = y;
                break;
            }
    }
    SDL_UnlockSurface(s.get());
    if (bottom < top || (top == 0 && bottom == s->h - 1)) return s;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, s->w, bottom - top + 1, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return s;
    SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_NONE);
    SDL_Rect from{0, top, s->w, bottom - top + 1};
    SDL_BlitSurface(s.get(), &from, out.get(), nullptr);
    return out;
}

}  // namespace

int lineStep(TTF_Font* font, int pixelSize) {
    return std::min(ttf().FontLineSkip(font), static_cast<int>(std::lround(kLineStep * pixelSize)));
}

SurfacePtr renderRightToLeft(TTF_Font* font, const std::string& text, int pixelSize, int width, int align, int& lineCount) {
    std::vector<std::string> lines = wrapLines(font, text, width);
    lineCount = static_cast<int>(lines.size());
    std::vector<SurfacePtr> drawn;
    int w = 0, lineH = ttf().FontHeight(font);
    for (const std::string& l : lines) {
        drawn.emplace_back(l.empty() ? nullptr : ttf().RenderUTF8_Blended(font, l.c_str(), SDL_Color{255, 255, 255, 255}));
        if (drawn.back()) w = std::max(w, drawn.back()->w), lineH = std::max(lineH, drawn.back()->h);
    }
    int step = lineStep(font, pixelSize);
    int h = (lineCount - 1) * step + lineH;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return out;
    // White and clear, so the edges of the letters blended onto it stay white.
    SDL_FillRect(out.get(), nullptr, 0x00FFFFFFu);
    for (int i = 0; i < lineCount; ++i) {
        SDL_Surface* l = drawn[static_cast<std::size_t>(i)].get();
        if (!l) continue;
        int x = align == TTF_WRAPPED_ALIGN_LEFT ? 0 : align == TTF_WRAPPED_ALIGN_CENTER ? (w - l->w) / 2 : w - l->w;
        SDL_Rect at{x, i * step, l->w, l->h};
        SDL_SetSurfaceBlendMode(l, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(l, nullptr, out.get(), &at);
    }
    return inkRows(std::move(out));
}

FittedText fitText(FontLibrary& fonts, Language language, const std::string& text, int pixelSize, int boxWidth, int boxHeight,
                   int align) {
    FittedText out;
    bool rtl = info(language).rightToLeft;
    int smallest = std::max(1, static_cast<int>(std::lround(pixelSize * kSmallestText)));
    for (int px = pixelSize;; px = std::max(smallest, static_cast<int>(std::lround(px * 0.9)))) {
        TTF_Font* font = fonts.ui(px, language);
        if (!font) return out;
        int height = 0;
        if (rtl) {
            // The renderer's own wrapping measures right-to-left lines wrongly, and Nastaliq's
            // line height is over twice its size: lines are laid out here, a line step apart.
            int lines = 0;
            out.surface = renderRightToLeft(font, text, px, boxWidth, align, lines);
            // Nastaliq's tall letters need 1.6 times the size for a line, and more between
            // lines, whose letters reach into each other.
            height = (lines - 1) * lineStep(font, px) + static_cast<int>(std::lround(kLastLine * px));
        } else {
            ttf().SetFontWrappedAlign(font, align);
            out.surface.reset(ttf().RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                             static_cast<Uint32>(std::max(0, boxWidth))));
            if (out.surface) height = out.surface->h;
        }
        out.pixelSize = px;
        if (!out.surface) return out;
        bool fits = height <= roomForText(boxHeight, pixelSize) && (boxWidth <= 0 || out.surface->w <= boxWidth);
        if (fits || boxHeight <= 0) return out;
        if (px == smallest) {
            out.fits = false;
            return out;
        }
    }
}

char32_t missingGlyph(FontLibrary& fonts, Language language, const std::string& text) {
    TTF_Font* font = fonts.ui(32, language);
    for (char32_t cp : codePoints(text)) {
        // Line breaks, and the joiners that steer shaping, draw nothing of their own.
        if (cp == '\n' || cp == 0x200C || cp == 0x200D || cp == 0x200E || cp == 0x200F) continue;
        if (!font || !ttf().GlyphIsProvided32(font, static_cast<Uint32>(cp))) return cp;
    }
    return 0;
}

}  // namespace khana
