/*
 * Turns a small JSON file of addresses into a GameSettings value and passes chosen addresses on to
 * the world's services. Reading is strict: the first missing, empty or wrongly typed value ends it
 * with a SceneFault that names the file. The check of a game folder goes through the same reading,
 * turns that fault into a line of its list, and otherwise asks the URL opener's rules about each
 * address. Nothing is cached, so asking for a world's settings reads the file from its game folder
 * each time.
 */
#include "shell/GameSettings.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/fault.hpp"
#include "platform/scene/scene_json.hpp"
#include "platform/core/world.hpp"
#include "platform/services/services.hpp"
#include "platform/services/url_opener.hpp"

namespace khana {

namespace {

Services& servicesOf(World& world, const char* askedBy) {
    auto* services = world.system<Services>();
    if (!services) throw SceneFault(std::string("this world has no services (asked by ") + askedBy + ")");
    return *services;
}

std::string text(const nlohmann::json& j, const char* key, const std::string& file) {
    auto it = j.find(key);
    // An empty string counts as a missing one. The order matters: the iterator is tested before it
    // is used, and the type before get, which throws nlohmann's own exception on a non-string.
    if (it == j.end() || !it->is_string() || it->get<std::string>().empty())
        throw SceneFault(file + ": \"" + key + "\" must be a non-empty string");
    return it->get<std::string>();
}

}  // namespace

namespace {
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;  // a few addresses
}  // namespace

GameSettings GameSettings::read(const std::filesystem::path& path) {
    std::string file = path.string();
    // Read as scene files are: a FIFO in its place must not hold the game up.
    std::string contents, why;
    if (!readTextFile(file, contents, why, kMaxSettingsBytes)) throw SceneFault("cannot read the settings file " + file + " (" + why + ")");
    // With exceptions off, malformed text gives a discarded value, which is no object; broken JSON
    // and a valid "[]" therefore both end in the fault below.
    nlohmann::json j = nlohmann::json::parse(contents, nullptr, false);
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

std::vector<std::string> GameSettings::problems(const std::filesystem::path& gameDir) {
    std::vector<std::string> out;
    GameSettings s;
    try {
        s = read(gameDir / kFile);
    } catch (const SceneFault& e) {
        // Reading stops at its first fault, so a faulty file gives one entry here and its
        // addresses are not checked.
        out.emplace_back(e.what());
        return out;
    }
    auto check = [&](const std::string& what, const std::string& address) {
        UrlDecision d = checkUrl(address, gameDir);
        if (!d.accepted) out.push_back(std::string(kFile) + ": " + what + " \"" + address + "\" would be refused: " + d.reason);
    };
    check("privacyPolicy", s.privacyPolicy);
    // The joined address is what gets opened, so it is checked as a whole; a refusal may come from
    // either half.
    check("the store page (storePagePrefix and packageId)", s.storePage());
    for (std::size_t i = 0; i < s.pictureLinks.size(); ++i)
        check("pictureLinks[" + std::to_string(i) + "]", s.pictureLinks[i]);
    return out;
}

GameSettings GameSettings::of(World& world) { return read(servicesOf(world, "GameSettings").urls().gameDir() / kFile); }

bool GameSettings::open(World& world, const std::string& address) { return servicesOf(world, "GameSettings").openGuarded(address); }

}  // namespace khana
