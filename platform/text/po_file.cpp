/*
 * Parses gettext catalogues into a list of messages, and holds the UTF-8 helpers that go with it.
 * PoFile::read loads the bytes under a size limit and hands them to parse, which runs a new Reader
 * over them. The Reader goes line by line as a small state machine: field_ names the string being
 * collected, and finish() checks and stores a message once the next one, a comment, a blank line
 * or the end of the text closes it.
 */
#include "platform/text/po_file.hpp"

#include <fstream>
#include <sstream>

namespace khana {

bool validUtf8(const std::string& s) {
    std::size_t i = 0, n = s.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the length; 0 marks a byte that cannot start a character,
        // such as a stray continuation byte.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > n) return false;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        for (std::size_t k = 1; k < len; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 0x2) return false;
            // Each continuation byte adds six bits: E0 A4 B9 goes from 0 to 0x24 to 0x939.
            cp = (cp << 6) | (d & 0x3F);
        }
        // A value that would fit a shorter form is overlong: C0 80 decodes to 0, below the 0x80
        // that two bytes must reach.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

// Expects text that validUtf8 accepts: continuation bytes are masked here without a check of their
// top bits. A sequence cut short by the end of the string stops the decoding.
std::u32string codePoints(const std::string& s) {
    std::u32string out;
    std::size_t i = 0, n = s.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + len > n) break;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

namespace {

// Good for one run() only: the line count, the pending message and the entries all live in
// members, and run() moves the entries out at the end.
class Reader {
public:
    Reader(const std::string& label) : label_(label) {}

    std::vector<PoEntry> run(const std::string& text) {
        if (text.size() > PoFile::kMaxBytes)
            throw PoError(label_ + ":0: a catalogue is at most " + std::to_string(PoFile::kMaxBytes) + " bytes");
        std::istringstream in(text);
        std::string l;
        while (std::getline(in, l)) {
            ++line_;
            if (!l.empty() && l.back() == '\r') l.pop_back();
            std::size_t b = l.find_first_not_of(" \t");
            if (b == std::string::npos) {
                finish();
                continue;
            }
            l = l.substr(b);
            if (l[0] == '#') {
                if (l.rfind("#~", 0) == 0) continue;  // an obsolete message, kept by the tools for reference
                // The message before must be closed first, because finish() clears fuzzy_; the
                // flag set below belongs to the message that follows.
                if (field_ != Field::None) finish();
                if (l.rfind("#,", 0) == 0 && l.find("fuzzy") != std::string::npos) fuzzy_ = true;
                continue;
            }
            if (l[0] == '"') {
                // A continued string is appended to whichever field was opened last, so one has to
                // be open.
                if (field_ == Field::None) fail("a string with no msgid or msgstr before it");
                *target() += unquote(l);
                continue;
            }
            std::size_t sp = l.find_first_of(" \t");
            std::string key = l.substr(0, sp), rest = sp == std::string::npos ? "" : l.substr(l.find_first_not_of(" \t", sp));
            if (key == "msgctxt") {
                // If the message before has no msgstr yet, finish() fails here and the new context
                // does not overwrite it.
                if (field_ != Field::None) finish();
                field_ = Field::Context;
                entry_ = {};
                entry_.fuzzy = fuzzy_;
            } else if (key == "msgid") {
                // After a msgstr this msgid starts a new message, and finish() puts field_ back to
                // None so that the reset below happens. After a msgctxt field_ is Context, and the
                // entry is kept along with its context.
                if (field_ == Field::Str) finish();
                if (field_ == Field::Id) fail("msgid comes twice");
                if (field_ == Field::None) entry_ = {}, entry_.fuzzy = fuzzy_;
                field_ = Field::Id;
                entry_.line = line_;
            } else if (key == "msgstr") {
                if (field_ != Field::Id) fail("msgstr with no msgid before it");
                field_ = Field::Str;
            } else if (key == "msgid_plural" || key.rfind("msgstr[", 0) == 0) {
                fail("plural forms are not used by the game (" + key + ")");
            } else {
                fail("expected msgctxt, msgid, msgstr, a string or a comment, found \"" + l.substr(0, 40) + "\"");
            }
            *target() = unquote(rest);
        }
        // The last message may have no blank line after it, so the end of the text closes it too.
        finish();
        return std::move(entries_);
    }

private:
    enum class Field { None, Context, Id, Str };

