/*
 * Checks how the JSON manifests for sprites, sounds and fonts are read, and how long a sound lasts
 * judging by its bytes. The reading tests hand a text and a file name to an AssetManifest, which
 * gathers problems in errors() under that name, and then look entries up. Others write a small
 * project into a temporary directory to test which file wins. The sound tests build WAV and Ogg
 * data with the helpers above them, and the last one joins both halves: names looked up in a
 * manifest become lengths.
 */
#include <gtest/gtest.h>

#include "platform/automation/data_dir.hpp"
#include "platform/core/fault.hpp"
#include "platform/render/asset_manifest.hpp"
#include "platform/render/sound_length.hpp"
#include "present_fixture.hpp"

using namespace khana;
using khana::test::writeFile;

namespace {

// Searches the whole list, because one document can give several errors and their order is not
// what these tests are about. With no errors at all the answer is false.
bool anyErrorHas(const AssetManifest& m, const std::string& text) {
    for (auto& e : m.errors())
        if (e.find(text) != std::string::npos) return true;
    return false;
}

// Covers the three ways to give a picture. An entry with a single "svg" or "emoji" ends up as a
// list of one layer, so code that draws sprites can go through layers in all cases.
TEST(SpriteManifest, ReadsSvgEmojiAndLayeredEntries) {
    AssetManifest m;
    m.readSprites(R"({ "pixelsPerUnit": 100, "sprites": {
        "pot": { "svg": "svg/pot.svg", "size": [2.2, 1.6], "pivot": [0.5, 0] },
        "onion": { "emoji": "1f9c5", "size": [0.8, 0.8] },
        "cook": { "emoji": "1f9d1-200d-1f373", "size": [1, 1] },
        "bowl_onion": { "size": [1.2, 1.0], "layers": [
            { "svg": "svg/bowl.svg" },
            { "emoji": "1f9c5", "offset": [0, 0.15], "scale": 0.55 } ] } } })",
                  "sprites.json");
    // front() runs only when the check fails, and then the list has an entry, so it is never
    // called on an empty one.
    EXPECT_TRUE(m.errors().empty()) << m.errors().front();
    EXPECT_FLOAT_EQ(m.pixelsPerUnit(), 100);
    const SpriteDef* pot = m.sprite("pot");
    ASSERT_NE(pot, nullptr);
    EXPECT_FLOAT_EQ(pot->size.x, 2.2f);
    EXPECT_FLOAT_EQ(pot->pivot.y, 0);
    ASSERT_EQ(pot->layers.size(), 1u);
    EXPECT_EQ(pot->layers[0].svg, "svg/pot.svg");
    const SpriteDef* onion = m.sprite("onion");
    ASSERT_NE(onion, nullptr);
    EXPECT_FLOAT_EQ(onion->pivot.x, 0.5f);  // the centre unless told otherwise
    EXPECT_EQ(onion->layers[0].codePoints, std::vector<char32_t>{0x1f9c5});
    // The hyphens separate code points, and the joiner 200d is kept as one of its own.
    EXPECT_EQ(m.sprite("cook")->layers[0].codePoints, (std::vector<char32_t>{0x1f9d1, 0x200d, 0x1f373}));
    const SpriteDef* bowl = m.sprite("bowl_onion");
    ASSERT_NE(bowl, nullptr);
    // Must stop the test on failure, since the lines below index both layers.
    ASSERT_EQ(bowl->layers.size(), 2u);
    EXPECT_TRUE(bowl->layers[0].isSvg());
    EXPECT_FLOAT_EQ(bowl->layers[1].offset.y, 0.15f);
    EXPECT_FLOAT_EQ(bowl->layers[1].scale, 0.55f);
    EXPECT_EQ(m.sprite("nothing"), nullptr);
    EXPECT_EQ(m.whyNoSprite("nothing"), "no sprite \"nothing\" in sprites.json");
}

