#pragma once
#include "platform/core/module.hpp"

namespace khana {

// The store module: the preferences in the data folder, and the movement a grown-up chose there
// (less movement, or --reduced-motion for one run). It binds no class.
Module storeModule();

}  // namespace khana
