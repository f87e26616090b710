/*
 * Finds, opens and keeps the fonts. ui() and emoji() first look among the fonts already open, then
 * go through open(), which settles the font's file once and remembers a failure. The file comes
 * from the manifest or, when it is not there, from fontconfig's fc-match program. The library owns
 * what it opens and closes it in the destructor, so pointers it gave out must not be used after
 * that. renderEmoji holds a lock while it opens and draws; ui() and a direct call of emoji() take
 * none.
 */
#include "platform/present/font_library.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/core/log.hpp"
#include "platform/present/media_libraries.hpp"
#include "platform/present/sdl_libraries.hpp"

// POSIX leaves this declaration to the program; it gives fc-match the game's own environment.
extern char** environ;

namespace khana {

std::string fontconfigMatch(const std::string& pattern) {
    if (pattern.empty()) return "";
#ifdef __EMSCRIPTEN__
    // A page has no fontconfig and no programs to start: its fonts are packed, named by file.
    return "";
#else
    int out[2];
    if (pipe(out) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the pipe's write end, the unused read end is closed,
    // and error messages are thrown away.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string format = "%{file}";
    // The "--" ends the options, so a pattern that begins with a dash is still read as a pattern.
    const char* argv[] = {"fc-match", "-f", format.c_str(), "--", pattern.c_str(), nullptr};
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, "fc-match", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go before reading: while it is open, read would
    // not see the end of the output and would wait for ever.
    close(out[1]);
    std::string file;
    char buf[512];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buf, sizeof buf)) > 0;) file.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    // Collects the child so that it does not stay behind as a zombie. It comes after the reading,
    // since a child blocked on a full pipe would not exit.
    if (spawned == 0) waitpid(pid, &status, 0);
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
    std::error_code ec;
    // The answer counts only if it names a real file.
    return std::filesystem::is_regular_file(file, ec) ? file : "";
#endif
}

// The result is not looked at here; open() asks again and records the problem if SDL_ttf does not
// start.
FontLibrary::FontLibrary(const FontSet& fonts) : fonts_(fonts) { startSdlLibraries(); }

FontLibrary::~FontLibrary() {
    for (auto& [language, face] : ui_)
        for (auto& [size, font] : face.bySize)
            if (font) textLibrary()->CloseFont(font);
    if (emoji_) textLibrary()->CloseFont(emoji_);
}

// resolved and failed belong to the caller, one pair for each language and one for the emoji font.
// Once failed is set, later calls return nullptr at once, so the problem is listed a single time.
TTF_Font* FontLibrary::open(const FontDef& def, const char* role, int size, std::string& resolved, bool& failed) {
    if (failed) return nullptr;
    // A path found for one size serves the other sizes, so fontconfig is not asked again.
    if (resolved.empty()) {
        std::error_code ec;
        if (!def.file.empty() && std::filesystem::is_regular_file(def.file, ec))
            resolved = def.file;
        else
            resolved = fontconfigMatch(def.pattern);
        if (resolved.empty()) {
            failed = true;
            problems_.push_back(std::string("the ") + role + " font " + (def.file.empty() ? def.pattern : def.file) +
                                " cannot be found (assets/fonts.json)");
            Log::error(problems_.back());
            return nullptr;
        }
    }
    if (!startSdlLibraries()) {
        failed = true;
        problems_.push_back(std::string("the ") + role + " font " + resolved + " cannot be opened: SDL_ttf does not start");
        return nullptr;
    }
    TTF_Font* font = textLibrary()->OpenFont(resolved.c_str(), size);
    if (!font) {
        failed = true;
        problems_.push_back(std::string("the ") + role + " font " + resolved + " cannot be opened: " + TTF_GetError());
        Log::error(problems_.back());
    }
    return font;
}

TTF_Font* FontLibrary::ui(int pixelSize, Language language) {
    // Zero and negative sizes become 1, which also makes them share one cached font.
    pixelSize = std::max(1, pixelSize);
    Face& face = ui_[language];
    auto it = face.bySize.find(pixelSize);
    if (it != face.bySize.end()) return it->second;
    const LanguageInfo& l = info(language);
    std::string role = std::string("UI (") + l.code + ")";
    TTF_Font* font = open(fonts_.uiFor(l.code), role.c_str(), pixelSize, face.file, face.failed);
    if (font) {
        // HarfBuzz shapes each run as the language writes: Devanagari's conjuncts, Urdu's joined
        // letters, laid out right to left.
        textLibrary()->SetFontScriptName(font, l.script);
        textLibrary()->SetFontDirection(font, l.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        // Only an opened font is stored; a failure is remembered by face.failed instead.
        face.bySize[pixelSize] = font;
    }
    return font;
}

namespace {
// Joiners and presentation selectors shape a sequence; they have no picture of their own.
bool drawsNothing(char32_t cp) { return cp == 0x200D || cp == 0xFE0E || cp == 0xFE0F || (cp >= 0xE0020 && cp <= 0xE007F); }
}  // namespace

SurfacePtr FontLibrary::renderEmoji(const std::vector<char32_t>& codePoints, std::string& problem) {
    std::lock_guard lock(emojiLock_);
    TTF_Font* font = emoji();
    if (!font) {
        problem = "the emoji font cannot be opened";
        return nullptr;
    }
    for (char32_t cp : codePoints)
        if (!drawsNothing(cp) && !textLibrary()->GlyphIsProvided32(font, static_cast<Uint32>(cp))) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(cp));
            problem = std::string("the emoji font has no glyph for U+") + hex;
            return nullptr;
        }
    SurfacePtr glyph(textLibrary()->RenderUTF8_Blended(font, utf8(codePoints).c_str(), SDL_Color{255, 255, 255, 255}));
    if (!glyph) problem = std::string("the emoji cannot be drawn: ") + TTF_GetError();
    return glyph;
}

TTF_Font* FontLibrary::emoji() {
    // The manifest's size is used if positive, otherwise 109.
    if (!emoji_) emoji_ = open(fonts_.emoji, "emoji", fonts_.emoji.size > 0 ? fonts_.emoji.size : 109, emojiFile_, emojiFailed_);
    return emoji_;
}

}  // namespace khana