// Each bad entry is read beside a good one. The error must carry file, entry and problem, the bad
// name must give no sprite, and the good one must survive.
TEST(SpriteManifest, EveryBadEntryIsOneLineNamingFileEntryAndProblem) {
    // "entry" is the raw JSON value put under the name "bad", and "problem" is the text expected
    // right after the file and entry names. Some values only just fail: 1e300 is positive but too
    // large for a float, d800 is in the surrogate range, and 110000 is one past the last code
    // point, 10ffff.
    struct Case {
        const char* entry;
        const char* problem;
    } cases[] = {
        {R"({ "svg": "svg/a.svg" })", "size is missing"},
        {R"({ "svg": "svg/a.svg", "size": [1, 0] })", "size: expected [width, height] with positive numbers"},
        {R"({ "svg": "svg/a.svg", "size": [1] })", "size: expected [width, height]"},
        {R"({ "svg": "svg/a.svg", "size": [1e300, 1] })", "size: expected [width, height] with positive numbers"},
        {R"({ "svg": "svg/a.svg", "size": [1, 1], "pivot": "middle" })", "pivot: expected [x, y]"},
        {R"({ "size": [1, 1] })", "needs exactly one of \"svg\", \"emoji\" and \"layers\""},
        {R"({ "svg": "svg/a.svg", "emoji": "1f9c5", "size": [1, 1] })", "needs exactly one of"},
        {R"({ "svg": "../secret.svg", "size": [1, 1] })", "svg: expected a file path inside assets/"},
        {R"({ "svg": "/etc/passwd", "size": [1, 1] })", "svg: expected a file path inside assets/"},
        {R"({ "svg": 7, "size": [1, 1] })", "svg: expected a file path"},
        {R"({ "emoji": "onion", "size": [1, 1] })", "emoji \"onion\": expected code points in hex"},
        {R"({ "emoji": "1f9c5--1f9c5", "size": [1, 1] })", "emoji \"1f9c5--1f9c5\": expected code points in hex"},
        {R"({ "emoji": "d800", "size": [1, 1] })", "emoji \"d800\": U+d800 is not a character"},
        {R"({ "emoji": "110000", "size": [1, 1] })", "emoji \"110000\": U+110000 is not a character"},
        {R"({ "svg": "svg/a.svg", "size": [1, 1], "colour": "red" })", "unknown key \"colour\""},
        {R"({ "size": [1, 1], "layers": [] })", "layers: expected a list of layers"},
        {R"({ "size": [1, 1], "layers": [ { "svg": "svg/a.svg", "scale": -1 } ] })", "layer 0: scale: expected a positive number"},
        {R"({ "size": [1, 1], "layers": [ { "svg": "svg/a.svg" }, { "emoji": "1f9c5", "offset": [0] } ] })",
         "layer 1: offset: expected [x, y]"},
        {R"({ "size": [1, 1], "layers": [ { "svg": "svg/a.svg", "spin": 3 } ] })", "layer 0: unknown key \"spin\""},
        {R"("svg/a.svg")", "expected an object"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.entry);
        AssetManifest m;
        // The added "}}" closes the sprites object and the document, so the text stays valid JSON
        // and only the entry itself is at fault.
        m.readSprites(std::string(R"({ "sprites": { "good": { "svg": "svg/g.svg", "size": [1, 1] }, "bad": )") + c.entry + "}}",
                      "assets/sprites.json");
        ASSERT_FALSE(m.errors().empty());
        std::string want = std::string("assets/sprites.json: sprite \"bad\": ") + c.problem;
        EXPECT_TRUE(anyErrorHas(m, want)) << "got: " << m.errors().front();
        EXPECT_EQ(m.sprite("bad"), nullptr);
        EXPECT_NE(m.sprite("good"), nullptr);  // one broken entry leaves the others alone
        // For a name that was rejected the answer is what was wrong with it, not the "no sprite"
        // text given for an unknown name.
        EXPECT_NE(m.whyNoSprite("bad").find(c.problem), std::string::npos);
    }
}

