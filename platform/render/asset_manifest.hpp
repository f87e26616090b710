#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.hpp"

namespace khana {

// Where a build finds its assets: the manifests and art under source/assets, sounds made at
// build time under generated/sounds (looked at first), hand-made ones under source/assets/sounds.
struct AssetDirs {
    std::string source;
    std::string generated;
    // The folders this build was configured with: its source tree and its build folder's assets.
    static AssetDirs configured();
    // The running game's folders: configured() unless the program chose others at start (an
    // installed game finds them in its prefix).
    static AssetDirs ofThisBuild();
    // Chooses the running game's folders; the program does this once, first, before any
    // manifest is read.
    static void chooseForThisRun(AssetDirs dirs);
    // The given source folder with the running game's generated folder.
    static AssetDirs forSource(const std::string& sourceDir);
};

// One picture inside a sprite's box: an SVG file of ours or an emoji glyph.
struct SpriteLayer {
    std::string svg;                     // path relative to assets/ ("svg/pot.svg"); empty for emoji
    std::string emoji;                   // code points in hex as written ("1f9c5", "1f468-200d-1f373")
    std::vector<char32_t> codePoints;    // the same, decoded
    Vec2 offset{};                       // world units from the box centre, y up
    float scale = 1;                     // share of the box the layer fills
    bool isSvg() const { return !svg.empty(); }
};

struct SpriteDef {
    std::string name;
    Vec2 size{1, 1};         // world units
    Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left corner
    // A panel's picture: how far in from its left, top, right and bottom edges its inside
    // begins (where the panel's texts go), as shares of its width and height.
    std::optional<std::array<float, 4>> inside;
    std::vector<SpriteLayer> layers;  // drawn first to last
    std::string file = "assets/sprites.json";  // the manifest file that names it
};

struct SoundDef {
    std::string name;
    std::string file;  // as written: a file name relative to the sounds folders
};

// The fonts of assets/fonts.json: each a file, with a fontconfig pattern to try when the file
// is not where it is expected.
struct FontDef {
    std::string file;
    std::string pattern;
    int size = 0;  // a bitmap font's fixed size (the emoji font); 0 for outline fonts
};

struct FontSet {
    FontDef ui;                                    // English's, and any language's without its own
    std::map<std::string, FontDef> uiByLanguage;   // by language code: "hi", "ur"
    FontDef emoji;
    const FontDef& uiFor(const std::string& code) const {
        auto it = uiByLanguage.find(code);
        return it == uiByLanguage.end() || it->second.file.empty() ? ui : it->second;
    }
};

// The sprite, sound and font manifests. Loading checks every key and value and reports each
// problem as one line naming the file, the entry and what is wrong; a broken entry is kept out
// of the lookups but remembered, so a request for it can say why it is missing.
class AssetManifest {
public:
    AssetManifest() = default;
    // Reads assets/sprites.json, then every assets/sprites/*.json (a dish's own sprites, in
    // name order), assets/sounds.json and assets/fonts.json.
    explicit AssetManifest(AssetDirs dirs);

    // Each reader replaces what it reads; `label` names the file in messages.
    void readSprites(const std::string& jsonText, const std::string& label);
    void readSounds(const std::string& jsonText, const std::string& label);
    void readFonts(const std::string& jsonText, const std::string& label);
    // Adds the sprites of a further file ({ "sprites": { ... } }); a name that is already
    // taken is an error and keeps the first.
    void addSprites(const std::string& jsonText, const std::string& label);

    const AssetDirs& dirs() const { return dirs_; }
    const std::vector<std::string>& errors() const { return errors_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    const SpriteDef* sprite(const std::string& name) const;
    const SoundDef* sound(const std::string& name) const;
    const std::map<std::string, SpriteDef>& sprites() const { return sprites_; }
    const std::map<std::string, SoundDef>& sounds() const { return sounds_; }
    const FontSet& fonts() const { return fonts_; }

    // Why a name has no usable entry: "no sprite \"x\" in assets/sprites.json" or the first
    // problem of its broken entry.
    std::string whyNoSprite(const std::string& name) const;
    std::string whyNoSound(const std::string& name) const;

    // Absolute paths, or "" when the file is not there.
    std::string svgPath(const SpriteLayer& layer) const;
    std::string soundPath(const SoundDef& sound) const;

    // The manifests of a source folder, read once per process and kept. Their problems are
    // logged once, when first read.
    static const AssetManifest& of(const std::string& sourceDir);
    static const AssetManifest& ofThisBuild();

private:
    void error(const std::string& text) { errors_.push_back(text); }
    void readSpriteEntries(const nlohmann::json& sprites, const std::string& label);
    void readSpriteFolder();

    AssetDirs dirs_;
    float pixelsPerUnit_ = 128;
    std::map<std::string, SpriteDef> sprites_;
    std::map<std::string, SoundDef> sounds_;
    std::map<std::string, std::string> brokenSprites_, brokenSounds_;  // name -> first problem
    FontSet fonts_;
    std::string spritesLabel_ = "assets/sprites.json", soundsLabel_ = "assets/sounds.json";
    std::vector<std::string> errors_;
};

// "1f9c5-200d-2640" -> code points; false (with the reason) when it is not hex code points.
bool decodeCodePoints(const std::string& hex, std::vector<char32_t>& out, std::string& why);
std::string utf8(const std::vector<char32_t>& codePoints);

}  // namespace khana
