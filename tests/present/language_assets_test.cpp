// --check-assets reads every language as the player would see it: a letter its font lacks and
// a text too long for its box are faults naming the language, the message and the scene.
#include <gtest/gtest.h>

#include "platform/present/asset_check.hpp"
#include "platform/present/window.hpp"
#include "present_fixture.hpp"

namespace khana::test {
namespace {

// Writes a tiny project into a temporary directory, runs checkAssets on it and compares the
// returned status and the printed text. SetUp lays down a project without faults, and each failing
// test overwrites one catalogue before calling check(), so the fault expected is the only one
// introduced. The fonts are read from system paths, so they must be installed where the tests run.
const char* kFonts = R"({
  "ui": { "file": "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf" },
  "ui.hi": { "file": "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf" },
  "ui.ur": { "file": "/usr/share/fonts/truetype/noto/NotoNastaliqUrdu-Bold.ttf" },
  "emoji": { "file": "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", "size": 109 } })";

std::string po(const std::string& id, const std::string& text) {
    return "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\nmsgid \"" + id + "\"\nmsgstr \"" + text + "\"\n";
}

// One label in a box of w x h at font size 40. The text goes into the JSON as it is, so it must
// need no escaping.
std::string scene(const std::string& text, int w, int h) {
    return R"({ "objects": [ { "name": "Sign", "components": [ { "type": "RectTransform", "size": [)" + std::to_string(w) + ", " +
           std::to_string(h) + R"(] }, { "type": "UIText", "text": ")" + text + R"(", "fontSize": 40 } ] } ] })";
}

struct LanguageAssets : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        writeFile(dir.path() + "/assets/fonts.json", kFonts);
        writeFile(dir.path() + "/assets/sprites.json", R"({ "sprites": {} })");
        writeFile(dir.path() + "/assets/sounds.json", R"({ "sounds": {} })");
        writeFile(dir.path() + "/po/hi.po", po("Leave", "जाना है"));
        writeFile(dir.path() + "/po/ur.po", po("Leave", "جانا ہے"));
        // The scene text equals the msgid in both catalogues, which is what links the label to its
        // translations.
        writeFile(dir.path() + "/scenes/01-sign.json", scene("Leave", 400, 60));
    }
    // Returns what was printed and passes the status out by reference. Fetching the text also ends
    // the capture, so later test messages reach the console again.
    std::string check(int& status) {
        testing::internal::CaptureStdout();
        status = checkAssets(dir.path());
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(LanguageAssets, PassWhenEveryLanguageDrawsAndFits) {
    int status = 0;
    std::string out = check(status);
    EXPECT_EQ(status, 0) << out;
}

TEST_F(LanguageAssets, ALetterTheLanguagesFontLacksIsAFault) {
    writeFile(dir.path() + "/po/hi.po", po("Leave", "जाना OK है"));  // the Devanagari font has no Latin letters
    int status = 0;
    std::string out = check(status);
    EXPECT_EQ(status, 1);
    // U+004F is O, the first of the two Latin letters in the text. The fault names the catalogue
    // line as well as the scene that uses the message.
    EXPECT_NE(out.find("po/hi.po:4: Hindi: \"Leave\" (scenes/01-sign.json): the font has no glyph for U+004F"), std::string::npos) << out;
}

TEST_F(LanguageAssets, ATranslationTooLongForItsBoxEvenShrunkIsAFault) {
    writeFile(dir.path() + "/po/ur.po",
              po("Leave", "یہ بہت لمبا جملہ ہے جو اس چھوٹے سے خانے میں کبھی نہیں سما سکتا، چاہے اسے کتنا ہی چھوٹا کر دیا جائے اور کئی سطروں میں لکھا جائے"));
    int status = 0;
    std::string out = check(status);
    EXPECT_EQ(status, 1);
    // The label asks for 40 px, and the fault quotes 24 px: a text counts as too long only when it
    // fails at the reduced size too.
    EXPECT_NE(out.find("scenes/01-sign.json: Urdu: \"Leave\" on \"Sign\" does not fit its box of 400 x 60, even at 24 px"), std::string::npos)
        << out;
    EXPECT_EQ(out.find("English: \"Leave\""), std::string::npos) << out;  // the English text fits
}

TEST_F(LanguageAssets, ACatalogueThatCannotBeReadIsAFault) {
    writeFile(dir.path() + "/po/ur.po", "msgid \"Leave\"\n");
    int status = 0;
    std::string out = check(status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("po/ur.po:1: a message with no msgstr"), std::string::npos) << out;
}

}  // namespace
}  // namespace khana::test
