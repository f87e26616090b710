#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace khana {

// The state of the current run, shared by every scene and lost when the process ends.
// Nothing here is saved; what must outlive the process goes to the preference store.
class GameManager {
public:
    static GameManager& Instance();
    // Back to the values of a fresh process (the headless runner's --scene N starts so).
    static void Reset();

    bool Anim = false;
    bool Dough = false;
    int Fruitsnumber = 0;
    static constexpr std::size_t kFruits = 7;  // Fruitsnumber counts 0 apple .. 6 watermelon
    bool Baryani = false;
    bool Juice = false;
    bool Samosaaa = false;
    bool Friesss = false;
    bool Datess = false;
    bool Kheeeer = false;
    float TimeMinus = 3.0f;
    int EatNumber = 0;

    // A field by its name, as a number (true is 1); empty for an unknown name.
    std::optional<double> field(const std::string& name) const;
    void clearDishFlags();
};

}  // namespace khana
