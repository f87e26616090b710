#pragma once
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"

namespace khana {

// Where a text sits inside its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Written in scene files as "upper-left" ... "lower-right"; "left", "center" and "right" are
// the middle row.
TextAnchor parseTextAnchor(const std::string& s);  // throws FieldError
// How far across (x, 0 left .. 1 right) and up (y, 0 bottom .. 1 top) the text is placed.
Vec2 anchorFactors(TextAnchor a);

template <>
struct FieldCodec<TextAnchor> : PlainCodec<TextAnchor> {
    static std::string typeName() { return "text-anchor"; }
    static TextAnchor load(const nlohmann::json& j, FieldContext& ctx) {
        return parseTextAnchor(FieldCodec<std::string>::load(j, ctx));
    }
};

// A line or block of UI text in the game's font, inside its object's RectTransform.
class UIText : public Component {
public:
    std::string text;
    float fontSize = 36;  // canvas pixels
    Color color{0.2f, 0.2f, 0.2f, 1};
    TextAnchor alignment = TextAnchor::MiddleCenter;
};

}  // namespace khana