    [[noreturn]] void fail(const std::string& why) const { throw PoError(label_ + ":" + std::to_string(line_) + ": " + why); }

    // Callers make sure a field is open first; the default case stands for Str.
    std::string* target() {
        switch (field_) {
            case Field::Context: return &entry_.context;
            case Field::Id: return &entry_.id;
            default: return &entry_.translation;
        }
    }

    std::string unquote(const std::string& s) const {
        // The size test keeps a single quote mark from counting as both the opening and the
        // closing one.
        if (s.size() < 2 || s.front() != '"' || s.back() != '"') fail("a string starts and ends with \"");
        std::string out;
        for (std::size_t i = 1; i + 1 < s.size(); ++i) {
            char c = s[i];
            if (c == '"') fail("a \" inside a string is written \\\"");
            if (c != '\\') {
                out += c;
                continue;
            }
            // The last character is the closing quote and cannot be part of an escape. In "a\" the
            // backslash is at index 2 of 4, and 2 + 2 >= 4 fails.
            if (i + 2 >= s.size()) fail("a string ends in a lone \\");
            switch (s[++i]) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                default: fail(std::string("unknown escape \\") + s[i]);
            }
        }
        // Checked for each quoted piece on its own, so a character may not be split between two
        // continued strings.
        if (!validUtf8(out)) fail("a string that is not UTF-8");
        return out;
    }

    void finish() {
        if (field_ == Field::None) return;
        if (field_ != Field::Str) fail("a message with no msgstr");
        field_ = Field::None;
        fuzzy_ = false;
        // An empty id with no context is the header: it is checked but not stored. The entry left
        // behind is reset by the next msgid or msgctxt.
        if (entry_.id.empty() && entry_.context.empty()) {
            header(entry_.translation);
            return;
        }
        for (const PoEntry& e : entries_)
            if (e.id == entry_.id && e.context == entry_.context)
                throw PoError(label_ + ":" + std::to_string(entry_.line) + ": the message \"" + entry_.id.substr(0, 60) +
                              "\" is given twice (first at line " + std::to_string(e.line) + ")");
        entries_.push_back(std::move(entry_));
        entry_ = {};
    }

    void header(const std::string& h) const {
        std::size_t at = h.find("charset=");
        if (at == std::string::npos) return;
        // The name runs from after the 8 characters of "charset=" to a space, newline or
        // semicolon. Without one of these the count is huge, and substr stops at the end of the
        // header.
        std::string cs = h.substr(at + 8, h.find_first_of(" \n;", at) - at - 8);
        for (char& c : cs) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        // "CHARSET" is what gettext templates hold before a real charset is filled in, so it
        // passes, as does a header that names none.
        if (cs != "UTF-8" && cs != "CHARSET") throw PoError(label_ + ":0: the catalogue is in " + cs + "; the game reads UTF-8");
    }

    std::string label_;
    int line_ = 0;
    Field field_ = Field::None;
    bool fuzzy_ = false;
    PoEntry entry_;
    std::vector<PoEntry> entries_;
};

}  // namespace

std::vector<PoEntry> PoFile::parse(const std::string& text, const std::string& label) { return Reader(label).run(text); }

std::vector<PoEntry> PoFile::read(const std::string& path, const std::string& label) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PoError(label + ":0: cannot be read");
    std::string text;
    char buf[65536];
    // The last read usually comes up short and fails, yet gcount() still tells of bytes to keep:
    // 70000 bytes arrive as 65536, then 4464, and a third read of 0 ends the loop.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<std::size_t>(in.gcount()));
        // Testing inside the loop stops an oversized file within one buffer of the limit, before
        // the rest is loaded.
        if (text.size() > kMaxBytes) throw PoError(label + ":0: a catalogue is at most " + std::to_string(kMaxBytes) + " bytes");
    }
    return parse(text, label);
}

// Escapes the same five characters that Reader::unquote turns back, so valid UTF-8 text survives
// the round trip; a change to one needs the same change in the other.
std::string PoFile::quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

}  // namespace khana
