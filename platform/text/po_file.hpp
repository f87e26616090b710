#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace khana {

// One message of a catalogue: the English text (its key) and what a language shows for it.
struct PoEntry {
    std::string context;      // msgctxt, "" when none
    std::string id;           // msgid
    std::string translation;  // msgstr, "" when not translated yet
    bool fuzzy = false;       // "#, fuzzy": a guess a translator has not checked
    int line = 0;             // where its msgid stands
};

// A catalogue that cannot be read, with "FILE:LINE: what is wrong".
struct PoError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the gettext catalogue format translators' tools write (.po and .pot): comments, the
// "#, fuzzy" flag, msgctxt, msgid and msgstr with their continued strings, and the C escapes
// they use. The header (msgid "") is read for its charset, which must be UTF-8, and is left out
// of the entries. Plural forms are refused: the game shows none. A file is read whole and in
// bounds: at most kMaxBytes, every string valid UTF-8, a message given once.
class PoFile {
public:
    static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;
    PoFile() = delete;
    static std::vector<PoEntry> parse(const std::string& text, const std::string& label);
    static std::vector<PoEntry> read(const std::string& path, const std::string& label);
    // A string as a catalogue writes it: quoted, with \n, \t, \" and \\ escaped.
    static std::string quote(const std::string& s);
};

// True when `s` is well-formed UTF-8 (no overlong forms, no surrogates).
bool validUtf8(const std::string& s);
// The code points of well-formed UTF-8 (anything else is skipped).
std::u32string codePoints(const std::string& s);

}  // namespace khana
