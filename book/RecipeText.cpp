/*
 * Builds the texts of a recipe page and puts them into the UI elements that are set. On awake,
 * load checks the file name, reads the recipe and turns its errors into scene faults; the line
 * builders then join the parts, passing each message through a translator. The same builders serve
 * callers without a translator, and messagesOf lists the messages the builders and awake ask to
 * have translated.
 */
#include "book/RecipeText.hpp"

#include "book/RecipeFile.hpp"
#include "platform/core/fault.hpp"
#include "platform/core/world.hpp"
#include "platform/services/services.hpp"
#include "platform/text/translator.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"

namespace khana {

namespace {
constexpr const char* kFacts = N_("Serves {0}   \u00b7   {1}");
// Each ingredient, after the language's own bullet (the Devanagari and Urdu fonts have no "•").
constexpr const char* kIngredient = N_("\u2022 {0}");
// Hands each message back unchanged, so the one-argument forms below share the code of the
// translated ones.
std::string same(const std::string& s) { return s; }
}  // namespace

std::string RecipeText::factsLine(const Recipe& r, const Translate& tr) {
    return fillIn(tr(kFacts), {tr(r.serves), tr(r.time)});
}

std::string RecipeText::ingredientLines(const Recipe& r, const Translate& tr) {
    std::string out;
    // The line break goes before each entry but the first, so the text does not end in an empty
    // line.
    for (const std::string& i : r.ingredients) out += (out.empty() ? "" : "\n") + fillIn(tr(kIngredient), {tr(i)});
    return out;
}

std::string RecipeText::stepLines(const Recipe& r, const Translate& tr) {
    std::string out;
    // Recipe keeps steps without numbers, so they are put back from the position: index 0 gives
    // "1. ".
    for (std::size_t i = 0; i < r.steps.size(); ++i) out += (i ? "\n" : "") + std::to_string(i + 1) + ". " + tr(r.steps[i]);
    return out;
}

std::string RecipeText::factsLine(const Recipe& r) { return factsLine(r, same); }
std::string RecipeText::ingredientLines(const Recipe& r) { return ingredientLines(r, same); }
std::string RecipeText::stepLines(const Recipe& r) { return stepLines(r, same); }

std::vector<std::string> RecipeText::messagesOf(const Recipe& r) {
    // The picture is left out because it is a sprite name, which is not translated.
    std::vector<std::string> out{kFacts, kIngredient, r.title, r.serves, r.time, r.about};
    out.insert(out.end(), r.ingredients.begin(), r.ingredients.end());
    out.insert(out.end(), r.steps.begin(), r.steps.end());
    return out;
}

Recipe RecipeText::load(World& world, const std::string& name) {
    std::string label = "assets/recipes/" + name;
    // The name is checked before it is joined to the folder, so one with a slash never becomes a
    // path.
    if (!RecipeFile::plainName(name)) throw SceneFault("RecipeText: \"" + name + "\" is not a recipe file name (NAME.txt in assets/recipes)");
    auto* services = world.system<Services>();
    if (!services) throw SceneFault("this world has no services (asked by RecipeText)");
    try {
        return RecipeFile::read(RecipeFile::folder(services->urls().gameDir()) / name, label);
    } catch (const RecipeError& e) {
        // The message is kept whole, so the fault still names the file and line.
        throw SceneFault(e.what());
    }
}

void RecipeText::awake() {
    Recipe r = load(world(), recipe);
    // The page reads in the language of the moment: each line is a message of its own, put
    // together here, so the whole text shows as it is.
    const World& w = world();
    // Holds the world by reference, which is enough because tr is used only within this call.
    Translate tr = [&w](const std::string& m) { return translated(w, m); };
    auto put = [](UIText* t, std::string text) {
        if (!t) return;
        t->text = std::move(text);
        t->translate = false;
    };
    put(title.get(), tr(r.title));
    if (UIImage* p = picture.get()) p->sprite = SpriteName{r.picture};
    put(facts.get(), factsLine(r, tr));
    put(about.get(), tr(r.about));
    put(ingredients.get(), ingredientLines(r, tr));
    put(steps.get(), stepLines(r, tr));
}

}  // namespace khana
