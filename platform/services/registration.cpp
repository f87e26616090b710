/*
 * Describes the services to the engine as a module: a name, a function that registers the
 * cross-promotion view's field and operation under their names, and one that adds the Services
 * system to a world.
 */
#include "platform/services/registration.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/cross_promotion.hpp"
#include "platform/services/services.hpp"

namespace khana {

void registerServiceClasses() {
    Registry& r = Registry::global();
    r.add<CrossPromotionView>("CrossPromotionView")
        .field("rootCanvas", &CrossPromotionView::rootCanvas)
        .op("ShowInterstitial", &CrossPromotionView::ShowInterstitial);
}

namespace {
// Headless runs keep shared pictures with their other files, out of the player's cache.
void addSystems(World& world, const EngineOptions& options) {
    // An empty string leaves the choice of folder to Share; a headless run with the data folder
    // "/tmp/run" gets "/tmp/run/cache".
    std::string cache = options.headless && !options.dataDir.empty() ? options.dataDir + "/cache" : "";
    std::string pictures = options.headless && !options.dataDir.empty() ? options.dataDir + "/pictures" : "";
    // The values go in the order ServicesOptions declares them. Four of them are strings, so a
    // swapped pair would still compile.
    world.addSystem<Services>(world, ServicesOptions{options.dataDir, options.sourceDir, cache, pictures, options.seed});
}
}  // namespace

Module servicesModule() { return {"platform/services", registerServiceClasses, addSystems}; }

}  // namespace khana
