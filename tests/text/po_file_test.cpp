// Catalogues as translators' tools write them, read whole and in bounds: a damaged or hostile
// file is a fault with its line, never a crash, and a translation can never reach a printf.
#include <gtest/gtest.h>

#include "platform/text/catalogue.hpp"
#include "platform/text/po_file.hpp"

namespace khana::test {
namespace {

// Four entries come back from six messages in the text: the header with its empty msgid and the
// "#~" obsolete message are not returned, while the fuzzy one is kept and marked.
TEST(PoFile, ReadsMessagesWithTheirContinuedStringsEscapesAndFlags) {
    const std::string po = "# a translator's note\n"
                           "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                           "#: scenes/00-main-menu.json\nmsgid \"Leave\"\nmsgstr \"जाना है\"\n\n"
                           "msgid \"Two \"\n\"lines:\\n\\\"quoted\\\"\\tand \\\\\"\nmsgstr \"\"\n\"دو\\n\"\n\"سطریں\"\n\n"
                           "#, fuzzy\nmsgid \"Stay\"\nmsgstr \"रुको\"\n\n"
                           "msgctxt \"button\"\nmsgid \"Close\"\nmsgstr \"बंद\"\n"
                           "#~ msgid \"Old\"\n#~ msgstr \"पुराना\"\n";
    std::vector<PoEntry> e = PoFile::parse(po, "hi.po");
    // An assertion that ends the test here, because the lines below index up to e[3].
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].id, "Leave");
    EXPECT_EQ(e[0].translation, "जाना है");
    EXPECT_EQ(e[0].line, 7);
    // Continued strings are joined with nothing between them, so the space in "Two " is what
    // separates the words; escapes are decoded within the pieces.
    EXPECT_EQ(e[1].id, "Two lines:\n\"quoted\"\tand \\");
    EXPECT_EQ(e[1].translation, "دو\nسطریں");
    EXPECT_TRUE(e[2].fuzzy);
    EXPECT_FALSE(e[0].fuzzy);
    EXPECT_EQ(e[3].context, "button");
    // The two directions side by side: parse turns written escapes into characters, and quote
    // writes newline, quote, tab and backslash back as escapes with the surrounding quotes added.
    EXPECT_EQ(PoFile::parse("msgid \"a\\n\\\"b\\\"\"\nmsgstr \"\"\n", "q.po")[0].id, "a\n\"b\"");
    EXPECT_EQ(PoFile::quote("a\n\"b\"\t\\"), "\"a\\n\\\"b\\\"\\t\\\\\"");
}

TEST(PoFile, AFaultIsNamedByFileAndLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"msgid \"a\"\n", "x.po:1: a message with no msgstr"},
        {"msgstr \"a\"\n", "x.po:1: msgstr with no msgid before it"},
        {"msgid \"a\"\nmsgid \"b\"\n", "x.po:2: msgid comes twice"},
        {"\"lost\"\n", "x.po:1: a string with no msgid or msgstr before it"},
        {"msgid \"a\nmsgstr \"\"\n", "x.po:1: a string starts and ends with \""},
        {"msgid \"a\"b\"\nmsgstr \"\"\n", "x.po:1: a \" inside a string is written \\\""},
        {"msgid \"a\\q\"\nmsgstr \"\"\n", "x.po:1: unknown escape \\q"},
        {"msgid \"a\\\"\nmsgstr \"\"\n", "x.po:1: a string ends in a lone \\"},
        {"msgid \"\xff\"\nmsgstr \"\"\n", "x.po:1: a string that is not UTF-8"},
        {"msgid \"\xed\xa0\x80\"\nmsgstr \"\"\n", "x.po:1: a string that is not UTF-8"},
        {"msgid \"a\"\nmsgid_plural \"as\"\n", "x.po:2: plural forms are not used by the game (msgid_plural)"},
        {"msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"a\"\nmsgstr \"c\"\n", "x.po:4: the message \"a\" is given twice (first at line 1)"},
        {"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n", "x.po:0: the catalogue is in ISO-8859-1; the game reads UTF-8"},
        {"bogus line\n", "x.po:1: expected msgctxt, msgid, msgstr, a string or a comment, found \"bogus line\""},
        {std::string(PoFile::kMaxBytes + 1, '#'), "x.po:0: a catalogue is at most 4194304 bytes"},
    };
    for (auto& [text, message] : cases) {
        // A text that parses reaches ADD_FAILURE, which records the miss without ending the test,
        // so the remaining cases still run. An exception of another type than PoError is not
        // caught here and fails the test.
        try {
            PoFile::parse(text, "x.po");
            ADD_FAILURE() << "read without a fault: " << text.substr(0, 60);
        } catch (const PoError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(Catalogue, FillsInOnlyItsNumberedPlacesAndNothingElseIsSpecial) {
    EXPECT_EQ(fillIn("Rem Time : {0} Hrs", {"2.5"}), "Rem Time : 2.5 Hrs");
    EXPECT_EQ(fillIn("{1} and {0}", {"a", "b"}), "b and a");
    EXPECT_EQ(fillIn("%s %n %x{0}", {"ok"}), "%s %n %xok");  // a translation is no printf format
    // A place without a value stays as written: {3} with one value given, a name that is no
    // number, and a brace that never closes.
    EXPECT_EQ(fillIn("{3} {x} {", {"a"}), "{3} {x} {");
    EXPECT_EQ(fillIn("{0}", {"{0}"}), "{0}");  // a value is not filled in again
    // The result is a bit mask with bit n set for {n}. Places 0 and 2 give binary 101, and the
    // repeated {0} changes nothing, so two texts can be compared by their masks whatever the order
    // of their places.
    EXPECT_EQ(placeholdersOf("{0} {2} {0}"), 0b101u);
}

}  // namespace
}  // namespace khana::test
