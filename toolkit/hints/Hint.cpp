#include "toolkit/hints/Hint.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "toolkit/hints/HintHand.hpp"

namespace khana {

void Hint::awake() {
    if (auto* hand = world().system<HintHand>()) hand->add(*this);
}

void HandHint::awake() {
    if (auto* hand = world().system<HintHand>()) hand->add(*this);
}

void registerHints() {
    Registry::global()
        .add<Hint>("Hint")
        .field("to", &Hint::to)
        .field("gesture", &Hint::gesture)
        .field("by", &Hint::by)
        .field("aside", &Hint::aside)
        .field("idle", &Hint::idle);
    Registry::global().add<HandHint>("HandHint").field("shows", &HandHint::shows);
}

}  // namespace khana
