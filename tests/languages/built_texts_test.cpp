// The texts the game fills in or builds (the recipe pages, the panels of the code) are measured
// in every language in the box they are given: one too long is a fault naming the language,
// the message and where it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/built_texts.hpp"
#include "platform/automation/data_dir.hpp"

namespace khana::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the line ends as they are, which the searches in translate() rely on. A file
// that cannot be opened gives an empty string, and translate() then fails at its assertion.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The game's own scenes and assets, with catalogues of our own.
struct GameWithCatalogues {
    TempDir dir;
    GameWithCatalogues() {
        fs::path root(dir.path());
        // Scenes and assets are only linked, while the catalogues are copied: translate() rewrites
        // the copies and the source tree stays untouched.
        for (const char* d : {"scenes", "assets"}) fs::create_directory_symlink(fs::path(KHANA_SOURCE_DIR) / d, root / d);
        fs::create_directory(root / "po");
        for (const char* l : {"hi", "ur"}) fs::copy_file(fs::path(KHANA_SOURCE_DIR) / "po" / (std::string(l) + ".po"), root / "po" / (std::string(l) + ".po"));
    }
    // The message's translation in the language's catalogue replaced by `text`.
    void translate(const std::string& language, const std::string& message, const std::string& text) {
        fs::path file = fs::path(dir.path()) / "po" / (language + ".po");
        // The entry is found by its exact text, with msgid on one line and msgstr right after it.
        // The message must be written as the catalogue escapes it.
        std::string po = read(file), id = "msgid \"" + message + "\"\nmsgstr \"";
        std::size_t at = po.find(id);
        ASSERT_NE(at, std::string::npos) << message;
        // The old translation ends at the first quote that closes a line. The new text goes in as
        // it is, so it must bring no bare quotes or line breaks.
        std::size_t from = at + id.size(), to = po.find("\"\n", from);
        po.replace(from, to - from, text);
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before problems() reads it.
        std::ofstream(file, std::ios::binary) << po;
    }
    // One problem per line; an empty string means that everything fits.
    std::string problems() {
        std::string out;
        for (const std::string& p : builtTextProblems(dir.path())) out += p + "\n";
        return out;
    }
};

const std::string kLong =
    "یہ بہت لمبا جملہ ہے جو اس چھوٹے سے خانے میں کبھی نہیں سما سکتا، چاہے اسے کتنا ہی چھوٹا کر دیا جائے اور کئی سطروں میں لکھا جائے، "
    "اور پھر بھی یہ ختم نہیں ہوتا بلکہ چلتا ہی رہتا ہے یہاں تک کہ صفحہ بھر جائے اور اس سے آگے بھی";

// With the catalogues unchanged nothing is reported, so the faults in the tests below come from
// the texts they replace.
TEST(BuiltTexts, TheGamesRecipePagesAndPanelsFitInEveryLanguage) {
    GameWithCatalogues game;
    EXPECT_EQ(game.problems(), "");
}

TEST(BuiltTexts, ARecipeLineTooLongForItsPageIsAFaultNamingTheLanguageTheLineAndThePage) {
    GameWithCatalogues game;
    const std::string step = "With a grown-up, bring the milk to the boil in a heavy pot.";
    std::string longer;
    // Eight copies are needed to overflow a whole page of 540 x 420; the small notice below
    // overflows with one.
    for (int i = 0; i < 8; ++i) longer += kLong + " ";
    game.translate("ur", step, longer);
    std::string out = game.problems();
    EXPECT_NE(out.find("scenes/20-recipe-book.json: Urdu: \"" + step + "\" on \"Book/Pages/RecipePage6/Steps\" does not fit its box of 540 x 420"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("(assets/recipes/06-kheer.txt)"), std::string::npos) << out;
    // Only the Urdu text was changed, so a mention of Hindi would blame the wrong language.
    EXPECT_EQ(out.find("Hindi"), std::string::npos) << out;
}

TEST(BuiltTexts, APanelTextTooLongForItsButtonIsAFaultNamingTheLanguageTheMessageAndThePanel) {
    GameWithCatalogues game;
    // Each language gets its own fault in a different panel, so both the language and the panel
    // must be told apart in the report.
    game.translate("hi", "Start again", "फिर से शुरू करें, सब कुछ नए सिरे से, पहले दिन की तरह, जैसे कभी कुछ पकाया ही न हो, बिल्कुल शुरुआत से");
    game.translate("ur", "Copied! Paste it to share with your friends.", kLong);
    std::string out = game.problems();
    EXPECT_NE(out.find("the panel Settings: Hindi: \"Start again\" on \"Settings/Card/StartAgain/Label\" does not fit its box of 400 x 70"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("the panel ShareNotice: Urdu: \"Copied! Paste it to share with your friends.\" on \"ShareNotice/Card/Text\""), std::string::npos)
        << out;
    EXPECT_EQ(out.find("English"), std::string::npos) << out;
}

}  // namespace
}  // namespace khana::test
