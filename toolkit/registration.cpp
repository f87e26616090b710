#include "toolkit/registration.hpp"

#include "toolkit/ActionButton.hpp"
#include "toolkit/BaseCol.hpp"
#include "toolkit/Drag.hpp"
#include "toolkit/Receiver.hpp"
#include "toolkit/StepScene.hpp"
#include "toolkit/Stopani.hpp"
#include "toolkit/hints/Hint.hpp"

namespace khana {

void registerToolkitClasses() {
    registerDrag();
    registerReceiver();
    registerActionButton();
    registerStopani();
    registerBaseCol();
    registerStepScene();
    registerHints();
}

}  // namespace khana
