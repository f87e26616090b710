#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace khana {

class UIText;
class UIImage;
struct Recipe;

// Fills a page (or a contents or favourites entry) from its recipe file in assets/recipes/:
// each part that is set gets its text or picture when the object is first shown. A file that
// cannot be read is a fault naming the file and the line.
class RecipeText : public Component {
public:
    std::string recipe;  // the file's name, e.g. "07-raita.txt"
    Ref<UIText> title;
    Ref<UIImage> picture;
    Ref<UIText> facts;        // "Serves 4  ·  20 minutes"
    Ref<UIText> about;
    Ref<UIText> ingredients;  // one "•" line each
    Ref<UIText> steps;        // "1. ..." one line each

    void awake() override;

    // The texts as the page shows them, each line translated by `tr` (in English without it).
    using Translate = std::function<std::string(const std::string&)>;
    static std::string factsLine(const Recipe& r, const Translate& tr);
    static std::string ingredientLines(const Recipe& r, const Translate& tr);
    static std::string stepLines(const Recipe& r, const Translate& tr);
    static std::string factsLine(const Recipe& r);
    static std::string ingredientLines(const Recipe& r);
    static std::string stepLines(const Recipe& r);
    // The messages of a recipe: every line the page shows, and the facts line's own words.
    static std::vector<std::string> messagesOf(const Recipe& r);
    // The recipe behind a file name, from the game's folder.
    static Recipe load(World& world, const std::string& name);
};

}  // namespace khana
