#pragma once
#include <cstddef>
#include <optional>
#include <set>
#include <string>

#include "platform/core/world.hpp"

namespace khana {

// The state of the current run, shared by every scene. The world keeps it through every scene
// load and it goes with the world, so a new start of the game begins afresh. Nothing here is
// saved; what must outlive the process goes to the preference store.
class GameManager : public System {
public:
    // The world's run state, made on first use.
    static GameManager& of(World& world);

    bool Dough = false;
    int Fruitsnumber = 0;
    static constexpr std::size_t kFruits = 7;  // Fruitsnumber counts 0 apple .. 6 watermelon
    float TimeMinus = 3.0f;
    int EatNumber = 0;
    // Where the next loading overlay goes (LoadingScene::destination): set by the leaving scene
    // just before it shows the overlay, kept until the next one.
    int SceneNumber = 0;

    // Which dish this run cooks, by the dish table's flag names ("Baryani", "Juice", ...): the
    // selection screen clears them, a dish button sets one, the results scene reads it.
    bool dish(const std::string& flag) const { return dishes_.count(flag) > 0; }
    void setDish(const std::string& flag, bool on = true);
    void clearDishFlags() { dishes_.clear(); }

    // A field other than the dish flags by its name, as a number; empty for an unknown name.
    std::optional<double> field(const std::string& name) const;

private:
    std::set<std::string> dishes_;
};

}  // namespace khana
