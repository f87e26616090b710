#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace khana {

class World;

// The few settings of the game that are not scene data, kept in assets/settings.json: the
// privacy page, the store page (a link prefix joined with the game's package identifier)
// and the twenty picture links. Addresses are web links or pages the game ships.
struct GameSettings {
    static constexpr const char* kFile = "assets/settings.json";
    static constexpr std::size_t kPictureLinks = 20;

    std::string privacyPolicy;
    std::string storePagePrefix;
    std::string packageId;
    std::vector<std::string> pictureLinks;

    std::string storePage() const { return storePagePrefix + packageId; }

    // Reads and checks a settings file; a missing or faulty one is a SceneFault naming it.
    static GameSettings read(const std::filesystem::path& file);
    // What is wrong with the settings file of a game folder: the file itself, or each address
    // the URL opener would refuse (a shipped page that is missing included). Empty when all is well.
    static std::vector<std::string> problems(const std::filesystem::path& gameDir);
    // The settings in the game's own folder.
    static GameSettings of(World& world);
    // Hands an address to the world's URL opener once a grown-up has passed the gate; false
    // when the address is refused.
    static bool open(World& world, const std::string& address);
};

}  // namespace khana
