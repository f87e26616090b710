#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>

namespace khana {

// The preference key of the language a grown-up chose: LanguageInfo::stored; missing until then.
constexpr const char* kLanguageKey = "Language";

// The languages the game speaks. English is the catalogues' key and the default.
enum class Language { English, Hindi, Urdu };

struct LanguageInfo {
    Language language;
    const char* code;    // "en", "hi", "ur": the catalogue po/CODE.po, the flag --lang CODE
    const char* script;  // ISO 15924, as the shaper takes it: "Latn", "Deva", "Arab"
    bool rightToLeft;
    const char* name;    // in its own language, as the settings show it
    int stored;          // its value under the preference key "Language"
};

constexpr std::array<LanguageInfo, 3> kLanguages{{
    {Language::English, "en", "Latn", false, "English", 1},
    {Language::Hindi, "hi", "Deva", false, "हिन्दी", 2},
    {Language::Urdu, "ur", "Arab", true, "اردو", 3},
}};

const LanguageInfo& info(Language l);
// "hi", "hi_IN", "hi_IN.UTF-8", "ur-PK", "en@quot" -> the language; none for others ("C", "fr").
std::optional<Language> parseLanguage(const std::string& tag);
// The player's language as the system says it: the first language of LANGUAGE (a list, "ur:en")
// the game speaks, else what the first of LC_ALL, LC_MESSAGES and LANG that is set names;
// English when that is none of ours or nothing is set.
Language languageFromEnvironment(const std::function<const char*(const char*)>& getenv);
std::optional<Language> languageOfStored(int value);

}  // namespace khana
