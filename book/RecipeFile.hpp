#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace khana {

// One recipe of the book, as a parent reads it aloud.
struct Recipe {
    std::string title;
    std::string picture;  // a sprite name
    std::string serves;
    std::string time;
    std::string about;    // one line on what the dish is
    std::vector<std::string> ingredients;  // each with its amount
    std::vector<std::string> steps;        // in order, without their numbers
};

// A recipe file that cannot be read, with "FILE:LINE: what is wrong" (line 0: the whole file).
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The recipe files of assets/recipes/, one per recipe:
//
//     # a comment
//     title: Cucumber Raita
//     picture: book_dish_raita
//     serves: 4 as a side
//     time: 10 minutes
//     about: Cool yoghurt with cucumber, for hot days.
//
//     ingredients:
//     - 1 small cucumber
//
//     steps:
//     1. Wash your hands.
//     2. With a grown-up, grate the cucumber.
//
// Every key once, in any order before the lists; the steps numbered from 1 without a gap.
// Lengths are kept to what fits a page of the book.
class RecipeFile {
public:
    static constexpr std::size_t kMaxIngredients = 9;
    static constexpr std::size_t kMaxSteps = 8;
    static constexpr std::size_t kMaxTitle = 26;
    static constexpr std::size_t kMaxAbout = 90;
    static constexpr std::size_t kMaxIngredient = 44;
    static constexpr std::size_t kMaxStep = 110;
    static constexpr std::size_t kMaxBytes = 16 * 1024;

    RecipeFile() = delete;

    // `label` names the file in messages.
    static Recipe parse(const std::string& text, const std::string& label);
    static Recipe read(const std::filesystem::path& file, const std::string& label);
    // The folder of the recipe files, inside the game's folder.
    static std::filesystem::path folder(const std::filesystem::path& gameDir) { return gameDir / "assets" / "recipes"; }
    // A recipe file name as scene data gives it: letters, digits, '-', '_' and '.', ending in
    // ".txt", not starting with '.'; nothing that could reach outside the folder.
    static bool plainName(const std::string& name);
};

}  // namespace khana
