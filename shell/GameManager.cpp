/*
 * Keeps the one GameManager of the process in slot() and reads its fields by name. Instance
 * creates it on first use. Reset destroys the old object, so a reference taken before a Reset must
 * be fetched again.
 */
#include "shell/GameManager.hpp"

#include <memory>

namespace khana {

namespace {
std::unique_ptr<GameManager>& slot() {
    static std::unique_ptr<GameManager> instance;
    return instance;
}
}  // namespace

GameManager& GameManager::Instance() {
    auto& s = slot();
    if (!s) s = std::make_unique<GameManager>();
    return *s;
}

void GameManager::Reset() { slot() = std::make_unique<GameManager>(); }

// Names are matched by hand: a new member stays unknown here until it gets its own line.
std::optional<double> GameManager::field(const std::string& n) const {
    if (n == "Anim") return Anim;
    if (n == "Dough") return Dough;
    if (n == "Fruitsnumber") return Fruitsnumber;
    if (n == "Baryani") return Baryani;
    if (n == "Juice") return Juice;
    if (n == "Samosaaa") return Samosaaa;
    if (n == "Friesss") return Friesss;
    if (n == "Datess") return Datess;
    if (n == "Kheeeer") return Kheeeer;
    if (n == "TimeMinus") return TimeMinus;
    if (n == "EatNumber") return EatNumber;
    return std::nullopt;
}

void GameManager::clearDishFlags() { Baryani = Juice = Samosaaa = Friesss = Datess = Kheeeer = false; }

}  // namespace khana
