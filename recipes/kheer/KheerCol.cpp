/*
 * Registers KheerCol on top of Receiver and exposes Items and PSTS as its fields.
 */
#include "recipes/kheer/KheerCol.hpp"

#include "platform/core/registry.hpp"

namespace khana {

void registerKheerCol() {
    Registry::global()
        .add<KheerCol>("KheerCol")
        .inherits<Receiver>()
        .field("Items", &KheerCol::Items)
        .field("PSTS", &KheerCol::PSTS);
}

}  // namespace khana
