// The sprite manifest: every entry is well formed, names files that exist and glyphs the emoji
// font has, and every SVG we ship is used and drawn at its own proportions.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include "tests/assets/asset_paths.hpp"

namespace khana::test {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// The font comes from the system, so the suite's setup fails on a machine without it at this path.
constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

class SpriteManifest : public ::testing::Test {
protected:
    // Merges the shared manifest and the dish files into one, so each test sees every sprite in a
    // single table, and opens the font for the glyph checks.
    static void SetUpTestSuite() {
        manifest = readJson(assetsDir() + "/sprites.json");
        ASSERT_FALSE(manifest.is_discarded()) << "assets/sprites.json does not parse";
        // A dish's own sprites (assets/sprites/DISH.json) are checked with the rest.
        std::vector<fs::path> dishFiles;
        if (fs::is_directory(assetsDir() + "/sprites"))
            for (const auto& e : fs::directory_iterator(assetsDir() + "/sprites"))
                if (e.path().extension() == ".json") dishFiles.push_back(e.path());
        // Directory order is unspecified. Sorting fixes the order of merging, and so which entry
        // stays when two files define the same name.
        std::sort(dishFiles.begin(), dishFiles.end());
        for (const fs::path& f : dishFiles) {
            const Json dish = readJson(f.string());
            ASSERT_FALSE(dish.is_discarded()) << f << " does not parse";
            // An entry with a name already in the table replaces the earlier one without a
            // complaint.
            for (const auto& [name, s] : dish["sprites"].items()) manifest["sprites"][name] = s;
        }
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        emoji = TTF_OpenFont(kEmojiFont, 109);
        ASSERT_NE(emoji, nullptr) << TTF_GetError();
    }
    static void TearDownTestSuite() {
        // The font has to be closed before TTF_Quit; it is null when the setup stopped early.
        if (emoji) TTF_CloseFont(emoji);
        TTF_Quit();
    }

    // Checks one drawing source: a sprite or one of its layers, drawn into a box of `aspect`.
    static void checkSource(const std::string& who, const Json& source, float aspect) {
        const bool hasSvg = source.contains("svg"), hasEmoji = source.contains("emoji");
        // Comparing the two flags for inequality fails both when neither source is given and when
        // both are. A failed ASSERT leaves only this helper, so the caller goes on to the next
        // layer or sprite.
        ASSERT_NE(hasSvg, hasEmoji) << who << ": needs exactly one of svg or emoji";
        if (hasSvg) {
            const std::string rel = source["svg"].get<std::string>();
            const fs::path file = fs::path(assetsDir()) / rel;
            ASSERT_TRUE(fs::is_regular_file(file)) << who << ": no file " << rel;
            // An SVG drawn into a box of another shape would come out squashed.
            SDL_Surface* img = IMG_Load(file.c_str());
            ASSERT_NE(img, nullptr) << who << ": " << rel << ": " << IMG_GetError();
            const float own = float(img->w) / float(img->h);
            SDL_FreeSurface(img);
            // The quotient is 1 when the shapes agree, and 3 % is allowed for rounding. A 200 x
            // 100 drawing has the ratio 2: a box of ratio 1.95 gives 1.026 and passes, one of 1.9
            // gives 1.053 and fails.
            EXPECT_NEAR(own / aspect, 1.0f, 0.03f) << who << ": " << rel << " is drawn out of proportion";
        } else {
            const std::string hex = source["emoji"].get<std::string>();
            size_t start = 0;
            // Splits code points at the dashes: "1f468-200d-1f373" gives three parts. The <= lets
            // an empty string or a trailing dash produce one empty part, which the next assertion
            // rejects; after a proper last part start is size + 1 and the loop ends.
            while (start <= hex.size()) {
                size_t end = hex.find('-', start);
                if (end == std::string::npos) end = hex.size();
                const std::string part = hex.substr(start, end - start);
                ASSERT_FALSE(part.empty()) << who << ": empty code point in " << hex;
                // Has to come before stoul, which stops at the first character it cannot use and
                // would read "1fzz" as 1f.
                ASSERT_EQ(part.find_first_not_of("0123456789abcdefABCDEF"), std::string::npos)
                    << who << ": " << hex << " is not hex";
                const unsigned long cp = std::stoul(part, nullptr, 16);
                // Joiners and variation selectors have no glyph of their own.
                if (cp != 0x200d && cp != 0xfe0f) {
                    EXPECT_TRUE(TTF_GlyphIsProvided32(emoji, Uint32(cp))) << who << ": no emoji " << part;
                }
                start = end + 1;
            }
        }
        if (source.contains("offset")) {
            // An offset is optional, but when given it must be a pair.
            ASSERT_TRUE(source["offset"].is_array() && source["offset"].size() == 2) << who << ": offset";
        }
        if (source.contains("scale")) {
            EXPECT_GT(source["scale"].get<float>(), 0.0f) << who << ": scale";
        }
    }

