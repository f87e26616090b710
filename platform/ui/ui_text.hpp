#pragma once
#include <string>
#include <vector>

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

// A line or block of UI text inside its object's RectTransform, in the font of the game's
// language. `text` is a message of the catalogues (its English text), shown translated, with
// `values` filled into its "{0}", "{1}"...; a text that is no message (a name, a number, a text
// put together from messages already translated) has `translate` off and shows as it is.
// A text too long for its box wraps, then shrinks until it fits.
class UIText : public Component {
public:
    std::string text;
    std::vector<std::string> values;
    bool translate = true;
    float fontSize = 36;  // canvas pixels
    Color color{0.2f, 0.2f, 0.2f, 1};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Drawn in the English font, left to right, whatever the language: a folder's path, which
    // the other languages' fonts have no letters for.
    bool latinFont = false;

    // What the player reads.
    std::string shown() const;
    // Sets a message and its values.
    void setMessage(const std::string& message, std::vector<std::string> v = {});
};

// Right to left, a text placed on the left of its box goes to the right, and the other way.
TextAnchor mirrored(TextAnchor a);

}  // namespace khana
