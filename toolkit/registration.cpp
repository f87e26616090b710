#include "toolkit/registration.hpp"

#include "toolkit/ActionButton.hpp"
#include "toolkit/Drag.hpp"
#include "toolkit/Receiver.hpp"

namespace khana {

void registerToolkitClasses() {
    registerDrag();
    registerReceiver();
    registerActionButton();
}

}  // namespace khana