// An exception from readSprites would fail the test. The misspelt "sprite" key shows that a wrong
// top-level key is named and not skipped.
TEST(SpriteManifest, BrokenDocumentsAreReportedNotThrown) {
    struct Case {
        const char* text;
        const char* problem;
    } cases[] = {
        {"{ \"sprites\": ", "sprites.json: not valid JSON"},
        {"[1, 2]", "sprites.json: expected an object at the top"},
        {"{ \"pixelsPerUnit\": 0, \"sprites\": {} }", "pixelsPerUnit: expected a positive number"},
        {"{ \"sprite\": {} }", "unknown key \"sprite\""},
        {"{ \"pixelsPerUnit\": 128 }", "expected \"sprites\""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        AssetManifest m;
        m.readSprites(c.text, "sprites.json");
        // Unlike above, the list may be empty when this check fails, so it is tested before
        // front() is called.
        EXPECT_TRUE(anyErrorHas(m, c.problem)) << (m.errors().empty() ? "no errors" : m.errors().front());
    }
}

// The constructor reads assets/sprites.json and then the files in assets/sprites/. A name already
// taken is refused with an error, while the other sprites of that file still load. The scale
// belongs to the main file: the 64 in dates.json is refused and the value stays 128, though "date"
// from the same file is accepted.
TEST(SpriteManifest, EachDishMayKeepItsSpritesInAFileOfItsOwn) {
    TempDir dir;
    writeFile(dir.path() + "/assets/sprites.json", R"({ "sprites": { "pot": { "svg": "svg/pot.svg", "size": [1, 1] } } })");
    writeFile(dir.path() + "/assets/sprites/kheer.json",
              R"({ "sprites": { "kheer_bowl": { "svg": "svg/kheer_bowl.svg", "size": [2, 1] },
                                "pot": { "emoji": "1f372", "size": [1, 1] } } })");
    writeFile(dir.path() + "/assets/sprites/dates.json", R"({ "sprites": { "date": { "emoji": "1f334", "size": [1, 1] } },
                                                              "pixelsPerUnit": 64 })");
    AssetManifest m({dir.path(), dir.path() + "/gen"});
    ASSERT_NE(m.sprite("kheer_bowl"), nullptr);
    ASSERT_NE(m.sprite("date"), nullptr);
    ASSERT_NE(m.sprite("pot"), nullptr);
    EXPECT_TRUE(m.sprite("pot")->layers.at(0).emoji.empty());  // the first file's "pot" stays
    EXPECT_FLOAT_EQ(m.pixelsPerUnit(), 128);
    std::vector<std::string> sprites;
    // Keeps only errors that start with the folder's path, so anything else reported about this
    // bare directory doesn't matter. The comparison also fixes the order: dates.json comes before
    // kheer.json although it was written later.
    for (auto& e : m.errors())
        if (e.find("assets/sprites/") == 0) sprites.push_back(e);
    EXPECT_EQ(sprites, (std::vector<std::string>{"assets/sprites/dates.json: unknown key \"pixelsPerUnit\"",
                                                 "assets/sprites/kheer.json: sprite \"pot\": already named in another sprite file"}));
}

// "loop.OGG" is accepted, so the case of the extension doesn't matter. "odd" names a playable file
// and is still refused as a whole because of its unknown key.
TEST(SoundManifest, EntriesNeedAPlayableFileInsideTheSoundsFolder) {
    AssetManifest m;
    m.readSounds(R"({ "sounds": {
        "pop": { "file": "pop.wav" }, "music": { "file": "loop.OGG" },
        "up": { "file": "../pop.wav" }, "mp3": { "file": "song.mp3" }, "none": {}, "odd": { "file": "a.wav", "gain": 2 } } })",
                 "sounds.json");
    EXPECT_NE(m.sound("pop"), nullptr);
    EXPECT_NE(m.sound("music"), nullptr);
    for (const char* bad : {"up", "mp3", "none", "odd"}) EXPECT_EQ(m.sound(bad), nullptr) << bad;
    EXPECT_TRUE(anyErrorHas(m, "sound \"up\": file: expected a file name inside the sounds folder"));
    EXPECT_TRUE(anyErrorHas(m, "sound \"mp3\": file \"song.mp3\": only .wav and .ogg files are played"));
    EXPECT_TRUE(anyErrorHas(m, "sound \"none\": file is missing"));
    EXPECT_TRUE(anyErrorHas(m, "sound \"odd\": unknown key \"gain\""));
    EXPECT_EQ(m.whyNoSound("ding"), "no sound \"ding\" in sounds.json");
}

