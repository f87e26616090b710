/*
 * Registers BaseCol under its name; the component adds no behaviour.
 */
#include "toolkit/BaseCol.hpp"

#include "platform/core/registry.hpp"

namespace khana {

void registerBaseCol() { Registry::global().add<BaseCol>("BaseCol"); }

}  // namespace khana
