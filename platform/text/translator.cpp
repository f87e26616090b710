/*
 * Keeps the current language and loads a catalogue when its language is first chosen, then
 * translates and fills in messages from it.
 */
#include "platform/text/translator.hpp"

#include "platform/core/log.hpp"

namespace khana {

Translator::Translator(std::string gameDir, Language language) : gameDir_(std::move(gameDir)) {
    // The empty entry makes setLanguage treat English as loaded, so no catalogue is read for it.
    catalogues_[Language::English] = {};
    setLanguage(language);
}

void Translator::setLanguage(Language language) {
    if (!catalogues_.count(language)) {
        std::size_t before = problems_.size();
        catalogues_[language] = Catalogue::load(gameDir_, language, problems_);
        // problems_ grows over all loads; starting at the old size logs just the new ones.
        for (std::size_t i = before; i < problems_.size(); ++i) Log::error(problems_[i]);
    }
    bool changed = language != language_;
    // Set before the callbacks run, so they already see the new language.
    language_ = language;
    if (changed)
        for (auto& f : onChange) f(language);
}

const Catalogue& Translator::current() const { return catalogues_.at(language_); }

std::string Translator::shown(const std::string& message, const std::vector<std::string>& values) const {
    return fillIn(translate(message), values);
}

std::string translated(const World& world, const std::string& message, const std::vector<std::string>& values) {
    const Translator* t = world.system<Translator>();
    return t ? t->shown(message, values) : fillIn(message, values);
}

}  // namespace khana