// "a" exists in both folders and the generated one wins, "b" falls back to the hand-made file, and
// "c" exists in neither and gives an empty path. Only the files' presence counts here, which is
// why their contents needn't be real sounds.
TEST(SoundManifest, GeneratedSoundsComeBeforeHandMadeOnes) {
    TempDir dir;
    writeFile(dir.path() + "/assets/sounds/a.wav", "hand");
    writeFile(dir.path() + "/assets/sounds/b.wav", "hand");
    writeFile(dir.path() + "/gen/sounds/a.wav", "made");
    AssetManifest m(AssetDirs{dir.path(), dir.path() + "/gen"});
    m.readSounds(R"({ "sounds": { "a": { "file": "a.wav" }, "b": { "file": "b.wav" }, "c": { "file": "c.wav" } } })", "s");
    EXPECT_EQ(m.soundPath(*m.sound("a")), dir.path() + "/gen/sounds/a.wav");
    EXPECT_EQ(m.soundPath(*m.sound("b")), dir.path() + "/assets/sounds/b.wav");
    EXPECT_EQ(m.soundPath(*m.sound("c")), "");
}

// The first text names both fonts and lacks only the emoji size. The second is empty, and both
// missing fonts must be reported from one reading, not just the first.
TEST(FontManifest, NeedsBothFontsAndTheEmojiSize) {
    AssetManifest m;
    m.readFonts(R"({ "ui": { "file": "/fonts/a.otf" }, "emoji": { "file": "/fonts/e.ttf" } })", "fonts.json");
    EXPECT_TRUE(anyErrorHas(m, "fonts.json: emoji: size: a bitmap font needs its fixed size"));
    AssetManifest none;
    none.readFonts("{}", "fonts.json");
    EXPECT_TRUE(anyErrorHas(none, "the ui font is missing"));
    EXPECT_TRUE(anyErrorHas(none, "the emoji font is missing"));
}

// Reads the project's real manifests, so a bad entry added there fails here. Each error is a
// failure of its own, which lists them all in one run. The counts catch a manifest that was read
// as nearly empty without any error.
TEST(AssetManifest, TheProjectManifestsHaveNoErrors) {
    AssetManifest m(AssetDirs::forSource(KHANA_SOURCE_DIR));
    for (auto& e : m.errors()) ADD_FAILURE() << e;
    EXPECT_GT(m.sprites().size(), 10u);
    EXPECT_GT(m.sounds().size(), 10u);
}

// ---- sound lengths ---------------------------------------------------------------------

std::string le(std::uint64_t v, int bytes) {
    std::string s;
    // Lowest byte first: 44100 is 0xAC44, so le(44100, 4) gives 44 AC 00 00. Bits that don't fit
    // into the given number of bytes are dropped.
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 255);
    return s;
}

// Builds a silent 16-bit WAV, so one frame takes two bytes per channel. Without the extra chunk
// the header is 44 bytes long: 12 for RIFF and WAVE, 24 for the format and 8 before the samples.
std::string wav(int rate, int channels, int frames, bool padChunkFirst = false) {
    int block = channels * 2;
    std::string fmt = "fmt " + le(16, 4) + le(1, 2) + le(channels, 2) + le(rate, 4) + le(rate * block, 4) + le(block, 2) + le(16, 2);
    // The chunk states 3 bytes but takes 4, as chunks are padded to an even length and the pad
    // byte isn't counted. A reader that skips exactly 3 lands one byte early and misses the format
    // chunk.
    std::string extra = padChunkFirst ? "LIST" + le(3, 4) + "abc" + std::string(1, '\0') : "";
    std::string data = "data" + le(frames * block, 4) + std::string(static_cast<std::size_t>(frames * block), '\0');
    std::string body = "WAVE" + extra + fmt + data;
    // The outer size counts what follows it, "WAVE" included, but not the first 8 bytes.
    return "RIFF" + le(body.size(), 4) + body;
}

// Builds a page holding one packet, whose size goes into a single byte. It must stay below 255, as
// that value means the packet goes on. Sequence number and checksum are 0 on every page, so the
// length must be found without checking them.
std::string oggPage(std::uint64_t granule, const std::string& packet) {
    return "OggS" + std::string(1, '\0') + std::string(1, '\0') + le(granule, 8) + le(1, 4) + le(0, 4) + le(0, 4) +
           std::string(1, '\1') + std::string(1, static_cast<char>(packet.size())) + packet;
}

