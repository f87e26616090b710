/*
 * Cuts one script line into bare words and quoted strings for the parser, and reads decimal
 * numbers out of words. Each token keeps its offsets into the line, so a caller can take the raw
 * text back out. An unclosed string ends the scan with an error, beside the tokens found before
 * it.
 */
#include "platform/automation/script_lexer.hpp"

#include <cmath>

#include "platform/core/number_text.hpp"

namespace khana::automation {

namespace {
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
bool digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

LexedLine lexLine(std::string_view line) {
    LexedLine out;
    out.contentEnd = line.size();
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (blank(c)) {
            ++i;
            continue;
        }
        if (c == '#') {
            out.contentEnd = i;
            break;
        }
        Token t;
        t.begin = i;
        if (c == '"') {
            t.kind = Token::Kind::String;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char s = line[i++];
                if (s == '"') {
                    closed = true;
                    break;
                }
                if (s == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) s = line[i++];
                t.text += s;
            }
            if (!closed) {
                out.error = "a string is not closed (missing \")";
                return out;
            }
        } else {
            while (i < line.size() && !blank(line[i]) && line[i] != '"' && line[i] != '#') t.text += line[i++];
        }
        t.end = i;
        out.tokens.push_back(std::move(t));
    }
    return out;
}

std::optional<double> parseDecimal(std::string_view w) {
    std::size_t i = 0;
    if (i < w.size() && (w[i] == '-' || w[i] == '+')) ++i;
    std::size_t intDigits = 0, fracDigits = 0;
    while (i < w.size() && digit(w[i])) ++i, ++intDigits;
    if (i < w.size() && w[i] == '.') {
        ++i;
        while (i < w.size() && digit(w[i])) ++i, ++fracDigits;
    }
    // The whole word must be used up and hold at least one digit: "5." and ".5" get past this
    // test, "-", "." and "1e3" do not.
    if (i != w.size() || intDigits + fracDigits == 0) return std::nullopt;
    std::string_view body = w[0] == '+' ? w.substr(1) : w;
    std::optional<double> v = decimalValue(body);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

}  // namespace khana::automation
