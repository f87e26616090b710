#pragma once
#include <optional>
#include <string>
#include <vector>

namespace khana {

class World;
enum class Language;  // platform/text/language.hpp

// What a world is made from: the folders, the seed, the language and the modules.
struct Module;
struct EngineOptions {
    std::string sourceDir;  // where scenes/ and assets/ live
    std::string dataDir;    // the preference store's folder
    std::optional<unsigned> seed;  // none: the generator's fixed default
    bool headless = true;
    // What the world is put together from, in order; none: the engine's own modules alone.
    std::vector<Module> modules;
    // The language (--lang); none: the one a grown-up chose, else the system's.
    std::optional<Language> language = std::nullopt;
    // Less movement for this run (--reduced-motion); none: as a grown-up chose in the settings.
    std::optional<bool> reducedMotion = std::nullopt;
};

// One folder of the program as a world is put together from it: the component classes it binds
// (scene files may place only the classes of their world's modules) and the systems it adds to
// each new world. Each module has one registration file that says both.
struct Module {
    std::string name;  // its folder: "platform/physics", "recipes/fries"
    void (*classes)() = nullptr;
    void (*systems)(World&, const EngineOptions&) = nullptr;
};

}  // namespace khana
