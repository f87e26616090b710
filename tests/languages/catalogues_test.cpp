// Every text the game shows is in the template, and the Hindi and Urdu catalogues translate
// each of them, and nothing else.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/text/catalogue.hpp"
#include "platform/text/po_file.hpp"
#include "tools/messages/messages.hpp"

namespace khana::test {
namespace {

// A set, so a message used in several places counts once.
std::set<std::string> messagesOfTheGame() {
    std::set<std::string> out;
    for (const messages::Use& u : messages::allMessages(KHANA_SOURCE_DIR)) out.insert(u.message);
    return out;
}

TEST(Catalogues, HindiAndUrduTranslateEveryMessageTheGameShowsAndNoOther) {
    std::set<std::string> shown = messagesOfTheGame();
    // Guards the gathering itself: were it to find nothing, the search for missing messages below
    // would pass without checking anything.
    ASSERT_GT(shown.size(), 300u);
    for (Language l : {Language::Hindi, Language::Urdu}) {
        std::string file = Catalogue::file(KHANA_SOURCE_DIR, l);
        SCOPED_TRACE(file);
        std::vector<PoEntry> entries = PoFile::read(file, file);
        std::set<std::string> translated;
        for (const PoEntry& e : entries) {
            // The two directions are checked apart: here an entry the game no longer shows, and
            // after the loop a shown message that has no entry.
            EXPECT_TRUE(shown.count(e.id)) << "a message nothing shows: \"" << e.id << "\" (line " << e.line << ")";
            EXPECT_FALSE(e.fuzzy) << e.id;
            EXPECT_FALSE(e.translation.empty()) << "not translated: " << e.id;
            // A translation of "Rem Time : {0} Hrs" that lost its {0} would show no number.
            EXPECT_EQ(placeholdersOf(e.translation), placeholdersOf(e.id)) << e.id;
            // The English text copied over is not empty, so the check for emptiness would let it
            // through.
            EXPECT_NE(e.translation, e.id) << "left in English: " << e.id;
            translated.insert(e.id);
        }
        for (const std::string& m : shown) EXPECT_TRUE(translated.count(m)) << "missing: \"" << m << "\"";
    }
}

TEST(Catalogues, TheTemplateGathersSceneTextsRecipeLinesAndMarkedCodeTexts) {
    std::set<std::string> shown = messagesOfTheGame();
    for (const char* m : {"What shall we cook today?", "Getting the kitchen ready...", "Chicken Biryani",
                          "A grown-up fries the samosas in hot oil until golden. Hot oil is only for grown-ups.", "Rem Time : {0} Hrs",
                          "Start again", "Serves {0}   \u00b7   {1}"})
        EXPECT_TRUE(shown.count(m)) << m;
    // Numbers and signs are shown as they are; a text set "translate": false is no message.
    for (const char* m : {"+", "-", "3", ""}) EXPECT_FALSE(shown.count(m)) << m;
    // Letters of any script make a message, here Devanagari; digits, signs and brackets alone do
    // not.
    EXPECT_TRUE(messages::isMessage("खीर"));
    EXPECT_FALSE(messages::isMessage("1/2 (250)"));
    // Three uses make two entries: the repeated message is written once with both its places above
    // it, and its quotes and line break are escaped. Parsing the result must give the same two.
    std::string pot = messages::templateText({{"Say \"hi\"\n", "a.json"}, {"Say \"hi\"\n", "b.cpp:3"}, {"{0} left", "c.cpp:1"}});
    EXPECT_NE(pot.find("#: a.json\n#: b.cpp:3\nmsgid \"Say \\\"hi\\\"\\n\"\nmsgstr \"\"\n"), std::string::npos) << pot;
    EXPECT_EQ(PoFile::parse(pot, "t.pot").size(), 2u);
}

TEST(Catalogues, TheBuildsTemplateIsTheOneTheGameMakesNow) {
    // Read in binary because the comparison is byte for byte; after a text changes, the template
    // has to be built again before this passes.
    std::ifstream in(std::string(KHANA_BUILD_DIR) + "/po/khana.pot", std::ios::binary);
    ASSERT_TRUE(in) << "the build makes po/khana.pot";
    std::ostringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), messages::templateText(messages::allMessages(KHANA_SOURCE_DIR)));
}

}  // namespace
}  // namespace khana::test
