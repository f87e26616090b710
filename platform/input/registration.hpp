#pragma once
#include "platform/core/module.hpp"

namespace khana {

// The input module: the pointers and keys (it binds no class).
Module inputModule();

}  // namespace khana
