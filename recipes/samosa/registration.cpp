#include "recipes/samosa/registration.hpp"

#include "recipes/samosa/SamosaBowl.hpp"
#include "recipes/samosa/SamosaMixing.hpp"

namespace khana {

void registerSamosaClasses() {
    registerSamosaBowl();
    registerSamosaMixing();
}

}  // namespace khana
