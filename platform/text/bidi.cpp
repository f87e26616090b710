/*
 * Reorders a line for a renderer that lays every character out right to left. The text is decoded
 * to code points, left-to-right runs are found and reversed in place, and the result is encoded
 * back to UTF-8. The scan goes forward once, with the small character tests deciding where a run
 * starts and what may extend it.
 */
#include "platform/text/bidi.hpp"

#include <algorithm>

#include "platform/text/po_file.hpp"

namespace khana {

namespace {

bool digit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 0x660 && c <= 0x669) || (c >= 0x6F0 && c <= 0x6F9); }
bool latin(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7); }
// Between two digits these join them into one number: "1/2", "2.5", "10:30", "1,000", "3-4".
bool numberSeparator(char32_t c) { return c == '.' || c == ',' || c == ':' || c == '/' || c == '-' || c == '+' || c == 0x66B || c == 0x66C; }
// Next to a number these go with it: "50%", "220°".
bool numberSign(char32_t c) { return c == '%' || c == 0xB0 || c == '#' || c == '$' || c == 0x20B9; }

// The value picks the length, and each byte after the first carries six bits: 0x663 becomes 0xD9
// 0xA3.
std::string utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

std::string forRightToLeft(const std::string& text) {
    std::u32string s = codePoints(text);
    std::size_t n = s.size();
    // False past the end, so testing ltr(i + 1) first keeps the read of s[i + 1] in bounds.
    auto ltr = [&](std::size_t i) { return i < n && (digit(s[i]) || latin(s[i])); };
    for (std::size_t i = 0; i < n;) {
        if (!ltr(i) && !(numberSign(s[i]) && ltr(i + 1) && digit(s[i + 1]))) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < n) {
            if (ltr(end)) {
                ++end;
            } else if (numberSeparator(s[end]) && digit(s[end - 1]) && end + 1 < n && digit(s[end + 1])) {
                // Steps over the separator and the digit after it, so s[end - 1] is a digit again.
                // In "1/2" end goes from 1 to 3 and the reversal gives "2/1"; in "5." the dot has
                // no digit after it and stays outside the run.
                end += 2;
            } else if (s[end] == ' ' && latin(s[end - 1]) && end + 1 < n && latin(s[end + 1])) {
                end += 2;
            } else if (numberSign(s[end]) && digit(s[end - 1])) {
                ++end;
            } else {
                break;
            }
        }
        std::reverse(s.begin() + static_cast<std::ptrdiff_t>(i), s.begin() + static_cast<std::ptrdiff_t>(end));
        // Going on after the run keeps its reversed characters from being scanned and turned
        // again.
        i = end;
    }
    return utf8(s);
}

}  // namespace khana
