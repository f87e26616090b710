#pragma once
#include "platform/core/module.hpp"

namespace khana {

// The tween module: the pass that runs the tweens (it binds no class).
Module tweenModule();

}  // namespace khana
