#include "toolkit/Stopani.hpp"

#include "platform/core/registry.hpp"

namespace khana {

void registerStopani() { Registry::global().add<Stopani>("Stopani").field("ends", &Stopani::ends).field("A", &Stopani::A); }

}  // namespace khana
