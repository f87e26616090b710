#include "shell/GameSettings.hpp"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/fault.hpp"
#include "platform/core/world.hpp"
#include "platform/services/services.hpp"

namespace khana {

namespace {

Services& servicesOf(World& world, const char* askedBy) {
    auto* services = world.system<Services>();
    if (!services) throw SceneFault(std::string("this world has no services (asked by ") + askedBy + ")");
    return *services;
}

std::string text(const nlohmann::json& j, const char* key, const std::string& file) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string() || it->get<std::string>().empty())
        throw SceneFault(file + ": \"" + key + "\" must be a non-empty string");
    return it->get<std::string>();
}

}  // namespace

GameSettings GameSettings::read(const std::filesystem::path& path) {
    std::string file = path.string();
    std::ifstream in(path);
    if (!in) throw SceneFault("cannot read the settings file " + file);
    std::stringstream all;
    all << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(all.str(), nullptr, false);
    if (!j.is_object()) throw SceneFault(file + ": not a JSON object");

    GameSettings s;
    s.privacyPolicy = text(j, "privacyPolicy", file);
    s.storePagePrefix = text(j, "storePagePrefix", file);
    s.packageId = text(j, "packageId", file);
    auto links = j.find("pictureLinks");
    if (links == j.end() || !links->is_array() || links->size() != kPictureLinks)
        throw SceneFault(file + ": \"pictureLinks\" must list " + std::to_string(kPictureLinks) + " addresses");
    for (const auto& link : *links) {
        if (!link.is_string() || link.get<std::string>().empty())
            throw SceneFault(file + ": every picture link must be a non-empty string");
        s.pictureLinks.push_back(link.get<std::string>());
    }
    return s;
}

GameSettings GameSettings::of(World& world) { return read(servicesOf(world, "GameSettings").urls().gameDir() / kFile); }

bool GameSettings::open(World& world, const std::string& address) { return servicesOf(world, "GameSettings").openGuarded(address); }

}  // namespace khana
