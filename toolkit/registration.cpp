#include "toolkit/registration.hpp"

#include "toolkit/ActionButton.hpp"
#include "toolkit/Drag.hpp"

namespace khana {

void registerToolkitClasses() {
    registerDrag();
    registerActionButton();
}

}  // namespace khana
