#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/text/catalogue.hpp"

namespace khana {

// The language the game shows and speaks now, and its catalogue. Every text on screen goes
// through it when it is drawn, so a change shows at once.
class Translator : public System {
public:
    Translator(std::string gameDir, Language language);

    Language language() const { return language_; }
    const LanguageInfo& languageInfo() const { return info(language_); }
    // Reads the language's catalogue the first time it is chosen.
    void setLanguage(Language language);
    const std::string& translate(const std::string& message) const { return current().translate(message); }
    // The text a message shows: translated, then its values filled in.
    std::string shown(const std::string& message, const std::vector<std::string>& values = {}) const;
    // Problems of the catalogues read so far, one line each.
    const std::vector<std::string>& problems() const { return problems_; }

    // Called after the language changed (the sound picks the language's spoken praise).
    std::vector<std::function<void(Language)>> onChange;

private:
    const Catalogue& current() const;

    std::string gameDir_;
    Language language_ = Language::English;
    std::map<Language, Catalogue> catalogues_;
    std::vector<std::string> problems_;
};

// The translation of a message in the world's language (the message itself without a translator).
std::string translated(const World& world, const std::string& message, const std::vector<std::string>& values = {});

}  // namespace khana
