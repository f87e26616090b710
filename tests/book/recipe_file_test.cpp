// The recipe files: real recipes a parent reads aloud, in files the loader checks line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>

#include <sys/stat.h>
#include <unistd.h>

#include "book/RecipeFile.hpp"
#include "platform/render/asset_manifest.hpp"

namespace khana::test {
namespace {

namespace fs = std::filesystem;

// A directory is listed in no particular order, so the paths are sorted. The test of the six
// dishes relies on this, because it pairs the first files with its names by position.
std::vector<fs::path> recipeFiles() {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(RecipeFile::folder(KHANA_SOURCE_DIR))) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

std::string lower(std::string s) {
    // std::tolower is undefined for negative values, and the bytes of signs such as "°" can be
    // negative in a plain char, hence the cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

TEST(RecipeFiles, TwentyTwoRecipesTheSixDishesOfTheGameFirst) {
    auto files = recipeFiles();
    // An ASSERT, because the loop below indexes the first six files and must not run on a shorter
    // list.
    ASSERT_EQ(files.size(), 22u);
    const char* game[] = {"biryani", "juice", "samosa", "fries", "dates", "kheer"};
    for (std::size_t i = 0; i < 6; ++i) {
        Recipe r = RecipeFile::read(files[i], files[i].filename().string());
        EXPECT_NE(lower(r.title).find(game[i]), std::string::npos) << r.title;
    }
}

TEST(RecipeFiles, EachReadsWithAPackagedPictureAndAmountsForItsIngredients) {
    const AssetManifest& manifest = AssetManifest::of(KHANA_SOURCE_DIR);
    // Searched for anywhere in the line: "2 spoons chopped almonds" passes by its digit and "oil
    // for frying" by "for ".
    const std::regex amount("[0-9]|a handful|a pinch|a few|a little|a handful|to taste|for ");
    for (const fs::path& f : recipeFiles()) {
        SCOPED_TRACE(f.filename().string());
        Recipe r = RecipeFile::read(f, f.filename().string());
        EXPECT_NE(manifest.sprite(r.picture), nullptr) << r.picture;
        EXPECT_GE(r.ingredients.size(), 3u);
        EXPECT_GE(r.steps.size(), 5u);
        for (const std::string& i : r.ingredients) EXPECT_TRUE(std::regex_search(i, amount)) << "no amount: " << i;
        EXPECT_NE(r.steps.front().find("Wash your hands"), std::string::npos) << "the first step washes hands";
    }
}

TEST(RecipeFiles, EveryStepWithHeatOrAKnifeIsDoneWithAGrownUp) {
    // Words of the stove and the knife at work (a food already chopped is not); putting
    // things into a blender jug is not running it. "With a grown-up, ..." or "A grown-up fries ...".
    const std::regex risky(
        "\\b(fry|fries|frying|boil|boiling|bake|oven|roast|toast|simmer|stove|heat|hot|cook|cooking|knife|knives|cut|cutting|"
        "chop|chopping|slice|slicing|grate|grating|peeler|blend|blending|tin)\\b",
        std::regex::icase);
    // Counts the steps the pattern caught, so that the test cannot pass merely because the pattern
    // stopped matching.
    int risky_steps = 0;
    for (const fs::path& f : recipeFiles()) {
        Recipe r = RecipeFile::read(f, f.filename().string());
        for (std::size_t i = 0; i < r.steps.size(); ++i) {
            if (!std::regex_search(r.steps[i], risky)) continue;
            ++risky_steps;
            // Lowered first, so "A grown-up fries" and "With a grown-up," both count. The step is
            // printed as i + 1 because recipes number their steps from one.
            EXPECT_NE(lower(r.steps[i]).find("grown-up"), std::string::npos) << f.filename() << " step " << i + 1 << ": " << r.steps[i];
        }
    }
    EXPECT_GT(risky_steps, 40);
}

// What a parent must be told wherever a recipe brings in something that can hurt a small child.
// `where` is looked for in the ingredients and steps; `needs` in the step that mentions `where`
// (or, with `anyStep`, in some step of that recipe).
struct SafetyRule {
    // Opens each fault line, as in "honey: no step says ...", and the cases further down compare
    // that beginning.
    const char* what;
    const char* where;
    // A regular expression too, and quoted as it stands in the fault message.
    const char* needs;
    // When false, each step that mentions the thing must carry the warning itself. When true, one
    // step anywhere in the recipe is enough.
    bool anyStep;
};

// One word may set off several rules: "bake" asks for a grown-up with a temperature and also for
// oven gloves. The word boundaries keep finished work out, so "chopped almonds" counts as nuts but
// not as knife work. Both patterns are compiled without regard to case.
const SafetyRule kSafety[] = {
    {"honey", "\\bhoney\\b", "never honey for babies under one year", false},
    {"whole grapes", "\\bgrapes?\\b", "cut grapes into quarters for small children", true},
    {"nuts", "\\b(nuts?|almonds?|cashews?|pistachios?|peanuts?|walnuts?)\\b", "allergic to nuts", true},
    {"hot oil", "\\bhot oil\\b|for frying", "^A grown-up .*Hot oil is only for grown-ups\\.", true},
    {"the oven", "\\b(oven|bake|baking tray)\\b", "grown-up.*\\b[0-9]+ °C", true},
    {"the hot tray", "\\bbake\\b", "oven gloves", true},
    {"knives", "\\b(knife|knives|cut|chop|slice|grate|peeler)\\b", "grown-up", false},
    {"whole spices", "cardamom pods|cinnamon stick|[0-9] cloves\\b", "[Tt]ake the .* out before serving", true},
};

// What the rules above find missing in a recipe, one line each: "honey: ...".
std::vector<std::string> safetyFaults(const Recipe& r) {
    // For each rule the ingredients and steps are first searched for the thing itself, and then
    // the warning is looked for where `anyStep` says. Faults come in the order of kSafety, and an
    // empty list means that every rule that applies is met.
    std::vector<std::string> faults;
    for (const SafetyRule& rule : kSafety) {
        const std::regex where(rule.where, std::regex::icase);
        const std::regex needs(rule.needs, std::regex::icase);
        bool anywhere = false;
        // An ingredient alone brings the rule into force, even if no step names it again.
        for (const std::string& i : r.ingredients) anywhere = anywhere || std::regex_search(i, where);
        bool told = false;
        for (const std::string& s : r.steps) {
            if (!std::regex_search(s, where)) continue;
            anywhere = true;
            // The mention is noted, but the warning may stand in any other step, so it is looked
            // for after this loop.
            if (rule.anyStep) continue;
            if (!std::regex_search(s, needs)) faults.push_back(std::string(rule.what) + ": \"" + s + "\" does not say \"" + rule.needs + "\"");
            // Set even when a fault was just added. Otherwise "Stir in the honey." would be
            // reported twice, once for the step and once more as "no step says".
            told = true;
        }
        // The recipe has nothing to do with this rule, so a missing warning is no fault.
        if (!anywhere) continue;
        if (rule.anyStep)
            for (const std::string& s : r.steps) told = told || std::regex_search(s, needs);
        // Without `anyStep` this is reached when only the ingredients name the thing: "1 spoon
        // honey" with the step "Stir it." gives "honey: no step says ...".
        if (!told) faults.push_back(std::string(rule.what) + ": no step says \"" + rule.needs + "\"");
    }
    return faults;
}

TEST(RecipeFiles, EveryRecipeSaysWhatKeepsASmallChildSafe) {
    for (const fs::path& f : recipeFiles()) {
        Recipe r = RecipeFile::read(f, f.filename().string());
        // ADD_FAILURE does not stop the test, so one run lists the faults of all recipes.
        for (const std::string& fault : safetyFaults(r)) ADD_FAILURE() << f.filename().string() << ": " << fault;
    }
}

TEST(RecipeFiles, TheSafetyRulesFindWhatARecipeLeavesUnsaid) {
    struct Case {
        std::vector<std::string> ingredients, steps;
        std::string fault;  // the start of the one fault found
    };
    // Each case breaks one rule and satisfies or avoids the others. The potatoes in "a hot oven
    // with oven gloves" lack only the temperature, and those baked "at 220 °C" lack only the
    // gloves.
    const Case cases[] = {
        {{"1 spoon honey"}, {"Wash your hands.", "Stir in the honey."}, "honey: \"Stir in the honey.\""},
        {{"1 spoon honey"}, {"Wash your hands.", "Stir it."}, "honey: no step"},
        {{"a handful of grapes"}, {"Wash your hands.", "Put the grapes in a bowl."}, "whole grapes: no step"},
        {{"2 spoons chopped almonds"}, {"Wash your hands.", "Scatter the almonds on top."}, "nuts: no step"},
        {{"oil for frying"}, {"Wash your hands.", "With a grown-up, drop spoonfuls into hot oil. Stand well back."}, "hot oil: no step"},
        {{"4 potatoes"}, {"Wash your hands.", "With a grown-up, bake them in a hot oven with oven gloves."}, "the oven: no step"},
        {{"4 potatoes"}, {"Wash your hands.", "With a grown-up, bake them at 220 °C."}, "the hot tray: no step"},
        {{"1 apple"}, {"Wash your hands.", "Cut the apple into cubes."}, "knives: \"Cut the apple"},
        {{"1 cinnamon stick", "rice"}, {"Wash your hands.", "With a grown-up, cook the rice with the cinnamon."}, "whole spices: no step"},
    };
    for (const Case& c : cases) {
        Recipe r;
        r.ingredients = c.ingredients;
        r.steps = c.steps;
        std::vector<std::string> faults = safetyFaults(r);
        // Exactly one fault also shows that the other rules kept quiet. It must be an ASSERT,
        // since the next line reads faults[0].
        ASSERT_EQ(faults.size(), 1u) << c.fault;
        // rfind with position 0 can match only at the very start, so this asks whether the fault
        // begins with the expected words.
        EXPECT_EQ(faults[0].rfind(c.fault, 0), 0u) << faults[0];
    }
}

TEST(RecipeFiles, ACupIs250MillilitresInEveryRecipe) {
    // Groups 1 to 3 hold whole cups, an optional half or quarter, and the millilitres. Groups 4 to
    // 6 hold a bare fraction and its millilitres. "1 1/2 cups (375 ml)" fills the first set and
    // "3/4 cup (190 ml)" the second.
    const std::regex cup("([0-9]+)( 1/2| 1/4)? cups? \\(([0-9]+) ml\\)|([0-9]+)/([0-9]+) cup \\(([0-9]+) ml\\)");
    int cups = 0;
    for (const fs::path& f : recipeFiles()) {
        Recipe r = RecipeFile::read(f, f.filename().string());
        for (const std::string& i : r.ingredients) {
            std::smatch m;
            if (!std::regex_search(i, m, cup)) continue;
            ++cups;
            // Group 1 tells which form matched. "1 1/2" becomes 1 + 0.5 = 1.5, and "3/4" becomes 3
            // / 4 = 0.75. An absent group 2 compares as empty and adds nothing.
            double amount = m[1].matched ? std::stod(m[1]) + (m[2] == " 1/2" ? 0.5 : m[2] == " 1/4" ? 0.25 : 0.0) : std::stod(m[4]) / std::stod(m[5]);
            int ml = std::stoi(m[1].matched ? m[3].str() : m[6].str());
            // The 5 ml of play allow rounded figures: 3/4 of a cup is 187.5 ml and may be written
            // as 190.
            EXPECT_NEAR(amount * 250, ml, 5) << f.filename() << ": " << i;
        }
    }
    // Lines in another form are skipped above, so this makes sure that enough of them were really
    // measured.
    EXPECT_GT(cups, 10);
}

struct Broken {
    std::string text;
    // The whole message, compared for equality, so a change of wording in the loader has to be
    // made here too.
    std::string message;
};

constexpr const char* kHead = "title: Toast\npicture: p\nserves: 2\ntime: 5 minutes\nabout: Warm bread.\n";

TEST(RecipeFiles, AFaultIsNamedByFileAndLine) {
    const std::string head = kHead;
    const Broken cases[] = {
        {"title: Toast\ntitle: Toast\n", "r.txt:2: \"title:\" is given twice"},
        {"colour: red\n", "r.txt:1: unknown key \"colour\" (title, picture, serves, time, about)"},
        {"just words\n", "r.txt:1: expected \"key: value\", found \"just words\""},
        {"title:\n", "r.txt:1: \"title:\" is empty"},
        {"steps:\n", "r.txt:1: \"steps:\" comes once, after the ingredients"},
        {"title: Toast\npicture: p\nserves: 2\ntime: 5\ningredients:\n- 1 slice bread\nsteps:\n1. Wash your hands.\n", "r.txt:0: no \"about:\" line"},
        {head + "ingredients:\n1 slice bread\n", "r.txt:7: an ingredient starts with \"- \", found \"1 slice bread\""},
        {head + "ingredients:\n- 1 slice\nsteps:\n1. Wash.\n3. Eat.\n", "r.txt:10: expected step 2, found step 3"},
        {head + "ingredients:\n- 1 slice\nsteps:\nWash.\n", "r.txt:9: a step starts with its number and \". \", found \"Wash.\""},
        {head + "ingredients:\n- 1 slice\nsteps:\n", "r.txt:0: no steps"},
        {head + "ingredients:\nsteps:\n1. Wash.\n", "r.txt:0: no ingredients"},
        {head + "ingredients:\n- 1 slice\nsteps:\n1. " + std::string(111, 'a') + "\n",
         "r.txt:9: step 1 is 111 characters long; at most 110 fit the page"},
    };
    for (const Broken& b : cases) {
        try {
            RecipeFile::parse(b.text, "r.txt");
            // Reached only if parse() accepted the text. Without it a fault that went unnoticed
            // would pass.
            ADD_FAILURE() << "read without a fault: " << b.text;
        } catch (const RecipeError& e) {
            EXPECT_EQ(std::string(e.what()), b.message);
        }
    }
}

TEST(RecipeFiles, ReadsCommentsBlankLinesAndEveryPart) {
    // The second ingredient is indented on purpose. The dash and the step number are markers and
    // do not appear in the values read.
    Recipe r = RecipeFile::parse(std::string("# a note\n") + kHead + "\ningredients:\n- 1 slice bread\n  - 1 spoon butter\n\nsteps:\n1. Wash your hands.\n2. With a grown-up, toast it.\n",
                                 "r.txt");
    EXPECT_EQ(r.title, "Toast");
    EXPECT_EQ(r.about, "Warm bread.");
    EXPECT_EQ(r.ingredients, (std::vector<std::string>{"1 slice bread", "1 spoon butter"}));
    EXPECT_EQ(r.steps, (std::vector<std::string>{"Wash your hands.", "With a grown-up, toast it."}));
}

TEST(RecipeFiles, ANameFromTheSceneStaysInsideTheRecipeFolder) {
    for (const char* ok : {"07-raita.txt", "a_b.c.txt"}) EXPECT_TRUE(RecipeFile::plainName(ok)) << ok;
    // Refused in turn for a way up, an absolute path, a leading dot, a missing ".txt", a slash,
    // being empty and a space. Dots and underscores inside a name are fine, as "a_b.c.txt" shows.
    for (const char* bad : {"../settings.txt", "/etc/passwd.txt", ".hidden.txt", "raita", "sub/raita.txt", "", "a b.txt"})
        EXPECT_FALSE(RecipeFile::plainName(bad)) << bad;
}

TEST(RecipeFiles, AreReadOnlyAsPlainFilesOfAFewKilobytesAndNeverWaitedOn) {
    // The process id in the name keeps two runs at the same time out of each other's folder.
    auto dir = fs::temp_directory_path() / ("khana-recipes-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // One byte over the limit, the smallest file that must be refused for its size.
    std::ofstream(dir / "big.txt") << std::string(RecipeFile::kMaxBytes + 1, 'a');
    ASSERT_EQ(mkfifo((dir / "fifo.txt").c_str(), 0600), 0);  // nobody writes to it: an open that waited would never return
    // Named like a recipe, so that it is turned away for being a folder and not for its name.
    fs::create_directory(dir / "folder.txt");
    struct Row {
        const char* name;
        const char* says;
    } rows[] = {
        {"fifo.txt", "fifo.txt:0: cannot read the recipe (not a plain file)"},
        {"folder.txt", "folder.txt:0: cannot read the recipe (not a plain file)"},
        {"missing.txt", "missing.txt:0: cannot read the recipe (cannot open the file)"},
        {"big.txt", "big.txt:0: a recipe file is at most 16384 bytes"},
    };
    for (auto& r : rows) {
        try {
            // The path says what to open and the second argument what to call it, so the messages
            // hold the short name and not the temporary folder.
            RecipeFile::read(dir / r.name, r.name);
            ADD_FAILURE() << r.name << " was read";
        } catch (const RecipeError& e) {
            EXPECT_EQ(std::string(e.what()), r.says);
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace khana::test
