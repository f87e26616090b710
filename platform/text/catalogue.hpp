#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/text/language.hpp"

namespace khana {

// Marks a message in the code for the catalogues' template; the text itself is unchanged.
constexpr const char* N_(const char* message) { return message; }

// The messages of one language, read from the game's po/CODE.po. English reads no file: a
// message's key is its English text.
class Catalogue {
public:
    Catalogue() = default;
    // A catalogue that cannot be read, or a message whose translation would drop or invent a
    // "{N}" of its key, is left out with one line in `problems`; its key shows instead.
    static Catalogue load(const std::string& gameDir, Language language, std::vector<std::string>& problems);
    static std::string file(const std::string& gameDir, Language language);

    // The language's text for a message, or the message itself when the catalogue lacks it.
    const std::string& translate(const std::string& message) const;
    bool has(const std::string& message) const { return texts_.count(message) != 0; }
    std::size_t size() const { return texts_.size(); }
    void add(const std::string& message, const std::string& text) { texts_[message] = text; }

private:
    std::unordered_map<std::string, std::string> texts_;
};

// A message with "{0}" ... "{9}" standing for what the code fills in, filled in; a number with
// no value stays as written, and nothing else in a message is special (a "%" is a percent sign).
std::string fillIn(const std::string& message, const std::vector<std::string>& values);
// The "{N}" a message uses, one bit for each N.
unsigned placeholdersOf(const std::string& message);

}  // namespace khana
