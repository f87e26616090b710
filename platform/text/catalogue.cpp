/*
 * Turns a language's PO file into a map from message to translated text, and fills numbered
 * placeholders in messages. Loading filters the parsed entries and compares placeholder bits of
 * key and translation; lookup falls back to the key.
 */
#include "platform/text/catalogue.hpp"

#include <filesystem>

#include "platform/text/po_file.hpp"

namespace khana {

std::string Catalogue::file(const std::string& gameDir, Language language) {
    return (std::filesystem::path(gameDir) / "po" / (std::string(info(language).code) + ".po")).string();
}

Catalogue Catalogue::load(const std::string& gameDir, Language language, std::vector<std::string>& problems) {
    Catalogue c;
    if (language == Language::English) return c;
    std::string label = std::string("po/") + info(language).code + ".po";
    // PoFile::read returns the whole list before the loop body first runs, so a parse error leaves
    // the catalogue empty, not half filled.
    try {
        for (const PoEntry& e : PoFile::read(file(gameDir, language), label)) {
            // Entries with a context are passed over: texts_ is keyed by the id alone and could
            // not tell them apart.
            if (e.fuzzy || e.translation.empty() || !e.context.empty()) continue;
            if (placeholdersOf(e.translation) != placeholdersOf(e.id)) {
                problems.push_back(label + ":" + std::to_string(e.line) + ": the translation of \"" + e.id.substr(0, 60) +
                                   "\" does not use the same {N} as the message");
                continue;
            }
            c.texts_[e.id] = e.translation;
        }
    } catch (const PoError& e) {
        problems.push_back(e.what());
    }
    return c;
}

// On a miss the returned reference is the argument itself, so it lasts only as long as that
// argument.
const std::string& Catalogue::translate(const std::string& message) const {
    auto it = texts_.find(message);
    return it == texts_.end() ? message : it->second;
}

std::string fillIn(const std::string& message, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(message.size());
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i] == '{' && i + 2 < message.size() && message[i + 1] >= '0' && message[i + 1] <= '9' && message[i + 2] == '}') {
            auto n = static_cast<std::size_t>(message[i + 1] - '0');
            if (n < values.size()) {
                out += values[n];
                // With the loop's own ++i this passes all of "{N}". The inserted value is not
                // scanned, so a "{1}" inside it stays as it is.
                i += 2;
                continue;
            }
        }
        out += message[i];
    }
    return out;
}

// Order and repeats do not count: "{0} of {2}" and "{2}: {0}" both give 1 | 4 = 5, so a
// translation may rearrange them.
unsigned placeholdersOf(const std::string& message) {
    unsigned bits = 0;
    for (std::size_t i = 0; i + 2 < message.size(); ++i)
        if (message[i] == '{' && message[i + 1] >= '0' && message[i + 1] <= '9' && message[i + 2] == '}')
            bits |= 1u << (message[i + 1] - '0');
    return bits;
}

}  // namespace khana
