/*
 * Reads the sprite, sound and font manifests of a source folder into lookup tables, and finds the
 * files they name. The constructor reads everything; an entry with a problem does not stop the
 * rest, but adds its messages to the error list. Broken sprites and sounds are left out of the
 * tables and their first problem is kept, so that a failed lookup can be explained later.
 * AssetManifest::of loads each folder once, under a lock, and logs its errors then.
 */
#include "platform/render/asset_manifest.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"

namespace khana {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
// The folders chosen for this run, empty until chooseForThisRun is called. There is no lock here,
// so the choice belongs before other threads ask for the folders.
std::optional<AssetDirs>& chosenDirs() {
    static std::optional<AssetDirs> chosen;
    return chosen;
}
}  // namespace

AssetDirs AssetDirs::configured() { return {KHANA_ASSET_SOURCE_DIR, KHANA_ASSET_GENERATED_DIR}; }

// A choice made for this run wins over the folders built in.
AssetDirs AssetDirs::ofThisBuild() { return chosenDirs().value_or(configured()); }

// Manifests already loaded through AssetManifest::of keep the folders they were made with, so this
// has to come before the first of them is loaded.
void AssetDirs::chooseForThisRun(AssetDirs dirs) { chosenDirs() = std::move(dirs); }

// Only the source folder changes; generated files still come from this run's generated folder.
AssetDirs AssetDirs::forSource(const std::string& sourceDir) { return {sourceDir, ofThisBuild().generated}; }

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// An entry's problems, collected under one prefix ("assets/sprites.json: sprite \"pot\": ").
struct Problems {
    std::string prefix;
    std::vector<std::string> lines;
    void add(const std::string& what) { lines.push_back(prefix + what); }
    bool any() const { return !lines.empty(); }
};

// Numbers a manifest can mean: finite and well inside what a float holds.
constexpr double kLargest = 1e6;
// The limit itself is allowed, on both sides of zero. The type is checked first because
// get<double>() throws on a string or an object.
bool finiteNumber(const Json& j) { return j.is_number() && std::fabs(j.get<double>()) <= kLargest; }
bool positiveNumber(const Json& j) { return finiteNumber(j) && j.get<double>() > 0; }

