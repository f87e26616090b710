/*
 * Adds the translator to a world and, if an audio system is there by then, gives it a function
 * that picks the spoken clip for the language in force.
 */
#include "platform/text/registration.hpp"

#include <cstdlib>

#include "platform/audio/audio_system.hpp"
#include "platform/core/world.hpp"
#include "platform/render/asset_manifest.hpp"
#include "platform/store/preferences.hpp"
#include "platform/text/language.hpp"
#include "platform/text/translator.hpp"

namespace khana {

namespace {
void addSystems(World& world, const EngineOptions& options) {
    auto* prefs = world.system<Preferences>();
    std::optional<Language> stored = prefs ? languageOfStored(prefs->getInt(kLanguageKey)) : std::nullopt;
    // The options win, then the stored preference, then the environment. value_or takes a finished
    // argument, so the environment is read even when a preference is stored.
    Language language = options.language ? *options.language
                                         : stored.value_or(languageFromEnvironment([](const char* name) { return std::getenv(name); }));
    Translator& translator = world.addSystem<Translator>(options.sourceDir, language);
    // Praise is spoken in the game's language where the build made it so: "NAME.CODE".
    if (auto* audio = world.system<AudioSystem>())
        audio->spokenClip = [&translator, &manifest = AssetManifest::of(options.sourceDir)](const std::string& clip) {
            // The language is asked at each call, so a later setLanguage needs no new hook.
            if (translator.language() == Language::English) return clip;
            std::string spoken = clip + "." + translator.languageInfo().code;
            return manifest.sound(spoken) ? spoken : clip;
        };
}
}  // namespace

Module textModule() { return {"platform/text", nullptr, addSystems}; }

}  // namespace khana
