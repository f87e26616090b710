#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace khana::messages {

// A text the game shows, and where it comes from ("scenes/00-main-menu.json",
// "assets/recipes/01-biryani.txt", "shell/GrownUps.cpp:109").
struct Use {
    std::string message;
    std::string where;
};

// A text is a message when it has a letter in it: "+", "3" and "" are shown as they are.
bool isMessage(const std::string& text);

// Every UIText's text in the scene files and prefabs (scenes/, scenes/prefabs/), given on the
// component or set on a placed prefab; a text with "translate": false is none.
std::vector<Use> sceneMessages(const std::filesystem::path& gameDir);
// The recipe book's texts: each recipe's title, servings, time, line about it, ingredients
// and steps, and the page's own words.
std::vector<Use> recipeMessages(const std::filesystem::path& gameDir);
// The code's messages: N_("...") in the game's C++ (adjacent literals joined, C escapes read).
std::vector<Use> codeMessages(const std::filesystem::path& sourceDir);
// All three.
std::vector<Use> allMessages(const std::filesystem::path& sourceDir);

// The template a translator starts from: each message once, in the order first met, with
// where it is used.
std::string templateText(const std::vector<Use>& uses);

}  // namespace khana::messages
