/*
 * Looks languages up in the kLanguages table by enum, tag or stored number, and picks one from
 * environment values by way of parseLanguage.
 */
#include "platform/text/language.hpp"

namespace khana {

const LanguageInfo& info(Language l) {
    for (const LanguageInfo& i : kLanguages)
        if (i.language == l) return i;
    return kLanguages[0];
}

std::optional<Language> parseLanguage(const std::string& tag) {
    // With no separator find_first_of gives npos, and substr then keeps the whole tag.
    std::string code = tag.substr(0, tag.find_first_of("_-.@"));
    for (char& c : code) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    for (const LanguageInfo& i : kLanguages)
        if (code == i.code) return i.language;
    return std::nullopt;
}

Language languageFromEnvironment(const std::function<const char*(const char*)>& getenv) {
    auto value = [&](const char* name) {
        const char* v = getenv(name);
        return std::string(v ? v : "");
    };
    std::string list = value("LANGUAGE");
    for (std::size_t at = 0; at <= list.size();) {
        std::size_t end = list.find(':', at);
        if (end == std::string::npos) end = list.size();
        // An unknown tag or an empty item moves on to the next one: "fr:ur" gives Urdu.
        if (auto l = parseLanguage(list.substr(at, end - at))) return *l;
        at = end + 1;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string v = value(name);
        // The first variable that is not empty decides, even when its language is unknown: LC_ALL
        // "C" with LANG "hi_IN" gives English.
        if (!v.empty()) return parseLanguage(v).value_or(Language::English);
    }
    return Language::English;
}

std::optional<Language> languageOfStored(int value) {
    for (const LanguageInfo& i : kLanguages)
        if (i.stored == value) return i.language;
    return std::nullopt;
}

}  // namespace khana
