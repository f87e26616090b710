#pragma once
#include "platform/core/module.hpp"

namespace khana {

// The language module: the translator in the language the options, a grown-up or the system chose, and praise spoken in it (it binds no class).
Module textModule();

}  // namespace khana
