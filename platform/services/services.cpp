#include "platform/services/services.hpp"

namespace khana {

Services::Services(World& world, const ServicesOptions& options)
    : launcher_(world),
      urls_(launcher_, options.gameDir),
      ads_(world, options.dataDir),
      crossPromotion_(world),
      ratePrompt_(world, urls_, options.dataDir),
      share_(world, launcher_, options.cacheDir, options.picturesDir) {}

void Services::late() {
    share_.tick();
    launcher_.reap();
}

void Services::sceneUnloading() {
    crossPromotion_.sceneUnloading();
    ratePrompt_.sceneUnloading();
}

}  // namespace khana
