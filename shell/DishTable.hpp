#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/world.hpp"

namespace khana {

// One dish of the game, as scenes/dishes.json gives it.
struct Dish {
    std::string name;   // "biryani": for messages and for people
    std::string flag;   // the run's dish flag ("Baryani"), set by its button, read by the results
    int firstScene = 0; // the build index its button loads
    std::string tickKey;  // its tick on the selection screen ("T1"): 1 once finished
    std::string itemKey;  // its place on the results shelf ("I1"): 1 once finished
    int shelf = 0;        // its place on the results shelf: the index into the results' lists
    int eatNumber = 0;    // what the eating scene serves for it (element eatNumber - 1 of its items)
    // Its pictures: on the selection screen's button, on the shelf, on the eating plate. Empty
    // where the scene draws it itself (the juice takes the colour of the fruit chosen).
    std::string selectionPicture, shelfPicture, platePicture;
};

// Every dish of the game, in the order of the selection screen's buttons (button k is row k - 1).
// Read once per world from the game's folder; the shell and the serving scenes ask it for what
// they do per dish, so a new dish is a row here and its objects in the scenes.
class DishTable : public System {
public:
    static constexpr const char* kFile = "scenes/dishes.json";

    // The table of the world's game folder; a missing or faulty file is a SceneFault naming it.
    static const DishTable& of(World& world);
    // Reads and checks a table file (a SceneFault on the first fault).
    static DishTable read(const std::filesystem::path& file);
    // What is wrong with the table of a game folder, each against the build order too; empty when all is well.
    static std::vector<std::string> problems(const std::filesystem::path& gameDir);

    const std::vector<Dish>& dishes() const { return dishes_; }
    std::size_t size() const { return dishes_.size(); }
    // The dish of a selection button (1..size) or an eat number; nullptr for none.
    const Dish* bySelector(int selector) const;
    const Dish* byEatNumber(int eatNumber) const;

private:
    std::vector<Dish> dishes_;
};

}  // namespace khana