// The WAV cases divide sample bytes by bytes per second: 22050 stereo frames a second make 88200
// bytes, so 176400 bytes last 2 s. The cut file still claims 88200 bytes but holds 44100, and the
// bytes present decide: 0.5 s. Ogg uses the last valid position: 132300 / 44100 = 3 s for Vorbis,
// past a page whose position is all ones, meaning none. Opus counts at 48000 a second after its
// pre-skip: (48312 - 312) / 48000 = 1 s.
TEST(SoundLength, ReadsWavAndOggHeadersWithoutADevice) {
    std::string vorbisId = std::string("\x01vorbis", 7) + le(0, 4) + std::string(1, '\2') + le(44100, 4) + std::string(13, '\0');
    std::string opusHead = "OpusHead" + std::string(1, '\1') + std::string(1, '\2') + le(312, 2) + le(48000, 4);
    struct Case {
        const char* name;
        std::string bytes;
        double seconds;
    } cases[] = {
        {"mono WAV", wav(44100, 1, 22050), 0.5},
        {"stereo WAV", wav(22050, 2, 44100), 2.0},
        {"WAV with a padded chunk before its format", wav(8000, 1, 8000, true), 1.0},
        {"WAV cut short plays what it holds", wav(44100, 1, 44100).substr(0, 44 + 44100), 0.5},
        {"Vorbis", oggPage(0, vorbisId) + oggPage(~std::uint64_t{0}, "x") + oggPage(132300, "y"), 3.0},
        {"Opus, less its pre-skip", oggPage(0, opusHead) + oggPage(48312, "z"), 1.0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        auto s = soundDataLength(c.bytes, why);
        ASSERT_TRUE(s.has_value()) << why;
        EXPECT_NEAR(*s, c.seconds, 1e-6);
    }
    // A foreign header, a RIFF file without chunks and an Ogg page of an unknown codec must each
    // give no length and a reason.
    for (std::string bad : {std::string("MThd"), std::string("RIFF1234WAVE"), oggPage(100, "nothing we know")}) {
        std::string why;
        EXPECT_FALSE(soundDataLength(bad, why).has_value());
        EXPECT_FALSE(why.empty());
    }
}

// Separates two kinds of trouble. A listed sound whose file is unreadable or absent is logged and
// counts as 1 s, so whatever waits for its end goes on. A name that isn't listed at all throws.
// The good file has 11025 frames at 44100 a second, which is 0.25 s.
TEST(SoundLength, ClipLengthsComeFromTheFilesAndUnknownNamesAreFaults) {
    TempDir dir;
    writeFile(dir.path() + "/gen/sounds/pop.wav", wav(44100, 1, 11025));
    writeFile(dir.path() + "/gen/sounds/junk.wav", "not a sound");
    AssetManifest m(AssetDirs{dir.path(), dir.path() + "/gen"});
    m.readSounds(R"({ "sounds": { "pop": { "file": "pop.wav" }, "junk": { "file": "junk.wav" }, "gone": { "file": "gone.wav" } } })",
                 "assets/sounds.json");
    auto length = clipLengthsOf(m);
    EXPECT_NEAR(length("pop"), 0.25, 1e-9);
    // Starts after the good sound was measured, so it collects only the errors of the two broken
    // ones.
    test::LogCapture log;
    EXPECT_NEAR(length("junk"), 1.0, 1e-9);  // unreadable: logged, and it still ends
    EXPECT_TRUE(log.saw("sound \"junk\"", "lasting 1 s"));
    EXPECT_NEAR(length("gone"), 1.0, 1e-9);
    EXPECT_TRUE(log.saw("sound \"gone\"", "gone.wav"));
    // Caught by hand so that the message can be compared too; it names the manifest as passed to
    // readSounds. The line after the call is reached only if nothing was thrown.
    try {
        length("ding");
        ADD_FAILURE() << "an unknown sound must be a scene fault";
    } catch (const SceneFault& f) {
        EXPECT_STREQ(f.what(), "no sound \"ding\" in assets/sounds.json");
    }
}

}  // namespace
