// Draws every sprite of assets/sprites.json (and of the dishes' assets/sprites/*.json) onto one labelled PNG sheet, rasterised the way the
// game does it (SVG through SDL2_image, emoji through SDL2_ttf), so the art can be looked at
// without starting the game.
//   art_sheet ASSETS_DIR OUT.png [--scale S] [NAME_PREFIX...]   (S defaults to 0.5)
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// Turns code points written in hex and joined by '-' into UTF-8, so "1f373" becomes one emoji and
// "41-42" becomes "AB". An empty string gives an empty result; a piece that is not hex makes
// std::stoul throw.
std::string utf8FromHex(const std::string& hex) {
    std::string out;
    size_t start = 0;
    while (start < hex.size()) {
        size_t end = hex.find('-', start);
        if (end == std::string::npos) end = hex.size();
        unsigned long cp = std::stoul(hex.substr(start, end - start), nullptr, 16);
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            // Three bytes carry 4 + 6 + 6 bits: the joiner 200d becomes E2 80 8D.
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            // Four bytes carry 3 + 6 + 6 + 6 bits: 1f373 becomes F0 9F 8D B3.
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
        // Steps over the dash. After the last piece end is hex.size(), so start passes the size
        // and the loop ends.
        start = end + 1;
    }
    return out;
}

// main opens both fonts and stops if either is null, so the drawing code uses them without a
// check.
struct Fonts {
    TTF_Font* emoji = nullptr;
    TTF_Font* label = nullptr;
};

// One layer drawn centred in a box of w x h pixels at the given scale and pixel offset.
bool drawLayer(SDL_Surface* dst, SDL_Rect box, const Json& layer, const std::string& assets,
               const Fonts& fonts, float ppu, const std::string& name) {
    float scale = layer.value("scale", 1.0f);
    float ox = 0, oy = 0;
    // Offsets are in units, and the caller's ppu already includes the sheet's scale: at 128 pixels
    // per unit and scale 0.5, an offset of 0.25 moves the layer 16 pixels.
    if (layer.contains("offset")) {
        ox = layer["offset"][0].get<float>() * ppu;
        oy = layer["offset"][1].get<float>() * ppu;
    }
    int w = int(std::lround(box.w * scale)), h = int(std::lround(box.h * scale));
    SDL_Surface* src = nullptr;
    if (layer.contains("svg")) {
        std::string path = assets + "/" + layer["svg"].get<std::string>();
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        // The loader leaves the stream open, so it is closed here whether or not the drawing
        // worked. A file that cannot be opened leaves src null.
        if (rw) src = IMG_LoadSizedSVG_RW(rw, w, h);
        if (rw) SDL_RWclose(rw);
    } else if (layer.contains("emoji")) {
        std::string text = utf8FromHex(layer["emoji"].get<std::string>());
        src = TTF_RenderUTF8_Blended(fonts.emoji, text.c_str(), SDL_Color{255, 255, 255, 255});
        // Emoji keep their square shape inside the layer's box.
        int side = std::min(w, h);
        w = h = side;
    }
    // A missing file, a failed render and a layer with neither "svg" nor "emoji" all arrive here
    // with src still null.
    if (!src) {
        std::fprintf(stderr, "%s: cannot draw layer: %s\n", name.c_str(), SDL_GetError());
        return false;
    }
    // The y offset is subtracted because it points up while surface rows count down. A layer
    // larger than its box overhangs evenly: at scale 1.2 a box 100 wide gives w = 120 and a left
    // shift of 10.
    SDL_Rect at{box.x + (box.w - w) / 2 + int(ox), box.y + (box.h - h) / 2 - int(oy), w, h};
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_BlitScaled(src, nullptr, dst, &at);
    SDL_FreeSurface(src);
    return true;
}

}  // namespace

