// `khana --check-assets`: every manifest entry can be made, every name a scene uses exists.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/present/asset_check.hpp"
#include "platform/present/font_library.hpp"
#include "platform/present/sprite_raster.hpp"
#include "platform/present/window.hpp"
#include "platform/render/asset_manifest.hpp"
#include "platform/render/sound_length.hpp"
#include "platform/present/text_fit.hpp"
#include "platform/scene/scene_check.hpp"
#include "platform/text/bidi.hpp"
#include "platform/text/catalogue.hpp"
#include "platform/text/po_file.hpp"
#include "platform/text/scene_texts.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/ui_text.hpp"

namespace khana {

// Gathers the problems in a fixed order: manifest, fonts, sprites, sounds, then the names the
// scenes use. One FontLibrary serves the whole run, so a font opened for one sprite is reused for
// the next.
std::vector<std::string> assetProblems(const AssetManifest& manifest, const SceneReport& scenes) {
    std::vector<std::string> problems = manifest.errors();
    FontLibrary fonts(manifest.fonts());
    // Asking for a font is what opens it; the returned pointers are not needed, since a failure
    // leaves its line in fonts.problems(). This covers the English UI font and the emoji font;
    // languageProblems opens the others.
    fonts.ui(48);
    fonts.emoji();
    for (auto& p : fonts.problems()) problems.push_back("assets/fonts.json: " + p);

    for (auto& [name, def] : manifest.sprites()) {
        // The sprite is really drawn at the manifest's own density, so a drawing fault shows up
        // here as well as a missing file. The picture itself is dropped at the end of the round.
        SpriteRaster r = rasterizeSprite(def, manifest, fonts, manifest.pixelsPerUnit());
        if (!r.problem.empty()) problems.push_back(def.file + ": sprite \"" + name + "\": " + r.problem);
    }
    for (auto& [name, def] : manifest.sounds()) {
        // An empty path means that no file was found; a path that is there can still fail below,
        // where why is filled with the reason its length cannot be read.
        std::string path = manifest.soundPath(def), why;
        if (path.empty())
            problems.push_back("assets/sounds.json: sound \"" + name + "\": its file " + def.file +
                               (manifest.dirs().generated.empty() ? " is not in assets/sounds"
                                                                  : " is neither in " + manifest.dirs().generated + "/sounds nor in assets/sounds"));
        else if (!soundFileLength(path, why))
            problems.push_back("assets/sounds.json: sound \"" + name + "\": " + why);
    }
    // A missing name gives a line for each scene file that uses it, so the same name can appear
    // several times.
    for (auto& [file, names] : scenes.assets) {
        for (auto& s : names.sprites)
            if (!manifest.sprite(s)) problems.push_back(file + " uses sprite \"" + s + "\": " + manifest.whyNoSprite(s));
        for (auto& s : names.sounds)
            if (!manifest.sound(s)) problems.push_back(file + " uses sound \"" + s + "\": " + manifest.whyNoSound(s));
    }
    return problems;
}

namespace {

std::string hexOf(char32_t c) {
    // Room enough for the widest case: "U+", eight hex digits and the closing zero take 11 bytes.
    // %04X pads to four digits but does not cut, so 0x915 gives U+0915 and 0x1F35B gives U+1F35B.
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
    return hex;
}

// A message's "{0}" or "{a}" is filled in before it is drawn: its letters are never drawn.
std::string withoutPlaceholders(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        std::size_t close = s[i] == '{' ? s.find('}', i) : std::string::npos;
        // A placeholder is one to seven lowercase letters or digits between braces. In "{a}" at 0
        // the brace closes at 2, which passes; "{}" closes at 1 and stays as text, and so does a
        // name of eight letters, whose brace closes 9 places on.
        bool place = close != std::string::npos && close > i + 1 && close - i <= 8 &&
                     std::all_of(s.begin() + static_cast<std::ptrdiff_t>(i) + 1, s.begin() + static_cast<std::ptrdiff_t>(close),
                                 [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
        if (place) {
            // Lands on the closing brace; the loop's own step then moves past it.
            i = close;
            continue;
        }
        out += s[i];
    }
    return out;
}

// Counts bytes, not letters: 60 bytes stay whole, while 61 become the first 57 and three dots, 60
// again.
std::string cut(const std::string& s) { return s.size() > 60 ? s.substr(0, 57) + "..." : s; }

// Turns the anchor's horizontal factor into SDL_ttf's alignment of wrapped lines: below 0.25 left,
// above 0.75 right, between them centred. For a right-to-left language the anchor is mirrored
// first.
int wrappedAlignOf(TextAnchor a, bool rtl) {
    Vec2 k = anchorFactors(rtl ? mirrored(a) : a);
    return k.x < 0.25f ? TTF_WRAPPED_ALIGN_LEFT : k.x > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER;
}

// The same from an alignment as the scene spells it. An empty name, or one parseTextAnchor
// rejects, counts as the middle centre; the bad name is not reported from here.
int wrappedAlignOf(const std::string& alignment, bool rtl) {
    TextAnchor a = TextAnchor::MiddleCenter;
    try {
        if (!alignment.empty()) a = parseTextAnchor(alignment);
    } catch (const FieldError&) {
    }
    return wrappedAlignOf(a, rtl);
}

std::string overflowLine(const std::string& message, const std::string& where, int w, int h, int px) {
    return "\"" + cut(message) + "\" on \"" + where + "\" does not fit its box of " + std::to_string(w) + " x " + std::to_string(h) +
           ", even at " + std::to_string(px) + " px";
}

}  // namespace

// Whatever is neither English nor Hindi comes out as Urdu, so a language added to the enum needs
// its own branch here.
std::string languageName(Language language) {
    return language == Language::English ? "English" : language == Language::Hindi ? "Hindi" : "Urdu";
}

// Works out the text's box and pixel size, lets fitText shrink the text into that box, and reports
// a line when even the smallest try is too big. The order matters: font language, then reading
// direction, then box, then size, as each step uses the one before.
std::string textOverflow(FontLibrary& fonts, Language language, const Object& o, const UIText& text, const std::string& message,
                         const AssetManifest* manifest) {
    std::string shown = text.shown();
    // Without a canvas above it the object has no screen box to measure against.
    if (shown.empty() || !canvasOf(o)) return {};
    // Such a text is measured with the English font and from left to right, whatever the language;
    // this must come before the direction is looked up.
    if (text.latinFont) language = Language::English;
    bool rtl = info(language).rightToLeft;
    if (rtl) shown = forRightToLeft(shown);
    UiRect r = screenRect(o);
    // A negative size is turned round so that x and y are the lower edges, which the overlap below
    // relies on: x 100 with w -40 becomes x 60 with w 40.
    if (r.w < 0) r = {r.x + r.w, r.y, -r.w, r.h};
    if (r.h < 0) r = {r.x, r.y + r.h, r.w, -r.h};
    // The box shrinks to its overlap with the panel's room: a text from 10 to 210 in a room from
    // 30 to 180 keeps x 30 and width 150. Where the two do not meet, a box of 1 remains, so that
    // fitText still gets a positive size.
    if (std::optional<UiRect> room = manifest ? panelTextRoom(o, *manifest) : std::nullopt) {
        float left = std::max(r.x, room->x), top = std::max(r.y, room->y);
        float right = std::min(r.x + r.w, room->x + room->w), bottom = std::min(r.y + r.h, room->y + room->h);
        r = {left, top, std::max(1.0f, right - left), std::max(1.0f, bottom - top)};
    }
    float scaleY = 1;
    // Multiplies the y scales from the text up to, but not including, the object with the Canvas.
    // A font size of 40 under scales 0.5 and 0.8 is measured at 16 px. The sign is dropped, since
    // a flipped text is just as tall.
    for (const Object* p = &o; p && !p->getComponent<Canvas>(); p = p->parent()) scaleY *= std::fabs(p->localScale.y);
    // Rounded down, so the box is not taken for larger than it is.
    int w = static_cast<int>(std::floor(std::fabs(r.w))), h = static_cast<int>(std::floor(std::fabs(r.h)));
    int px = static_cast<int>(std::lround(text.fontSize * scaleY));
    if (px <= 0) return {};
    FittedText fit = fitText(fonts, language, shown, px, w, h, wrappedAlignOf(text.alignment, rtl));
    // With no surface there is no drawn text to judge, so that counts as no overflow.
    if (!fit.surface || fit.fits) return {};
    // The line names the text's own message, not the translated or reordered string that was
    // measured, so it can be found in the scene.
    return overflowLine(message.empty() ? text.text : message, o.path(), w, h, fit.pixelSize);
}

// Walks the tree depth first: the object's own texts, then its children in order. Nothing here
// looks at whether an object is active.
std::vector<std::string> textOverflows(FontLibrary& fonts, Language language, const Object& root, const AssetManifest* manifest) {
    std::vector<std::string> out;
    for (const UIText* t : root.getComponents<UIText>())
        if (std::string p = textOverflow(fonts, language, root, *t, {}, manifest); !p.empty()) out.push_back(std::move(p));
    for (const Object* c : root.children())
        for (auto& p : textOverflows(fonts, language, *c, manifest)) out.push_back(std::move(p));
    return out;
}

std::vector<std::string> languageProblems(const std::string& gameDir, const AssetManifest& manifest) {
    std::vector<std::string> problems;
    FontLibrary fonts(manifest.fonts());
    std::vector<SceneText> texts = sceneTexts(gameDir);
    std::map<std::string, std::string> sceneOf;
    // emplace keeps the first entry, so a message used in several scenes is traced to the first
    // one.
    for (const SceneText& t : texts) sceneOf.emplace(t.text, t.file);
    auto where = [&](const std::string& message) {
        auto it = sceneOf.find(message);
        return it == sceneOf.end() ? std::string() : " (" + it->second + ")";
    };
    // A game folder with no catalogues at all (a test's) speaks English only.
    std::error_code ec;
    bool translated = std::filesystem::is_directory(std::filesystem::path(gameDir) / "po", ec);
    for (const LanguageInfo& l : kLanguages) {
        if (l.language != Language::English && !translated) continue;
        std::string name = languageName(l.language);
        // Without the font neither the glyphs nor the fit can be checked, so the language is left
        // after its font problems are listed.
        if (!fonts.ui(32, l.language)) {
            for (auto& p : fonts.problems()) problems.push_back("assets/fonts.json: " + p);
            continue;
        }
        Catalogue catalogue = Catalogue::load(gameDir, l.language, problems);
        // Every letter the language shows, in its own font.
        if (l.language == Language::English) {
            for (const SceneText& t : texts)
                if (char32_t c = missingGlyph(fonts, l.language, t.text))
                    problems.push_back(t.file + ": English: \"" + cut(t.text) + "\": the font has no glyph for " + hexOf(c));
        } else {
            // The catalogue file is read again entry by entry, because the check needs line
            // numbers and also covers messages that no scene holds.
            std::string file = Catalogue::file(gameDir, l.language), label = std::string("po/") + l.code + ".po";
            try {
                for (const PoEntry& e : PoFile::read(file, label))
                    if (char32_t c = missingGlyph(fonts, l.language, withoutPlaceholders(e.translation)))
                        problems.push_back(label + ":" + std::to_string(e.line) + ": " + name + ": \"" + cut(e.id) + "\"" + where(e.id) +
                                           ": the font has no glyph for " + hexOf(c));
            } catch (const PoError&) {
                // Catalogue::load has said what is wrong with it.
            }
        }
        // Every text of a scene in its box, at the size the scene gives it on the game's canvas.
        for (const SceneText& t : texts) {
            // A text without a positive width and height has no box to overflow.
            if (t.width <= 0 || t.height <= 0) continue;
            std::string shown = catalogue.translate(t.text);
            if (l.rightToLeft) shown = forRightToLeft(shown);
            int px = static_cast<int>(std::lround(t.fontSize));
            FittedText fit = fitText(fonts, l.language, shown, px, static_cast<int>(t.width), static_cast<int>(t.height),
                                     wrappedAlignOf(t.alignment, l.rightToLeft));
            if (fit.surface && !fit.fits)
                problems.push_back(t.file + ": " + name + ": \"" + cut(t.text) + "\" on \"" + t.object + "\" does not fit its box of " +
                                   std::to_string(static_cast<int>(t.width)) + " x " + std::to_string(static_cast<int>(t.height)) +
                                   ", even at " + std::to_string(fit.pixelSize) + " px");
        }
    }
    return problems;
}

// Runs the checks, prints their lines and a summary, and returns the exit status: 0 with no
// problems, otherwise 1. The callback may be empty; its lines count like the rest.
int checkAssets(const std::string& sourceDir,
                const std::function<std::vector<std::string>(const std::string& sourceDir)>& more) {
    AssetManifest manifest(AssetDirs::forSource(sourceDir));
    SceneReport scenes = checkAllScenes(sourceDir);
    std::vector<std::string> problems = assetProblems(manifest, scenes);
    for (auto& p : languageProblems(sourceDir, manifest)) problems.push_back(std::move(p));
    if (more)
        for (auto& p : more(sourceDir)) problems.push_back(std::move(p));
    for (auto& p : problems) std::cout << p << "\n";
    // Errors of the scene files themselves are just noted: they are not added to problems, so they
    // do not change the exit status by themselves.
    if (!scenes.ok())
        std::cout << "note: the scene files have " << scenes.errors.size()
                  << " errors of their own (khana --check-scenes lists them); names in the broken parts were not seen\n";
    std::cout << "assets: " << manifest.sprites().size() << " sprites, " << manifest.sounds().size() << " sounds, "
              << scenes.assets.size() << " scene files checked: "
              << (problems.empty() ? "all fine" : std::to_string(problems.size()) + " problems") << "\n";
    return problems.empty() ? 0 : 1;
}

}  // namespace khana
