#pragma once
#include "platform/core/module.hpp"

namespace khana {

// The app module: it binds no class; in each world it gives scripts the run's state to read with
// `gm FIELD`.
Module appModule();

}  // namespace khana
