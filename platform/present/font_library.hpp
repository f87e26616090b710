#pragma once
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/present/sdl_libraries.hpp"
#include "platform/render/asset_manifest.hpp"
#include "platform/text/language.hpp"

typedef struct _TTF_Font TTF_Font;

namespace khana {

// The fonts of assets/fonts.json, opened on first use: each language's UI font at any pixel size
// (set to shape its script, right to left where the language reads so), and the emoji font at
// its fixed size. A font whose file is not where the manifest says is looked up
// with fontconfig by its pattern; one that cannot be found at all is a problem, logged once.
class FontLibrary {
public:
    explicit FontLibrary(const FontSet& fonts);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // nullptr when the language's UI font cannot be opened.
    TTF_Font* ui(int pixelSize, Language language = Language::English);
    TTF_Font* emoji();            // nullptr when the emoji font cannot be opened
    // The glyph of an emoji sequence at the font's own size; nullptr with the reason (no font,
    // a code point the font lacks). Safe on any thread: glyphs are drawn one at a time.
    SurfacePtr renderEmoji(const std::vector<char32_t>& codePoints, std::string& problem);

    // What went wrong so far, one line each.
    const std::vector<std::string>& problems() const { return problems_; }

private:
    TTF_Font* open(const FontDef& def, const char* role, int size, std::string& resolved, bool& failed);

    FontSet fonts_;
    struct Face {
        std::string file;
        bool failed = false;
        std::map<int, TTF_Font*> bySize;
    };
    std::map<Language, Face> ui_;
    std::string emojiFile_;
    bool emojiFailed_ = false;
    TTF_Font* emoji_ = nullptr;
    std::mutex emojiLock_;
    std::vector<std::string> problems_;
};

// The file fontconfig picks for a pattern ("Comic Neue:bold"), or "" when there is none.
// fc-match runs without a shell, the pattern as one argument.
std::string fontconfigMatch(const std::string& pattern);

}  // namespace khana
