// Pictures that cannot be made show as magenta boxes with one message naming them and who asked.
#include <SDL_image.h>

#include "platform/present/asset_check.hpp"
#include "platform/present/sprite_raster.hpp"
#include "platform/present/window.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"
#include "present_fixture.hpp"

using namespace khana;
using namespace khana::test;

namespace {

struct StandInTest : PaintFixture {
    void SetUp() override {
        // Most entries fail in a way of their own. No file is written for "lost", "half_lost" has
        // one good layer beside a missing one, and "bad" has no size. "huge" is a good drawing
        // padded with 1,100,000 spaces, past 1 MB whether that is counted as 1,000,000 or
        // 1,048,576 bytes.
        setUpAssets(R"({ "pixelsPerUnit": 32, "sprites": {
                "good": { "svg": "svg/good.svg", "size": [1, 1] },
                "broken": { "svg": "svg/broken.svg", "size": [2, 1] },
                "empty": { "svg": "svg/empty.svg", "size": [1, 1] },
                "lost": { "svg": "svg/lost.svg", "size": [1, 1] },
                "onion": { "emoji": "1f9c5", "size": [1, 1] },
                "private": { "emoji": "e000", "size": [1, 1] },
                "half_lost": { "size": [1, 1], "layers": [ { "svg": "svg/good.svg" }, { "svg": "svg/lost.svg" } ] },
                "huge": { "svg": "svg/huge.svg", "size": [1, 1] },
                "sizeless": { "svg": "svg/sizeless.svg", "size": [1, 1] },
                "giant": { "svg": "svg/good.svg", "size": [200, 1] },
                "bad": { "svg": "svg/good.svg" } } })",
                    {{"good.svg", squareSvg("#00ff00")},
                     {"broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" <<< not xml"},
                     {"empty.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"></svg>"},
                     {"huge.svg", squareSvg("#00ff00") + "<!--" + std::string(1100000, ' ') + "-->"},
                     {"sizeless.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"9\" height=\"9\"/></svg>"}});
    }
};

TEST_F(StandInTest, EverySpriteThatCannotBeMadeIsMagentaWithItsReason) {
    struct Case {
        const char* sprite;
        const char* reason;
    } cases[] = {
        {"broken", "broken.svg"},
        {"empty", "draws nothing"},
        {"lost", "the SVG file assets/svg/lost.svg is missing"},
        {"private", "the emoji font has no glyph for U+E000"},
        {"half_lost", "lost.svg is missing"},
        {"huge", "huge.svg: larger than 1 MB"},
        {"sizeless", "sizeless.svg gives no size"},
        {"bad", "size is missing"},
        {"nowhere", "no sprite \"nowhere\" in sprites.json"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        // A new capture for each case, so the count of one below covers this sprite alone.
        LogCapture log;
        SpriteRenderer& r = sprite(std::string("holder-") + c.sprite, c.sprite, {0, 0});
        paint();
        paint();  // once per sprite and asker, not once per frame
        // The point is about 3 pixels right of the view's middle and 10 above it, inside even the
        // boxes one unit wide.
        EXPECT_PRED2(near, at({0.1f, 0.3f}), kMagenta) << at({0.1f, 0.3f});  // off the box's frame and cross
        // An ASSERT, because the lines after it index errors[0].
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_TRUE(log.saw(std::string("sprite \"") + c.sprite + "\"", c.reason)) << log.errors[0];
        EXPECT_TRUE(log.saw(std::string("holder-") + c.sprite + " (SpriteRenderer)")) << log.errors[0];
        // The cases share the same spot, so this sprite has to be gone before the next one is
        // painted there.
        world.destroy(r.object());
        world.frame(1.0 / 60);
    }
}

TEST_F(StandInTest, GoodSpritesAndEmojiDraw) {
    LogCapture log;
    sprite("g", "good", {-2, 0});
    sprite("o", "onion", {2, 0});
    paint();
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    // The brackets round Rgb{...} are needed: the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_PRED2(near, at({-2, 0}), (Rgb{0, 255, 0}));
    Rgb onion = at({2, 0});
    // An emoji's exact colour depends on the font, so the test only rules out the bare backdrop
    // and the magenta box.
    EXPECT_FALSE(near(onion, kBackdrop) || near(onion, kMagenta)) << onion;
}

TEST_F(StandInTest, EachAskerIsToldOnceAndUiImagesGetTheBoxToo) {
    LogCapture log;
    sprite("a", "nowhere", {-2, 0});
    sprite("b", "nowhere", {2, 0});
    Object& canvas = world.createObject("Canvas");
    canvas.addComponent<Canvas>();
    Object& icon = world.createObject("Icon", &canvas);
    icon.addComponent<RectTransform>().size = {200, 200};
    icon.addComponent<UIImage>().sprite.name = "nowhere";
    paint();
    paint();
    // Three askers want the same missing sprite and two frames are painted: one message an asker
    // gives 3, where one a frame would give 6 and one a sprite name 1.
    EXPECT_EQ(log.errors.size(), 3u);
    EXPECT_TRUE(log.saw("Canvas/Icon (UIImage)"));
    EXPECT_PRED2(near, pixel({172, 87}), kMagenta) << pixel({172, 87});  // off the box's frame and cross
}

TEST_F(StandInTest, TheAssetCheckListsEveryProblemAndNamesFromScenes) {
    SceneReport scenes;
    scenes.assets["scenes/07-fry.json"].sprites = {"good", "ghost"};
    scenes.assets["scenes/07-fry.json"].sounds = {"sizzle"};
    auto problems = assetProblems(manifest, scenes);
    // Both texts must be in the same problem; an empty second text matches any.
    auto has = [&](const std::string& a, const std::string& b) {
        for (auto& p : problems)
            if (p.find(a) != std::string::npos && p.find(b) != std::string::npos) return true;
        return false;
    };
    // No scene uses these six, so they are found by going through the manifest itself. "ghost" and
    // "sizzle" are the reverse, named by a scene but not in the manifest.
    for (const char* s : {"broken", "empty", "lost", "private", "half_lost", "bad"})
        EXPECT_TRUE(has(std::string("sprite \"") + s + "\"", "")) << s;
    EXPECT_FALSE(has("sprite \"good\"", ""));
    EXPECT_FALSE(has("sprite \"onion\"", ""));
    EXPECT_TRUE(has("scenes/07-fry.json uses sprite \"ghost\"", "no sprite \"ghost\""));
    EXPECT_TRUE(has("scenes/07-fry.json uses sound \"sizzle\"", "no sound \"sizzle\""));
    EXPECT_FALSE(has("uses sprite \"good\"", ""));
}

TEST(CheckAssets, ExitsNonZeroWhenAnythingCannotBeMade) {
    TempDir dir;
    const std::string fonts = R"({ "ui": { "file": "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf" },
                                   "emoji": { "file": "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", "size": 109 } })";
    writeFile(dir.path() + "/assets/fonts.json", fonts);
    writeFile(dir.path() + "/assets/svg/a.svg", squareSvg("#ff0000"));
    writeFile(dir.path() + "/assets/sprites.json", R"({ "sprites": { "a": { "svg": "svg/a.svg", "size": [1, 1] } } })");
    writeFile(dir.path() + "/assets/sounds.json", R"({ "sounds": {} })");
    // Both runs of checkAssets print into this one capture, which lasts until GetCapturedStdout
    // ends it.
    testing::internal::CaptureStdout();
    EXPECT_EQ(checkAssets(dir.path()), 0);
    // Replaces the empty list of sounds and changes nothing else, so the step from 0 to 1 can only
    // come from "pop", whose file was not written.
    writeFile(dir.path() + "/assets/sounds.json", R"({ "sounds": { "pop": { "file": "pop.wav" } } })");
    EXPECT_EQ(checkAssets(dir.path()), 1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("sound \"pop\": its file pop.wav is neither in"), std::string::npos) << out;
}