// Returns 2 for wrong usage, 1 when the input, the fonts, the output or any layer fails, and 0
// when everything was drawn.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: art_sheet ASSETS_DIR OUT.png [--scale S] [NAME_PREFIX...]\n");
        return 2;
    }
    std::string assets = argv[1];
    float shrink = 0.5f;
    std::vector<std::string> prefixes;
    for (int a = 3; a < argc; ++a) {
        if (std::string(argv[a]) == "--scale" && a + 1 < argc) shrink = std::stof(argv[++a]);
        else prefixes.push_back(argv[a]);
    }
    std::ifstream in(assets + "/sprites.json");
    // With exceptions switched off, a bad parse gives a discarded value. A missing file reads as
    // empty input and ends the same way.
    Json manifest = Json::parse(in, nullptr, false);
    if (manifest.is_discarded()) {
        std::fprintf(stderr, "sprites.json does not parse\n");
        return 1;
    }
    std::vector<std::filesystem::path> dishFiles;
    std::error_code ec;
    // With the error code passed, a missing folder gives an empty range instead of an exception,
    // and the manifest is drawn alone.
    for (const auto& e : std::filesystem::directory_iterator(assets + "/sprites", ec))
        if (e.path().extension() == ".json") dishFiles.push_back(e.path());
    // Directory order is unspecified. Sorting fixes which file wins when two define the same
    // sprite: the later path overwrites the earlier one, and any of them overwrites sprites.json.
    std::sort(dishFiles.begin(), dishFiles.end());
    for (const auto& f : dishFiles) {
        std::ifstream dishIn(f);
        Json dish = Json::parse(dishIn, nullptr, false);
        if (dish.is_discarded()) {
            std::fprintf(stderr, "%s does not parse\n", f.c_str());
            return 1;
        }
        for (auto& [name, s] : dish["sprites"].items()) manifest["sprites"][name] = s;
    }
    // No SDL subsystem is needed, as all drawing goes to surfaces in memory; the tool therefore
    // runs without a display.
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    Fonts fonts;
    fonts.emoji = TTF_OpenFont("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 109);
    fonts.label = TTF_OpenFont("/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf", 18);
    if (!fonts.emoji || !fonts.label) {
        std::fprintf(stderr, "fonts: %s\n", TTF_GetError());
        return 1;
    }
    float ppu = manifest.value("pixelsPerUnit", 128.0f);
    std::vector<std::pair<std::string, Json>> sprites;
    // Json objects iterate in key order, so the sheet is sorted by sprite name. rfind with
    // position 0 tests for a leading match only, and without prefixes every sprite is kept.
    for (auto& [name, s] : manifest["sprites"].items()) {
        bool keep = prefixes.empty();
        for (auto& p : prefixes) keep = keep || name.rfind(p, 0) == 0;
        if (keep) sprites.emplace_back(name, s);
    }
    const int sheetW = 1800, pad = 12, labelH = 24;
    // Shelf packing: rows as tall as their tallest sprite.
    struct Place { SDL_Rect box; };
    // The layout is worked out before anything is drawn because the surface needs its final
    // height. places[i] belongs to sprites[i], so both lists must keep the same order.
    std::vector<Place> places;
    int x = pad, y = pad, rowH = 0;
    for (auto& [name, s] : sprites) {
        int w = int(s["size"][0].get<float>() * ppu * shrink);
        int h = int(s["size"][1].get<float>() * ppu * shrink);
        // Narrow sprites still get a cell of 120 pixels, which leaves room for the label, and are
        // centred in it. Thirteen such cells fit in a row of 1800.
        int cellW = std::max(w, 120);
        if (x + cellW + pad > sheetW) {
            x = pad;
            y += rowH + labelH + pad;
            rowH = 0;
        }
        places.push_back({SDL_Rect{x + (cellW - w) / 2, y, w, h}});
        x += cellW + pad;
        rowH = std::max(rowH, h);
    }
    // The last row never reaches the wrap above, so its height and label are added here. With no
    // sprites the sheet is still 48 pixels high.
    int sheetH = y + rowH + labelH + pad;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, sheetW, sheetH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 200, 200, 210, 255));
    int failures = 0;
    for (size_t i = 0; i < sprites.size(); ++i) {
        auto& [name, s] = sprites[i];
        SDL_Rect box = places[i].box;
        // A checker behind each sprite shows its transparent parts and its box.
        for (int cy = 0; cy < box.h; cy += 8)
            for (int cx = 0; cx < box.w; cx += 8) {
                // The squares at the right and bottom edges are trimmed to the box: a width of 20
                // gives squares of 8, 8 and 4.
                SDL_Rect c{box.x + cx, box.y + cy, std::min(8, box.w - cx), std::min(8, box.h - cy)};
                int v = ((cx / 8 + cy / 8) % 2) ? 235 : 250;
                SDL_FillRect(sheet, &c, SDL_MapRGBA(sheet->format, v, v, v, 255));
            }
        // Layers are drawn in list order, later ones on top. A sprite without "layers" is itself
        // read as a single layer with the same keys.
        if (s.contains("layers")) {
            for (auto& layer : s["layers"])
                failures += !drawLayer(sheet, box, layer, assets, fonts, ppu * shrink, name);
        } else {
            failures += !drawLayer(sheet, box, s, assets, fonts, ppu * shrink, name);
        }
        SDL_Surface* label = TTF_RenderUTF8_Blended(fonts.label, name.c_str(), SDL_Color{20, 20, 40, 255});
        // A name that cannot be rendered is left off and does not count as a failure.
        if (label) {
            SDL_Rect at{box.x + box.w / 2 - label->w / 2, box.y + box.h + 2, label->w, label->h};
            SDL_BlitSurface(label, nullptr, sheet, &at);
            SDL_FreeSurface(label);
        }
    }
    if (IMG_SavePNG(sheet, argv[2]) != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[2], IMG_GetError());
        return 1;
    }
    std::printf("%zu sprites, %d failed layers\n", sprites.size(), failures);
    // The sheet is written even when layers failed, so the good ones can be seen; only the exit
    // code tells.
    return failures ? 1 : 0;
}
