// The language: what the system asks for, and text laid out right to left.
#include <gtest/gtest.h>

#include <map>

#include "platform/text/bidi.hpp"
#include "platform/text/language.hpp"

namespace khana::test {
namespace {

// Precedence as the cases fix it: the LANGUAGE list comes first, then LC_ALL, then LC_MESSAGES,
// then LANG. In "fr:ur:hi" the unsupported fr is passed over and ur wins, although LANG says
// Hindi.
TEST(Language, TheFirstStartFollowsTheSystemsLanguageElseEnglish) {
    struct Case {
        std::map<std::string, std::string> env;
        Language want;
    };
    // A LANGUAGE list with no supported entry falls through to LANG, so "fr" with hi_IN gives
    // Hindi, while LC_ALL "C" ends the search in English. Names set to nothing count as unset, and
    // "HI-in" shows that neither case nor the separator matters.
    const Case cases[] = {
        {{}, Language::English},
        {{{"LANG", "C.UTF-8"}}, Language::English},
        {{{"LANG", "hi_IN.UTF-8"}}, Language::Hindi},
        {{{"LANG", "ur_PK"}}, Language::Urdu},
        {{{"LANG", "fr_FR.UTF-8"}}, Language::English},
        {{{"LC_MESSAGES", "ur_IN.UTF-8"}, {"LANG", "hi_IN.UTF-8"}}, Language::Urdu},
        {{{"LC_ALL", "C"}, {"LANG", "hi_IN.UTF-8"}}, Language::English},  // LC_ALL rules over LANG
        {{{"LANGUAGE", "fr:ur:hi"}, {"LANG", "hi_IN.UTF-8"}}, Language::Urdu},
        {{{"LANGUAGE", "fr"}, {"LANG", "hi_IN.UTF-8"}}, Language::Hindi},
        {{{"LANGUAGE", "en_GB:hi"}}, Language::English},
        {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "HI-in"}}, Language::Hindi},
    };
    for (const Case& c : cases) {
        // The lookup reads the case's map instead of the process environment, so the result does
        // not depend on the machine. The returned pointer stays valid because the map outlives the
        // call.
        Language got = languageFromEnvironment([&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(info(got).code, info(c.want).code) << (c.env.empty() ? "(nothing set)" : c.env.begin()->first + "=" + c.env.begin()->second);
    }
    // A stored number outside the known languages, here 0 and 99, gives no value rather than a
    // default, so the caller can tell a missing choice from English.
    EXPECT_EQ(languageOfStored(3), Language::Urdu);
    EXPECT_EQ(languageOfStored(0), std::nullopt);
    EXPECT_EQ(languageOfStored(99), std::nullopt);
}

TEST(RightToLeft, NumbersAndLatinWordsReadLeftToRightInsideAnUrduLine) {
    // The right-hand strings are what a strictly right-to-left layout needs: runs read left to
    // right are reversed beforehand, so 2.5 becomes 5.2. "Khana Kitchen" turns round as one run
    // with its space inside, and the degree sign travels with 220.
    const std::pair<const char*, const char*> cases[] = {
        {"باقی وقت : 2.5 گھنٹے", "باقی وقت : 5.2 گھنٹے"},
        {"1/2 کپ (125 ملی لیٹر)", "2/1 کپ (521 ملی لیٹر)"},
        {"1 1/2 کپ", "1 2/1 کپ"},  // two numbers, as the bidirectional algorithm orders them
        {"220° پر", "°022 پر"},
        {"کھیل Khana Kitchen ہے", "کھیل nehctiK anahK ہے"},
        {"12.", "21."},  // a full stop after a number is no part of it
        {"اردو", "اردو"},
        {"", ""},
    };
    for (auto& [logical, prepared] : cases) EXPECT_EQ(forRightToLeft(logical), prepared) << logical;
}

}  // namespace
}  // namespace khana::test
