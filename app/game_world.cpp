#include "app/game_registry.hpp"

#include "recipes/biryani/registration.hpp"
#include "serving/registration.hpp"
#include "shell/registration.hpp"
#include "toolkit/registration.hpp"

namespace khana {

// The game's own component classes are bound here as the game grows.
void registerGameClasses() {
    registerShellClasses();
    registerToolkitClasses();
    registerBiryaniClasses();
    registerServingClasses();
}

}  // namespace khana
