#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace khana::automation {

// One token of a script line: a double-quoted string (escapes \" and \\ undone) or a bare
// word (anything up to a blank, a quote or a comment).
struct Token {
    enum class Kind { Word, String };
    Kind kind = Kind::Word;
    std::string text;
    std::size_t begin = 0;  // offsets into the line, for raw text such as `echo`
    std::size_t end = 0;
};

struct LexedLine {
    std::vector<Token> tokens;
    std::size_t contentEnd = 0;  // where a `#` comment begins, else the line's length
    std::optional<std::string> error;
};

LexedLine lexLine(std::string_view line);

// A decimal number as scripts write it: optional sign, digits, optional fraction.
std::optional<double> parseDecimal(std::string_view word);

}  // namespace khana::automation