TEST(FontLibraryTest, AMissingFontIsFoundByItsPatternOrReportedOnce) {
    ASSERT_TRUE(startSdlLibraries());
    LogCapture log;
    FontSet set;
    set.ui = {"/no/such/font.otf", "Comic Neue:bold", 0};
    // With no file and an empty pattern there is nothing to fall back on, unlike the ui font
    // above, whose pattern names an installed family.
    set.emoji = {"/no/such/emoji.ttf", "", 109};
    FontLibrary fonts(set);
    EXPECT_NE(fonts.ui(24), nullptr);  // fontconfig knows where Comic Neue is
    EXPECT_EQ(fonts.emoji(), nullptr);
    // Asked a second time on purpose: the failure must be remembered, so that one problem and one
    // logged line remain.
    EXPECT_EQ(fonts.emoji(), nullptr);
    ASSERT_EQ(fonts.problems().size(), 1u);
    EXPECT_NE(fonts.problems()[0].find("/no/such/emoji.ttf"), std::string::npos);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(FontLibraryTest, FontconfigGetsThePatternAsOneArgument) {
    EXPECT_EQ(fontconfigMatch(""), "");
    // A pattern that looks like a shell command or an option stays a pattern.
    fontconfigMatch("; touch /tmp/khana-should-not-exist");
    // Had a shell run the pattern, the part after the semicolon would have created this file.
    EXPECT_FALSE(std::filesystem::exists("/tmp/khana-should-not-exist"));
    fontconfigMatch("--version");
    // The family name is asked for with a space, but the answer is matched against the font's file
    // name, which has none.
    EXPECT_NE(fontconfigMatch("Comic Neue:bold").find("ComicNeue"), std::string::npos);
}

TEST_F(StandInTest, APictureBiggerThanTheLargestTextureIsRefusedNotDrawn) {
    // 200 x 1 units at 32 pixels a unit is 6400 x 32 pixels. At that scale a side may be at most
    // 4096 / 32 = 128 units long. The rasteriser is called directly because the test needs its
    // problem text, not a painted box.
    SpriteRaster r = rasterizeSprite(*manifest.sprite("giant"), manifest, *fonts, 32);
    EXPECT_EQ(r.surface, nullptr);
    EXPECT_NE(r.problem.find("would be drawn 6400 x 32 pixels, more than 4096 a side"), std::string::npos) << r.problem;
}

}  // namespace