// Writes `out` only when both numbers are good, so a bad pair leaves the default in place.
bool readPair(const Json& j, Vec2& out, bool positive) {
    if (!j.is_array() || j.size() != 2) return false;
    for (auto& v : j)
        if (positive ? !positiveNumber(v) : !finiteNumber(v)) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

// A file named by a manifest stays inside the folder it is relative to.
bool safeRelativePath(const std::string& p) {
    // A backslash separates folders on Windows, and a zero byte would cut the path short in calls
    // that take C strings.
    if (p.empty() || p.find('\\') != std::string::npos || p.find('\0') != std::string::npos) return false;
    fs::path path(p);
    if (path.is_absolute() || path.has_root_name()) return false;
    // Only a whole part equal to ".." is refused: "a..b.svg" passes, while "a/../b.svg" does not,
    // although it would end up inside the folder.
    for (auto& part : path)
        if (part == "..") return false;
    return true;
}

// Catches misspelt keys, which would otherwise be ignored without a word. It only reports; the
// caller goes on reading.
void unknownKeys(const Json& obj, const std::set<std::string>& known, Problems& p) {
    for (auto& [key, _] : obj.items())
        if (!known.count(key)) p.add("unknown key " + quoted(key));
}

// On false the reason is already in `errors`, so callers just return.
bool parseDocument(const std::string& text, const std::string& label, Json& out, std::vector<std::string>& errors) {
    try {
        out = Json::parse(text);
    } catch (const Json::parse_error& e) {
        errors.push_back(label + ": not valid JSON: " + e.what());
        return false;
    }
    if (!out.is_object()) {
        errors.push_back(label + ": expected an object at the top");
        return false;
    }
    return true;
}

// Reads a layer in two forms: an item of a "layers" list (nested), or the sprite entry itself
// standing for its only layer. In the second form offset and scale keep their defaults, and
// readSprite has already checked the keys, so the function returns before those steps.
void readLayer(const Json& j, SpriteLayer& layer, Problems& p, bool nested) {
    std::set<std::string> keys{"svg", "emoji"};
    if (nested) keys.insert({"offset", "scale"});
    bool svg = j.contains("svg"), emoji = j.contains("emoji");
    // Equal means both are there or neither is; each is an error.
    if (svg == emoji) {
        p.add(nested ? "a layer needs exactly one of \"svg\" and \"emoji\""
                     : "needs exactly one of \"svg\", \"emoji\" and \"layers\"");
        return;
    }
    if (svg) {
        const Json& v = j["svg"];
        if (!v.is_string() || !safeRelativePath(v.get<std::string>()))
            p.add("svg: expected a file path inside assets/, found " + v.dump());
        else
            layer.svg = v.get<std::string>();
    } else {
        const Json& v = j["emoji"];
        std::string why;
        if (!v.is_string())
            p.add("emoji: expected code points in hex, found " + v.dump());
        else if (!decodeCodePoints(v.get<std::string>(), layer.codePoints, why))
            p.add("emoji " + quoted(v.get<std::string>()) + ": " + why);
        else
            layer.emoji = v.get<std::string>();
    }
    if (!nested) return;
    if (j.contains("offset") && !readPair(j["offset"], layer.offset, false))
        p.add("offset: expected [x, y] in world units, found " + j["offset"].dump());
    if (j.contains("scale")) {
        if (!positiveNumber(j["scale"]))
            p.add("scale: expected a positive number, found " + j["scale"].dump());
        else
            layer.scale = j["scale"].get<float>();
    }
    for (auto& [key, _] : j.items())
        if (!keys.count(key)) p.add("unknown key " + quoted(key));
}

// Goes on after most problems, so that one run shows as many as it can. The result is fit for use
// only when `p` has stayed empty, which readSpriteEntries checks.
SpriteDef readSprite(const std::string& name, const Json& j, Problems& p) {
    SpriteDef def;
    def.name = name;
    if (!j.is_object()) {
        p.add("expected an object, found " + j.dump());
        return def;
    }
    unknownKeys(j, {"svg", "emoji", "layers", "size", "pivot", "inside"}, p);
    if (!j.contains("size"))
        p.add("size is missing (width and height in world units)");
    else if (!readPair(j["size"], def.size, true))
        p.add("size: expected [width, height] with positive numbers, found " + j["size"].dump());
    if (j.contains("pivot") && !readPair(j["pivot"], def.pivot, false))
        p.add("pivot: expected [x, y], found " + j["pivot"].dump());
    if (j.contains("inside")) {
        const Json& in = j["inside"];
        bool ok = in.is_array() && in.size() == 4;
        std::array<float, 4> shares{};
        for (std::size_t i = 0; ok && i < 4; ++i) {
            // Each share stays below 0.5, so left and right, or top and bottom, never meet: 0.4
            // and 0.4 leave 0.2 of the width between them. The comparison is made on the float
            // that gets stored.
            ok = finiteNumber(in[i]) && in[i].get<float>() >= 0 && in[i].get<float>() < 0.5f;
            if (ok) shares[i] = in[i].get<float>();
        }
        if (ok)
            def.inside = shares;
        else
            p.add("inside: expected [left, top, right, bottom], each a share from 0 to below 0.5, found " + in.dump());
    }
    if (j.contains("layers")) {
        if (j.contains("svg") || j.contains("emoji")) {
            p.add("needs exactly one of \"svg\", \"emoji\" and \"layers\"");
            return def;
        }
        const Json& layers = j["layers"];
        if (!layers.is_array() || layers.empty()) {
            p.add("layers: expected a list of layers, found " + layers.dump());
            return def;
        }
        for (std::size_t i = 0; i < layers.size(); ++i) {
            // Each layer collects under a longer prefix, ending in "layer 0: " for the first one,
            // and its lines then join the sprite's own.
            Problems lp{p.prefix + "layer " + std::to_string(i) + ": ", {}};
            SpriteLayer layer;
            if (!layers[i].is_object())
                lp.add("expected an object, found " + layers[i].dump());
            else
                readLayer(layers[i], layer, lp, true);
            p.lines.insert(p.lines.end(), lp.lines.begin(), lp.lines.end());
            def.layers.push_back(std::move(layer));
        }
    } else {
        // The short form becomes a list of one layer, so readers of a SpriteDef need to handle
        // only `layers`.
        SpriteLayer layer;
        readLayer(j, layer, p, false);
        def.layers.push_back(std::move(layer));
    }
    return def;
}

bool soundExtension(const std::string& file) {
    std::string ext = fs::path(file).extension().string();
    // Lower-cased so that "POP.WAV" is accepted too. std::tolower is undefined for negative
    // values, hence the cast to unsigned char first.
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".wav" || ext == ".ogg";
}

// Unlike a broken sprite, a font with problems is not dropped: good fields are stored, bad ones
// keep their defaults and the messages go to `errors`. With `bitmap` the size must be given;
// otherwise a missing size leaves the default.
void readFont(const Json& j, const std::string& key, FontDef& out, bool bitmap, const std::string& label,
              std::vector<std::string>& errors) {
    Problems p{label + ": " + key + ": ", {}};
    if (!j.contains(key)) {
        errors.push_back(label + ": the " + key + " font is missing");
        return;
    }
    const Json& f = j[key];
    if (!f.is_object()) {
        errors.push_back(p.prefix + "expected an object, found " + f.dump());
        return;
    }
    unknownKeys(f, {"file", "pattern", "size"}, p);
    if (!f.contains("file") || !f["file"].is_string() || f["file"].get<std::string>().empty())
        p.add("file: expected the path of a font file");
    else
        out.file = f["file"].get<std::string>();
    if (f.contains("pattern")) {
        if (!f["pattern"].is_string())
            p.add("pattern: expected a fontconfig pattern, found " + f["pattern"].dump());
        else
            out.pattern = f["pattern"].get<std::string>();
    }
    if (f.contains("size")) {
        if (!f["size"].is_number_integer() || f["size"].get<int>() <= 0)
            p.add("size: expected a positive whole number of pixels, found " + f["size"].dump());
        else
            out.size = f["size"].get<int>();
    } else if (bitmap) {
        p.add("size: a bitmap font needs its fixed size");
    }
    errors.insert(errors.end(), p.lines.begin(), p.lines.end());
}

std::string readFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    // Tells only whether the file opened. An empty file gives ok and an empty text, which
    // parseDocument then reports as invalid JSON.
    ok = static_cast<bool>(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// Splits at the hyphens and reads each part as hex: "1f468-200d-1f469" gives U+1F468, U+200D and
// U+1F469. An empty text, a doubled hyphen or one at either end makes an empty part and is
// refused. On false, `out` may hold the parts read before the bad one.
bool decodeCodePoints(const std::string& hex, std::vector<char32_t>& out, std::string& why) {
    out.clear();
    std::size_t start = 0;
    while (true) {
        std::size_t end = hex.find('-', start);
        std::string part = hex.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // With one to six hex digits and nothing else, std::stoul below can neither throw nor
        // overflow.
        if (part.empty() || part.size() > 6 || part.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            why = "expected code points in hex joined by \"-\"";
            return false;
        }
        unsigned long cp = std::stoul(part, nullptr, 16);
        // Refuses what lies beyond the last Unicode code point, the surrogates, which UTF-8 must
        // not encode, and zero, which would end a C string.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0) {
            why = "U+" + part + " is not a character";
            return false;
        }
        out.push_back(static_cast<char32_t>(cp));
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

// Encodes each code point in one to four bytes, six bits in each byte after the first: U+1F600
// becomes F0 9F 98 80. Nothing is checked here, so the values should have passed the tests in
// decodeCodePoints.
std::string utf8(const std::vector<char32_t>& cps) {
    std::string out;
    for (char32_t cp : cps) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

AssetManifest::AssetManifest(AssetDirs dirs) : dirs_(std::move(dirs)) {
    struct File {
        const char* name;
        void (AssetManifest::*read)(const std::string&, const std::string&);
    };
    // Sprites come first, and the sprite folder right after sprites.json, because readSprites
    // empties the tables that the folder's files add to. The folder is read even when sprites.json
    // cannot be.
    for (File f : {File{"sprites.json", &AssetManifest::readSprites}, File{"sounds.json", &AssetManifest::readSounds},
                   File{"fonts.json", &AssetManifest::readFonts}}) {
        std::string label = std::string("assets/") + f.name;
        bool ok = false;
        std::string text = readFile(dirs_.source + "/" + label, ok);
        if (!ok)
            error(label + ": cannot read " + dirs_.source + "/" + label);
        else
            (this->*f.read)(text, label);
        if (f.read == &AssetManifest::readSprites) readSpriteFolder();
    }
}

void AssetManifest::readSpriteFolder() {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With the error code given, a missing folder yields no entries instead of an exception;
    // having no such folder is no error.
    for (auto& e : std::filesystem::directory_iterator(dirs_.source + "/assets/sprites", ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified. Sorting makes the same file win a name used twice on every
    // machine.
    std::sort(files.begin(), files.end());
    for (auto& path : files) {
        std::string label = "assets/sprites/" + path.filename().string();
        bool ok = false;
        std::string text = readFile(path.string(), ok);
        if (!ok)
            error(label + ": cannot read " + path.string());
        else
            addSprites(text, label);
    }
}

// Starts the sprite tables afresh, before parsing, so an unreadable document leaves them empty.
// pixelsPerUnit_ is not reset: it keeps its value when the key is missing or bad.
void AssetManifest::readSprites(const std::string& text, const std::string& label) {
    spritesLabel_ = label;
    sprites_.clear();
    brokenSprites_.clear();
    Json doc;
    if (!parseDocument(text, label, doc, errors_)) return;
    Problems top{label + ": ", {}};
    unknownKeys(doc, {"pixelsPerUnit", "sprites"}, top);
    if (doc.contains("pixelsPerUnit")) {
        if (!positiveNumber(doc["pixelsPerUnit"]))
            top.add("pixelsPerUnit: expected a positive number, found " + doc["pixelsPerUnit"].dump());
        else
            pixelsPerUnit_ = doc["pixelsPerUnit"].get<float>();
    }
    errors_.insert(errors_.end(), top.lines.begin(), top.lines.end());
    if (!doc.contains("sprites") || !doc["sprites"].is_object()) {
        error(label + ": expected \"sprites\": { NAME: { ... } }");
        return;
    }
    readSpriteEntries(doc["sprites"], label);
}

void AssetManifest::readSpriteEntries(const Json& sprites, const std::string& label) {
    for (auto& [name, entry] : sprites.items()) {
        Problems p{label + ": sprite " + quoted(name) + ": ", {}};
        // The first file to name a sprite keeps the name, even if its entry was broken; a good
        // entry in a later file does not replace it.
        if (sprites_.count(name) || brokenSprites_.count(name)) {
            error(p.prefix + "already named in another sprite file");
            continue;
        }
        SpriteDef def = readSprite(name, entry, p);
        if (p.any()) {
            // whyNoSprite shows this first problem; the full list goes to errors_.
            brokenSprites_[name] = p.lines.front();
            errors_.insert(errors_.end(), p.lines.begin(), p.lines.end());
        } else {
            def.file = label;
            sprites_[name] = std::move(def);
        }
    }
}

// Adds to the tables without clearing them. Only "sprites" is known here, so a pixelsPerUnit in
// such a file is reported as an unknown key: the scale is set in one place.
void AssetManifest::addSprites(const std::string& text, const std::string& label) {
    Json doc;
    if (!parseDocument(text, label, doc, errors_)) return;
    Problems top{label + ": ", {}};
    unknownKeys(doc, {"sprites"}, top);
    errors_.insert(errors_.end(), top.lines.begin(), top.lines.end());
    if (!doc.contains("sprites") || !doc["sprites"].is_object()) {
        error(label + ": expected \"sprites\": { NAME: { ... } }");
        return;
    }
    readSpriteEntries(doc["sprites"], label);
}

// Like readSprites, empties its tables first and sorts each entry into the good or the broken
// ones.
void AssetManifest::readSounds(const std::string& text, const std::string& label) {
    soundsLabel_ = label;
    sounds_.clear();
    brokenSounds_.clear();
    Json doc;
    if (!parseDocument(text, label, doc, errors_)) return;
    Problems top{label + ": ", {}};
    unknownKeys(doc, {"sounds"}, top);
    errors_.insert(errors_.end(), top.lines.begin(), top.lines.end());
    if (!doc.contains("sounds") || !doc["sounds"].is_object()) {
        error(label + ": expected \"sounds\": { NAME: { \"file\": ... } }");
        return;
    }
    for (auto& [name, entry] : doc["sounds"].items()) {
        Problems p{label + ": sound " + quoted(name) + ": ", {}};
        SoundDef def{name, ""};
        if (!entry.is_object()) {
            p.add("expected an object, found " + entry.dump());
        } else {
            unknownKeys(entry, {"file"}, p);
            const Json* file = entry.contains("file") ? &entry["file"] : nullptr;
            // The checks run from the type to the extension and stop at the first that fails,
            // since each later one needs a string that passed the earlier ones.
            if (!file)
                p.add("file is missing");
            else if (!file->is_string() || !safeRelativePath(file->get<std::string>()))
                p.add("file: expected a file name inside the sounds folder, found " + file->dump());
            else if (!soundExtension(file->get<std::string>()))
                p.add("file " + file->dump() + ": only .wav and .ogg files are played");
            else
                def.file = file->get<std::string>();
        }
        if (p.any()) {
            brokenSounds_[name] = p.lines.front();
            errors_.insert(errors_.end(), p.lines.begin(), p.lines.end());
        } else {
            sounds_[name] = std::move(def);
        }
    }
}

// The "ui" and "emoji" fonts must be there; the language fonts are read only when named. A further
// language needs its key in the known list as well as its code in the loop, or it is reported as
// unknown.
void AssetManifest::readFonts(const std::string& text, const std::string& label) {
    fonts_ = {};
    Json doc;
    if (!parseDocument(text, label, doc, errors_)) return;
    Problems top{label + ": ", {}};
    unknownKeys(doc, {"ui", "ui.hi", "ui.ur", "emoji"}, top);
    errors_.insert(errors_.end(), top.lines.begin(), top.lines.end());
    readFont(doc, "ui", fonts_.ui, false, label, errors_);
    // The scripts Latin fonts lack: "ui.CODE" for a language's catalogue po/CODE.po.
    for (const char* code : {"hi", "ur"})
        if (doc.contains(std::string("ui.") + code)) readFont(doc, std::string("ui.") + code, fonts_.uiByLanguage[code], false, label, errors_);
    readFont(doc, "emoji", fonts_.emoji, true, label, errors_);
}

const SpriteDef* AssetManifest::sprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

const SoundDef* AssetManifest::sound(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : &it->second;
}

// Meant for a name that sprite() did not find. A name in no table is blamed on the main sprite
// file, though files in the sprite folder were searched too.
std::string AssetManifest::whyNoSprite(const std::string& name) const {
    auto it = brokenSprites_.find(name);
    return it != brokenSprites_.end() ? it->second : "no sprite " + quoted(name) + " in " + spritesLabel_;
}

std::string AssetManifest::whyNoSound(const std::string& name) const {
    auto it = brokenSounds_.find(name);
    return it != brokenSounds_.end() ? it->second : "no sound " + quoted(name) + " in " + soundsLabel_;
}

// Looks at the disk on each call, so an empty result means an emoji layer or a file that is not
// there now.
std::string AssetManifest::svgPath(const SpriteLayer& layer) const {
    if (!layer.isSvg()) return "";
    std::string p = dirs_.source + "/assets/" + layer.svg;
    std::error_code ec;
    return fs::is_regular_file(p, ec) ? p : "";
}

std::string AssetManifest::soundPath(const SoundDef& sound) const {
    std::error_code ec;
    // The generated folder comes first, so a generated sound hides one with the same file name in
    // the source folder.
    for (const std::string& dir : {dirs_.generated + "/sounds", dirs_.source + "/assets/sounds"}) {
        // An empty generated folder would otherwise turn into "/sounds" at the root of the disk.
        if (dir == "/sounds") continue;  // no generated folder
        std::string p = dir + "/" + sound.file;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return "";
}

// The lock is held while loading, so two threads asking for the same folder get one manifest and
// its errors are logged once. Entries are never removed, so the reference stays good until the
// program ends. The key is the path as written: "game" and "game/" are loaded separately.
const AssetManifest& AssetManifest::of(const std::string& sourceDir) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<AssetManifest>> loaded;
    std::lock_guard lock(mutex);
    auto& slot = loaded[sourceDir];
    if (!slot) {
        slot = std::make_unique<AssetManifest>(AssetDirs::forSource(sourceDir));
        for (auto& e : slot->errors()) Log::error(e);
    }
    return *slot;
}

const AssetManifest& AssetManifest::ofThisBuild() { return of(AssetDirs::ofThisBuild().source); }

}  // namespace khana
