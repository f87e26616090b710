#pragma once
// Numbers to text and back without the locale, the same on every platform. The standard
// library's to_chars/from_chars do it where they handle floating point; the browser's library
// has them only for integers, so there the C library does it, checked to round-trip.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace khana {

// The shortest text that reads back as exactly `value` ("2.5", "3", "0.1").
inline std::string shortestText(float value) {
#ifdef __cpp_lib_to_chars
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc()) return "0";
    return std::string(text, end);
#else
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
#endif
}

// A plain decimal ("12", "-0.5", "3.") as a double; nothing when the whole text is not one.
// The caller checks the form first: this only converts.
inline std::optional<double> decimalValue(std::string_view text) {
    double v = 0;
#ifdef __cpp_lib_to_chars
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
#else
    std::string copy(text);
    char* end = nullptr;
    v = std::strtod(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size()) return std::nullopt;
#endif
    return v;
}

}  // namespace khana
