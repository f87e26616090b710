/*
 * Turns the text of a recipe file into a Recipe, or throws a RecipeError with the label and line.
 * RecipeFile::read loads the file within a size limit and passes it to parse, which runs a Parser
 * made for that one text. The parser goes line by line through three parts in fixed order, head,
 * ingredients and steps, and checks at the end that nothing is missing. The limits are checked as
 * each line is taken, so the error carries that line's number.
 */
#include "book/RecipeFile.hpp"

#include <map>
#include <set>
#include <sstream>

#include "platform/scene/scene_json.hpp"

namespace khana {

namespace {

// Dropping "\r" as well lets files with Windows line ends parse like the others. A string of
// blanks alone returns early, as substr would throw on a start of npos.
std::string trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Characters as a reader counts them: UTF-8 continuation bytes are not new characters.
std::size_t length(const std::string& s) {
    std::size_t n = 0;
    // A continuation byte has the top bits 10. In "é", bytes C3 A9, the first masks to C0 and
    // counts, the second masks to 80 and does not, giving 1.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

class Parser {
public:
    explicit Parser(std::string label) : label_(std::move(label)) {}

    Recipe run(const std::string& text) {
        std::istringstream in(text);
        std::string raw;
        while (std::getline(in, raw)) {
            ++line_;
            std::string l = trim(raw);
            // Skipped lines have already been counted, so later errors still point at the right
            // place. A '#' further along a line is ordinary text.
            if (l.empty() || l[0] == '#') continue;
            take(l);
        }
        // What is missing has no line of its own, so the errors below must not carry the number of
        // the last line read.
        line_ = 0;
        for (const char* key : {"title", "picture", "serves", "time", "about"})
            if (!keys_.count(key)) fail(std::string("no \"") + key + ":\" line");
        if (recipe_.ingredients.empty()) fail("no ingredients");
        if (recipe_.steps.empty()) fail("no steps");
        return recipe_;
    }

private:
    enum class Part { Head, Ingredients, Steps };

    // Callers rely on this never returning: head, for one, uses its iterator right after the check
    // for an unknown key.
    [[noreturn]] void fail(const std::string& why) const {
        throw RecipeError(label_ + ":" + std::to_string(line_) + ": " + why);
    }
    void limit(const std::string& what, const std::string& s, std::size_t max) const {
        if (length(s) > max)
            fail(what + " is " + std::to_string(length(s)) + " characters long; at most " + std::to_string(max) + " fit the page");
    }

    // The two headings are matched before the line goes to the current part, and only as whole
    // trimmed lines. part_ only moves forward, so a second "ingredients:" or a "steps:" straight
    // after the head fails.
    void take(const std::string& l) {
        if (l == "ingredients:") {
            if (part_ != Part::Head) fail("\"ingredients:\" comes once, before \"steps:\"");
            part_ = Part::Ingredients;
            return;
        }
        if (l == "steps:") {
            if (part_ != Part::Ingredients) fail("\"steps:\" comes once, after the ingredients");
            part_ = Part::Steps;
            return;
        }
        switch (part_) {
            case Part::Head: return head(l);
            case Part::Ingredients: return ingredient(l);
            case Part::Steps: return step(l);
        }
    }

    void head(const std::string& l) {
        // Only the first colon splits, so "time: about 1:30" gives the key "time" and the value
        // "about 1:30".
        std::size_t colon = l.find(':');
        if (colon == std::string::npos) fail("expected \"key: value\", found \"" + l + "\"");
        std::string key = trim(l.substr(0, colon)), value = trim(l.substr(colon + 1));
        static const std::map<std::string, std::string Recipe::*> fields{{"title", &Recipe::title},     {"picture", &Recipe::picture},
                                                                         {"serves", &Recipe::serves},   {"time", &Recipe::time},
                                                                         {"about", &Recipe::about}};
        auto it = fields.find(key);
        if (it == fields.end()) fail("unknown key \"" + key + "\" (title, picture, serves, time, about)");
        // The same set refuses a repeated key here and tells run which keys never came.
        if (!keys_.insert(key).second) fail("\"" + key + ":\" is given twice");
        if (value.empty()) fail("\"" + key + ":\" is empty");
        if (key == "title") limit("the title", value, RecipeFile::kMaxTitle);
        if (key == "about") limit("the line about the dish", value, RecipeFile::kMaxAbout);
        recipe_.*(it->second) = value;
    }

    void ingredient(const std::string& l) {
        if (l.size() < 2 || l[0] != '-' || l[1] != ' ') fail("an ingredient starts with \"- \", found \"" + l + "\"");
        std::string text = trim(l.substr(2));
        if (text.empty()) fail("an empty ingredient");
        limit("an ingredient", text, RecipeFile::kMaxIngredient);
        // Tested before adding, so the ninth ingredient is accepted and the tenth fails.
        if (recipe_.ingredients.size() == RecipeFile::kMaxIngredients)
            fail("more than " + std::to_string(RecipeFile::kMaxIngredients) + " ingredients do not fit the page");
        recipe_.ingredients.push_back(text);
    }

    void step(const std::string& l) {
        // Without ". " the number stays empty and fails below, before dot + 2 is used. A bare "3."
        // fails this way too, since trimming has removed its blank.
        std::size_t dot = l.find(". ");
        std::string number = dot == std::string::npos ? "" : l.substr(0, dot);
        std::string want = std::to_string(recipe_.steps.size() + 1);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
            fail("a step starts with its number and \". \", found \"" + l + "\"");
        // Compared as text: with two steps stored "3" is wanted, and "03" is refused.
        if (number != want) fail("expected step " + want + ", found step " + number);
        std::string text = trim(l.substr(dot + 2));
        if (text.empty()) fail("step " + want + " is empty");
        limit("step " + want, text, RecipeFile::kMaxStep);
        if (recipe_.steps.size() == RecipeFile::kMaxSteps)
            fail("more than " + std::to_string(RecipeFile::kMaxSteps) + " steps do not fit the page");
        recipe_.steps.push_back(text);
    }

    std::string label_;
    int line_ = 0;
    Part part_ = Part::Head;
    std::set<std::string> keys_;
    Recipe recipe_;
};

}  // namespace

Recipe RecipeFile::parse(const std::string& text, const std::string& label) { return Parser(label).run(text); }

Recipe RecipeFile::read(const std::filesystem::path& file, const std::string& label) {
    // Read as scenes and scripts are: a plain file only, opened without waiting, so a FIFO in its
    // place cannot hold the book up.
    std::string text, error;
    // An error text beginning with "larger" is reported as the size limit; other reasons are
    // passed on in brackets.
    if (!readTextFile(file.string(), text, error, kMaxBytes)) {
        if (error.starts_with("larger")) throw RecipeError(label + ":0: a recipe file is at most " + std::to_string(kMaxBytes) + " bytes");
        throw RecipeError(label + ":0: cannot read the recipe (" + error + ")");
    }
    return parse(text, label);
}

bool RecipeFile::plainName(const std::string& name) {
    // Five characters is the shortest name, one before ".txt". The size test must come first, as
    // name[0] and size() - 4 depend on it.
    if (name.size() < 5 || name.size() > 80 || name[0] == '.' || name.compare(name.size() - 4, 4, ".txt") != 0) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

}  // namespace khana
