/*
 * Loads the dish table from JSON and refuses it at the first fault, so the scenes can use its
 * numbers as list indexes. Reading goes from the whole file to single rows to single values, and a
 * last pass compares the rows with each other. The world keeps one table, read on first use. A
 * separate check reports faults as text instead of throwing and also compares each dish's first
 * scene with the build order.
 */
#include "shell/DishTable.hpp"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/fault.hpp"
#include "platform/scene/build_order.hpp"
#include "platform/services/services.hpp"
#include "platform/services/url_opener.hpp"

namespace khana {

namespace {

using Json = nlohmann::json;

std::string text(const Json& row, const char* key, const std::string& where, bool required = true) {
    auto it = row.find(key);
    // A missing optional key gives an empty string. One that is present must still be a string,
    // though it may be empty.
    if (it == row.end() && !required) return "";
    if (it == row.end() || !it->is_string() || (required && it->get<std::string>().empty()))
        throw SceneFault(where + ": \"" + key + "\" must be a non-empty string");
    return it->get<std::string>();
}

int whole(const Json& row, const char* key, const std::string& where, int least) {
    auto it = row.find(key);
    // Accepts least to 1000, both included, so the cast to int below loses nothing. A number
    // written as 2.0 is not an integer to the JSON library and is refused.
    if (it == row.end() || !it->is_number_integer() || it->get<long long>() < least || it->get<long long>() > 1000)
        throw SceneFault(where + ": \"" + key + "\" must be a whole number from " + std::to_string(least));
    return static_cast<int>(it->get<long long>());
}

Dish readRow(const Json& row, const std::string& where) {
    if (!row.is_object()) throw SceneFault(where + ": a dish is an object");
    // Keys are checked against a fixed list because a misspelt optional key, such as "picture",
    // would otherwise just leave the dish without its pictures. A new column must be added here as
    // well as read below.
    static const std::set<std::string> kKeys{"dish", "flag", "firstScene", "tickKey", "itemKey", "shelf", "eatNumber", "pictures"};
    for (auto& [key, value] : row.items())
        if (!kKeys.count(key)) throw SceneFault(where + ": unknown key \"" + key + "\"");
    Dish d;
    // Read first so that later messages can name the dish as well as its row, for example "dish 3
    // (biryani)".
    d.name = text(row, "dish", where);
    std::string at = where + " (" + d.name + ")";
    d.flag = text(row, "flag", at);
    d.firstScene = whole(row, "firstScene", at, 0);
    d.tickKey = text(row, "tickKey", at);
    d.itemKey = text(row, "itemKey", at);
    d.shelf = whole(row, "shelf", at, 0);
    d.eatNumber = whole(row, "eatNumber", at, 1);
    auto pictures = row.find("pictures");
    if (pictures != row.end()) {
        if (!pictures->is_object()) throw SceneFault(at + ": \"pictures\" is an object");
        for (auto& [key, value] : pictures->items())
            if (key != "selection" && key != "shelf" && key != "plate") throw SceneFault(at + ": unknown picture \"" + key + "\"");
        d.selectionPicture = text(*pictures, "selection", at + " pictures", false);
        d.shelfPicture = text(*pictures, "shelf", at + " pictures", false);
        d.platePicture = text(*pictures, "plate", at + " pictures", false);
    }
    return d;
}

// Two dishes sharing a flag, a key, a shelf place or an eat number would overwrite each other.
void checkUnique(const std::vector<Dish>& dishes, const std::string& file) {
    // Tick and item keys share one set, because both name entries in the same store: a tick key
    // equal to an item key is refused too, even within one dish.
    std::set<std::string> flags, keys;
    std::set<int> shelves, eats;
    for (const Dish& d : dishes) {
        std::string at = file + " (" + d.name + ")";
        if (!flags.insert(d.flag).second) throw SceneFault(at + ": the flag " + d.flag + " is another dish's");
        if (!keys.insert(d.tickKey).second) throw SceneFault(at + ": the key " + d.tickKey + " is another dish's");
        if (!keys.insert(d.itemKey).second) throw SceneFault(at + ": the key " + d.itemKey + " is another dish's");
        if (!shelves.insert(d.shelf).second) throw SceneFault(at + ": shelf place " + std::to_string(d.shelf) + " is another dish's");
        if (!eats.insert(d.eatNumber).second) throw SceneFault(at + ": eat number " + std::to_string(d.eatNumber) + " is another dish's");
    }
    // The results scene and the eating scene keep one list each, indexed by these.
    for (const Dish& d : dishes) {
        // With the uniqueness above and the lower bounds in readRow, this leaves no gaps: 7 dishes
        // use exactly shelf places 0 to 6 and eat numbers 1 to 7.
        if (d.shelf >= static_cast<int>(dishes.size()))
            throw SceneFault(file + " (" + d.name + "): shelf place " + std::to_string(d.shelf) + " is beyond the " +
                             std::to_string(dishes.size()) + " dishes");
        if (d.eatNumber > static_cast<int>(dishes.size()))
            throw SceneFault(file + " (" + d.name + "): eat number " + std::to_string(d.eatNumber) + " is beyond the " +
                             std::to_string(dishes.size()) + " dishes");
    }
}

}  // namespace

DishTable DishTable::read(const std::filesystem::path& path) {
    std::string file = path.string();
    std::ifstream in(path);
    if (!in) throw SceneFault("cannot read the dish table " + file);
    std::stringstream all;
    all << in.rdbuf();
    // With exceptions off, broken JSON gives a discarded value, which is not an array, so it ends
    // in the same fault as a table of the wrong shape.
    Json j = Json::parse(all.str(), nullptr, false);
    if (!j.is_array() || j.empty()) throw SceneFault(file + ": the dish table is a list of dishes");
    DishTable table;
    for (std::size_t i = 0; i < j.size(); ++i) table.dishes_.push_back(readRow(j[i], file + ": dish " + std::to_string(i + 1)));
    // Needs all the rows, since its upper limits are the number of dishes.
    checkUnique(table.dishes_, file);
    return table;
}

std::vector<std::string> DishTable::problems(const std::filesystem::path& gameDir) {
    std::vector<std::string> out;
    DishTable table;
    try {
        table = read(gameDir / kFile);
    } catch (const SceneFault& e) {
        // read stops at its first fault, so this list then holds that one entry and the build
        // order is not looked at.
        out.emplace_back(e.what());
        return out;
    }
    std::vector<SceneEntry> order;
    std::vector<std::string> errors;
    readBuildOrder(gameDir.string(), order, errors);
    for (const Dish& d : table.dishes())
        if (d.firstScene >= static_cast<int>(order.size()))
            out.push_back(std::string(kFile) + " (" + d.name + "): first scene " + std::to_string(d.firstScene) +
                          " is not in the build order");
    return out;
}

const DishTable& DishTable::of(World& world) {
    if (auto* table = world.system<DishTable>()) return *table;
    auto* services = world.system<Services>();
    if (!services) throw SceneFault("this world has no game folder to read the dish table from");
    // The table is read before it is added, so a faulty file leaves the world without one and the
    // next call reads the file again.
    return world.addSystem<DishTable>(read(services->urls().gameDir() / kFile));
}

const Dish* DishTable::bySelector(int selector) const {
    // Button 1 is row 0, so with 6 dishes 1 to 6 are valid, and 0 or 7 gives nullptr.
    if (selector < 1 || selector > static_cast<int>(dishes_.size())) return nullptr;
    return &dishes_[static_cast<std::size_t>(selector - 1)];
}

const Dish* DishTable::byEatNumber(int eatNumber) const {
    // Eat numbers need not follow the row order, hence the search; checkUnique allows at most one
    // match.
    for (const Dish& d : dishes_)
        if (d.eatNumber == eatNumber) return &d;
    return nullptr;
}

}  // namespace khana
