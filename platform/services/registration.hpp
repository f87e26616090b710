#pragma once
#include "platform/core/module.hpp"

namespace khana {

// Binds the cross-promotion view.
void registerServiceClasses();
// The services module: its class, and the services (ads, sharing, the gate, links).
Module servicesModule();

}  // namespace khana
