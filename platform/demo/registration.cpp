/*
 * Registers the demo's component classes under string names, with the fields and operations listed
 * for each, in the global registry. demoModule hands that function over uncalled, so nothing is
 * bound until it runs.
 */
#include "platform/demo/registration.hpp"

#include "platform/core/registry.hpp"
#include "platform/demo/demo_components.hpp"

namespace khana {

void registerDemoClasses() {
    Registry& r = Registry::global();
    r.add<DemoDrag>("DemoDrag");
    r.add<DemoButton>("DemoButton")
        .field("target", &DemoButton::target)
        .field("action", &DemoButton::action)
        .field("argument", &DemoButton::argument)
        .operationName("action", "target");
    r.add<DemoPot>("DemoPot").field("needed", &DemoPot::needed);
    r.add<DemoController>("DemoController")
        .field("items", &DemoController::items)
        .field("landing", &DemoController::landing)
        .op("Progress", &DemoController::Progress)
        .op("Again", &DemoController::Again);
}

// The null slot is where inputModule passes its addSystems; the demo adds no system.
Module demoModule() { return {"platform/demo", registerDemoClasses, nullptr}; }

}  // namespace khana
