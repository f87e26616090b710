/*
 * Turns JSON colours into float channels and component types into names for messages, throwing
 * FieldError on a malformed colour.
 */
#include "platform/core/field_codec.hpp"

#include "platform/core/registry.hpp"

namespace khana {

Color parseColor(const nlohmann::json& j) {
    if (j.is_string()) {
        auto s = j.get<std::string>();
        // The length is settled first, so the digit pairs read below lie inside the string.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') throw FieldError("expected \"#rrggbb\" or \"#rrggbbaa\"");
        auto hex = [&](std::size_t i) {
            unsigned v = 0;
            for (std::size_t k = i; k < i + 2; ++k) {
                char ch = s[k];
                int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
                if (d < 0) throw FieldError("bad hex colour \"" + s + "\"");
                // Two digits make one channel: in "#ff8000" the pair ff is 15 * 16 + 15 = 255,
                // giving 1.0, and 80 is 128, giving about 0.502.
                v = v * 16 + static_cast<unsigned>(d);
            }
            return static_cast<float>(v) / 255.0f;
        };
        return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throw FieldError("expected [r, g, b] or [r, g, b, a]");
    return {jsonNumber(j[0]), jsonNumber(j[1]), jsonNumber(j[2]), j.size() == 4 ? jsonNumber(j[3]) : 1.0f};
}

// An unregistered type gets a generic word instead of an error.
std::string componentTypeName(std::type_index type) {
    if (auto* info = Registry::global().find(type)) return info->name;
    return "component";
}

}  // namespace khana
