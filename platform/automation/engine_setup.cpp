#include "platform/automation/engine_setup.hpp"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/anim/animation_system.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"
#include "platform/core/motion.hpp"
#include "platform/demo/demo_components.hpp"
#include "platform/input/input_system.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/asset_manifest.hpp"
#include "platform/render/asset_manifest.hpp"
#include "platform/render/particle_pass.hpp"
#include "platform/render/sound_length.hpp"
#include "platform/render/sprite_mask.hpp"
#include "platform/render/sound_length.hpp"
#include "platform/render/sprite_mask.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/state_ui_classes.hpp"
#include "platform/scene/build_order.hpp"
#include "platform/scene/scene_reader.hpp"
#include "platform/services/services.hpp"
#include "platform/store/preferences.hpp"
#include "platform/text/translator.hpp"
#include "platform/tween/tween_system.hpp"
#include "platform/ui/state_ui_classes.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_pointer.hpp"

namespace khana {

void registerEngineClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerRenderClasses();
        registerParticleClasses();
        registerMaskClasses();
        registerUiClasses();
        registerStateUiClasses();
        registerPhysicsClasses();
        registerAnimClasses();
        registerAudioClasses();
        registerServiceClasses();
        registerDemoClasses();
    });
}

std::unique_ptr<World> makeWorld(const EngineOptions& options) {
    registerEngineClasses();
    if (options.registerGame) options.registerGame();

    auto world = std::make_unique<World>();
    world->headless = options.headless;
    if (options.seed) world->random().seed(*options.seed);

    // Phases run in the order the systems are added: contacts before pointer picking.
    world->addSystem<PhysicsSystem>(*world);
    world->addSystem<InputSystem>(*world);
    world->addSystem<UiPointer>(*world);
    world->addSystem<TweenSystem>(*world);
    world->addSystem<AnimationSystem>(*world);
    // Clips last as long as their sound files, headless too, so a run plays the same either way.
    world->addSystem<AudioSystem>(*world).clipLength = clipLengthsOf(AssetManifest::of(options.sourceDir));
    world->addSystem<ParticlePass>(*world);
    auto& prefs = world->addSystem<Preferences>(options.dataDir);
    Language language = options.language ? *options.language
                                         : languageOfStored(prefs.getInt(kLanguageKey))
                                               .value_or(languageFromEnvironment([](const char* name) { return std::getenv(name); }));
    Translator& translator = world->addSystem<Translator>(options.sourceDir, language);
    world->addSystem<Motion>().reduced = options.reducedMotion.value_or(prefs.getInt(kReducedMotionKey) == 1);
    // Praise is spoken in the game's language where the build made it so: "NAME.CODE".
    world->system<AudioSystem>()->spokenClip = [&translator, &manifest = AssetManifest::of(options.sourceDir)](const std::string& clip) {
        if (translator.language() == Language::English) return clip;
        std::string spoken = clip + "." + translator.languageInfo().code;
        return manifest.sound(spoken) ? spoken : clip;
    };
    // Headless runs keep shared pictures with their other files, out of the player's cache.
    std::string cache = options.headless && !options.dataDir.empty() ? options.dataDir + "/cache" : "";
    std::string pictures = options.headless && !options.dataDir.empty() ? options.dataDir + "/pictures" : "";
    world->addSystem<Services>(*world, ServicesOptions{options.dataDir, options.sourceDir, cache, pictures, options.seed});

    world->sceneLoader = makeSceneLoader(options.sourceDir);
    std::string error;
    if (!installBuildOrder(*world, options.sourceDir, error)) Log::error("build order: " + error);
    return world;
}

bool loadStartScene(World& world, int buildIndex, const std::string& sceneFile, std::string& error) {
    if (!sceneFile.empty()) {
        if (!std::filesystem::is_regular_file(sceneFile)) {
            error = "no scene file " + sceneFile;
            return false;
        }
        if (world.loadSceneFileNow(sceneFile, "")) return true;
        error = "cannot load the scene file " + sceneFile;
        return false;
    }
    if (buildIndex < 0 || buildIndex >= static_cast<int>(world.buildOrder.size())) {
        error = "no scene at build index " + std::to_string(buildIndex) + " (the build order has " +
                std::to_string(world.buildOrder.size()) + ")";
        return false;
    }
    if (world.loadSceneNow(buildIndex)) return true;
    error = "cannot load scene " + std::to_string(buildIndex);
    return false;
}

}  // namespace khana
