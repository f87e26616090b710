/*
 * Joins the engine's modules with the game's own into the lists that worlds and class bindings are
 * made from. Game worlds and registerGame both take their modules from gameModules(), so a module
 * added to that list reaches the two together. The demo's module stays out of it and is bound
 * separately, which keeps its classes out of game worlds.
 */
#include "app/game_world.hpp"

#include "app/registration.hpp"
#include "book/registration.hpp"
#include "platform/demo/registration.hpp"
#include "recipes/biryani/registration.hpp"
#include "recipes/dates/registration.hpp"
#include "recipes/fries/registration.hpp"
#include "recipes/juice/registration.hpp"
#include "recipes/kheer/registration.hpp"
#include "recipes/samosa/registration.hpp"
#include "serving/registration.hpp"
#include "shell/GameManager.hpp"
#include "shell/registration.hpp"
#include "toolkit/StirringState.hpp"
#include "toolkit/registration.hpp"

namespace khana {

const std::vector<Module>& gameModules() {
    static const std::vector<Module> modules = [] {
        std::vector<Module> all = engineModules();
        // The toolkit first: the dishes' classes build on its own.
        for (Module m : {toolkitModule(), shellModule(), servingModule(), bookModule(), biryaniModule(), datesModule(), friesModule(),
                         juiceModule(), kheerModule(), samosaModule(), appModule()})
            all.push_back(m);
        return all;
    }();
    return modules;
}

// Built anew on each call, unlike the game's list, which is made once.
std::vector<Module> demoModules() {
    std::vector<Module> modules = engineModules();
    modules.push_back(toolkitModule());
    modules.push_back(demoModule());
    return modules;
}

void registerGame() {
    bindClasses(gameModules());
    bindClasses({demoModule()});
}

void startRunAfresh(World& world) {
    GameManager::of(world) = GameManager{};
    StirringState::of(world) = StirringState{};
}

std::unique_ptr<World> makeGameWorld(EngineOptions options) {
    // Modules the caller has set are replaced; the other options pass through as given.
    options.modules = gameModules();
    return makeWorld(options);
}

}  // namespace khana