    static inline Json manifest;
    static inline TTF_Font* emoji = nullptr;
};

TEST_F(SpriteManifest, EveryEntryIsWellFormedAndItsSourcesExist) {
    // A missing key counts as 0 here and fails like a wrong value.
    ASSERT_GT(manifest.value("pixelsPerUnit", 0), 0);
    const Json& sprites = manifest["sprites"];
    // If "sprites" is missing, the lookup above yields null, which this catches before the loop.
    ASSERT_TRUE(sprites.is_object());
    for (const auto& [name, s] : sprites.items()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(s.contains("size") && s["size"].is_array() && s["size"].size() == 2) << name << ": size";
        const float w = s["size"][0].get<float>(), h = s["size"][1].get<float>();
        // Both sides must be above zero before w / h is taken as the aspect; a zero height would
        // make it meaningless.
        ASSERT_GT(w, 0.0f);
        ASSERT_GT(h, 0.0f);
        // Nothing bigger than the 9.6 x 5.4 view, give or take a background's bleed.
        EXPECT_LE(w, 10.0f);
        EXPECT_LE(h, 6.0f);
        if (s.contains("pivot")) {
            for (int i = 0; i < 2; ++i) {
                // The pivot is a fraction of the sprite's size along each axis, so 0.5 is the
                // middle.
                EXPECT_GE(s["pivot"][i].get<float>(), 0.0f);
                EXPECT_LE(s["pivot"][i].get<float>(), 1.0f);
            }
        }
        if (s.contains("layers")) {
            // A sprite is drawn from its layers or from its own source. With both, the source on
            // the sprite itself would go unchecked here, so the mix is refused.
            ASSERT_FALSE(s.contains("svg") || s.contains("emoji")) << name << ": layers and a source of its own";
            ASSERT_TRUE(s["layers"].is_array() && !s["layers"].empty()) << name << ": empty layers";
            for (size_t i = 0; i < s["layers"].size(); ++i)
                checkSource(name + " layer " + std::to_string(i), s["layers"][i], w / h);
        } else {
            checkSource(name, s, w / h);
        }
    }
}

TEST_F(SpriteManifest, EverySvgFileIsUsed) {
    std::set<std::string> used;
    for (const auto& [name, s] : manifest["sprites"].items()) {
        // A sprite without layers is wrapped in a one-element array, so one loop handles both
        // forms.
        const Json sources = s.contains("layers") ? s["layers"] : Json::array({s});
        for (const Json& source : sources)
            if (source.contains("svg")) used.insert(source["svg"].get<std::string>());
    }
    for (const auto& entry : fs::directory_iterator(assetsDir() + "/svg")) {
        if (entry.path().extension() != ".svg") continue;
        // The manifest names files relative to assets, so the bare file name gets the "svg/"
        // prefix before the lookup. Only the top level of the directory is scanned.
        EXPECT_TRUE(used.count("svg/" + entry.path().filename().string()))
            << entry.path().filename() << " is not named by assets/sprites.json or assets/sprites/";
    }
}

TEST_F(SpriteManifest, TheSharedArtIsThere) {
    // Names other parts of the game rely on; the README lists them all.
    const char* names[] = {"next", "hand_point", "hand_tap", "tick", "panel", "consent_panel",
                           "exit_dialog", "loading_bg", "loading_bar_frame", "loading_bar_fill",
                           "bar_frame", "bar_fill", "pot", "pot_back", "pot_front", "mask_pot",
                           "bowl_blue", "bowl_back", "mask_bowl", "pan", "karahi", "plate", "lid",
                           "spoon", "knife", "bg_kitchen", "bg_menu", "bg_selection", "logo",
                           "dish_biryani", "dish_juice", "dish_samosa", "dish_fries", "dish_dates",
                           "dish_kheer", "particle_dot", "particle_star", "particle_sparkle",
                           "button_play", "button_home", "button_back", "button_privacy",
                           "button_rate", "button_book", "button_share", "button_refresh"};
    // EXPECT goes on after a failure, so one run names every missing sprite.
    for (const char* n : names) EXPECT_TRUE(manifest["sprites"].contains(n)) << n;
}

}  // namespace
}  // namespace khana::test
