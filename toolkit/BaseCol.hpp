#pragma once
#include "platform/core/component.hpp"

namespace khana {

// A receiver that takes nothing: scenes place it where a receiver's slot must be filled but
// nothing should happen on contact.
class BaseCol : public Component {};

}  // namespace khana
