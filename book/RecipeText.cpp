/*
 * Fills a page from one recipe file. awake reads the recipe once through load, then writes each
 * part whose reference is set, using the static line builders, which need only a Recipe.
 */
#include "book/RecipeText.hpp"

#include "book/RecipeFile.hpp"
#include "platform/core/fault.hpp"
#include "platform/core/world.hpp"
#include "platform/services/services.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"

namespace khana {

std::string RecipeText::factsLine(const Recipe& r) { return "Serves " + r.serves + "   \u00b7   " + r.time; }

std::string RecipeText::ingredientLines(const Recipe& r) {
    std::string out;
    // Each entry starts with a bullet, so out is empty only before the first one and no break
    // leads the text.
    for (const std::string& i : r.ingredients) out += (out.empty() ? "" : "\n") + std::string("\u2022 ") + i;
    return out;
}

std::string RecipeText::stepLines(const Recipe& r) {
    std::string out;
    for (std::size_t i = 0; i < r.steps.size(); ++i) out += (i ? "\n" : "") + std::to_string(i + 1) + ". " + r.steps[i];
    return out;
}

Recipe RecipeText::load(World& world, const std::string& name) {
    std::string label = "assets/recipes/" + name;
    // Refused before the path is built, so such a name never reaches the file system.
    if (!RecipeFile::plainName(name)) throw SceneFault("RecipeText: \"" + name + "\" is not a recipe file name (NAME.txt in assets/recipes)");
    auto* services = world.system<Services>();
    if (!services) throw SceneFault("this world has no services (asked by RecipeText)");
    try {
        return RecipeFile::read(RecipeFile::folder(services->urls().gameDir()) / name, label);
    } catch (const RecipeError& e) {
        // Keeps the reader's message but changes the type to the one used for scene faults.
        throw SceneFault(e.what());
    }
}

void RecipeText::awake() {
    // A throw here comes before any part is written, so the page keeps its former texts.
    Recipe r = load(world(), recipe);
    if (UIText* t = title.get()) t->text = r.title;
    if (UIImage* p = picture.get()) p->sprite = SpriteName{r.picture};
    if (UIText* t = facts.get()) t->text = factsLine(r);
    if (UIText* t = about.get()) t->text = r.about;
    if (UIText* t = ingredients.get()) t->text = ingredientLines(r);
    if (UIText* t = steps.get()) t->text = stepLines(r);
}

}  // namespace khana
