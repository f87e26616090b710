/*
 * Works out what a UI text shows and where it sits in its box. The anchor functions read a
 * TextAnchor as a cell of a 3 by 3 grid, so they depend on the enum's row by row order.
 */
#include "platform/ui/ui_text.hpp"

#include <utility>

#include "platform/core/world.hpp"
#include "platform/text/translator.hpp"

namespace khana {

TextAnchor parseTextAnchor(const std::string& s) {
    static const std::pair<const char*, TextAnchor> names[] = {
        {"upper-left", TextAnchor::UpperLeft},     {"upper-center", TextAnchor::UpperCenter}, {"upper-right", TextAnchor::UpperRight},
        {"middle-left", TextAnchor::MiddleLeft},   {"middle-center", TextAnchor::MiddleCenter}, {"middle-right", TextAnchor::MiddleRight},
        {"lower-left", TextAnchor::LowerLeft},     {"lower-center", TextAnchor::LowerCenter}, {"lower-right", TextAnchor::LowerRight},
        {"left", TextAnchor::MiddleLeft},          {"center", TextAnchor::MiddleCenter},      {"right", TextAnchor::MiddleRight},
    };
    for (auto& [name, anchor] : names)
        if (s == name) return anchor;
    throw FieldError("unknown text alignment \"" + s + "\" (upper-left ... lower-right, or left, center, right)");
}

Vec2 anchorFactors(TextAnchor a) {
    int i = static_cast<int>(a);
    // UpperRight is 2, column 2 of row 0, and gives {1, 1}; LowerLeft is 6, column 0 of row 2, and
    // gives {0, 0}.
    return {static_cast<float>(i % 3) / 2.0f, 1.0f - static_cast<float>(i / 3) / 2.0f};
}

std::string UIText::shown() const {
    // Without values the text is not searched for places to fill, so braces in a name stay as
    // written.
    if (!translate) return values.empty() ? text : fillIn(text, values);
    return translated(world(), text, values);
}

void UIText::setMessage(const std::string& message, std::vector<std::string> v) {
    text = message;
    values = std::move(v);
    translate = true;
}

TextAnchor mirrored(TextAnchor a) {
    int i = static_cast<int>(a);
    // Keeps the row and swaps the outer columns: MiddleLeft, 3, becomes 3 - 0 + 2 = 5,
    // MiddleRight. The center column stays.
    return static_cast<TextAnchor>(i - i % 3 + (2 - i % 3));
}

}  // namespace khana
