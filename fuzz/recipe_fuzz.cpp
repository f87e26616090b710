// Feeds arbitrary bytes to the recipe book as one of its recipe files: the file is read as the
// book reads its pages (assets/recipes/NAME.txt of the game's folder) and shown on a page whose
// texts RecipeText fills. A recipe the book takes keeps to what fits the page; one it refuses
// gives one line "assets/recipes/NAME.txt:LINE: why", with a line inside the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "book/RecipeFile.hpp"
#include "book/RecipeText.hpp"
#include "platform/automation/data_dir.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/services/services.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"

using namespace khana;
namespace fs = std::filesystem;

namespace {

const std::string kName = "fuzz.txt";

// A game folder holding only the recipe under test.
const fs::path& gameDir() {
    static TempDir dir;
    static fs::path root = [] {
        fs::create_directories(RecipeFile::folder(dir.path()));
        return fs::path(dir.path());
    }();
    return root;
}

std::size_t chars(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

void check(bool ok) {
    if (!ok) std::abort();
}

// A fault line names the file, then a line number no later than the file's last line.
void checkFault(const std::string& what, const std::string& text) {
    const std::string head = "assets/recipes/" + kName + ":";
    check(what.rfind(head, 0) == 0);
    std::size_t colon = what.find(": ", head.size());
    check(colon != std::string::npos && colon > head.size() && colon + 2 < what.size());
    std::string number = what.substr(head.size(), colon - head.size());
    check(number.find_first_not_of("0123456789") == std::string::npos && number.size() < 9);
    long lines = 1;
    for (char c : text) lines += c == '\n';
    check(std::stol(number) <= lines);
}

void checkFits(const Recipe& r) {
    for (const std::string* s : {&r.title, &r.picture, &r.serves, &r.time, &r.about}) check(!s->empty());
    check(chars(r.title) <= RecipeFile::kMaxTitle && chars(r.about) <= RecipeFile::kMaxAbout);
    check(!r.ingredients.empty() && r.ingredients.size() <= RecipeFile::kMaxIngredients);
    check(!r.steps.empty() && r.steps.size() <= RecipeFile::kMaxSteps);
    for (auto& i : r.ingredients) check(!i.empty() && chars(i) <= RecipeFile::kMaxIngredient);
    for (auto& s : r.steps) check(!s.empty() && chars(s) <= RecipeFile::kMaxStep);
}

template <class T>
Ref<T> refTo(T* c) {
    return Ref<T>(c->ref().life());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setQuiet(true);
    (void)gameDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(RecipeFile::folder(gameDir()) / kName, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    World world;
    world.addSystem<Services>(world, ServicesOptions{"", gameDir().string(), "", "", 1u});
    std::string fault;
    world.onFault = [&](const std::string& f) { fault = f; };

    // The page: hidden while it is made, filled when it is first shown.
    Object& page = world.createObject("Page");
    page.setActive(false);
    auto text_of = [&](const char* name) { return &world.createObject(name, &page).addComponent<UIText>(); };
    UIText* title = text_of("Title");
    UIText* facts = text_of("Facts");
    UIText* about = text_of("About");
    UIText* ingredients = text_of("Ingredients");
    UIText* steps = text_of("Steps");
    UIImage* picture = &world.createObject("Picture", &page).addComponent<UIImage>();
    RecipeText& shown = page.addComponent<RecipeText>();
    shown.recipe = kName;
    shown.title = refTo(title);
    shown.facts = refTo(facts);
    shown.about = refTo(about);
    shown.ingredients = refTo(ingredients);
    shown.steps = refTo(steps);
    shown.picture = refTo(picture);
    page.setActive(true);
    world.frame(1.0 / 60);

    Recipe r;
    try {
        r = RecipeFile::read(RecipeFile::folder(gameDir()) / kName, "assets/recipes/" + kName);
    } catch (const RecipeError& e) {
        checkFault(e.what(), text);
        check(world.faultCount() == 1 && fault.find(e.what()) != std::string::npos);
        return 0;
    }
    checkFits(r);
    check(world.faultCount() == 0);
    check(title->text == r.title && picture->sprite.name == r.picture && about->text == r.about);
    check(facts->text == RecipeText::factsLine(r));
    check(ingredients->text == RecipeText::ingredientLines(r) && steps->text == RecipeText::stepLines(r));
    return 0;
}
