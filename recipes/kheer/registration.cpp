/*
 * Registers the three kheer components with their fields and ops, and wraps that step in a module.
 * Minimum lengths are declared just where KherrMixing reads fixed positions in a list.
 */
#include "recipes/kheer/registration.hpp"

#include "platform/core/registry.hpp"
#include "recipes/kheer/KheerCol.hpp"
#include "recipes/kheer/KheerDeco.hpp"
#include "recipes/kheer/KherrMixing.hpp"

namespace khana {

void registerKheerClasses() {
    Registry& r = Registry::global();
    // Receiver is named as the base; the two lists are what KheerCol adds to it. They are meant to
    // pair up by index, but no length is enforced here.
    r.add<KheerCol>("KheerCol")
        .inherits<Receiver>()
        .field("Items", &KheerCol::Items)
        .field("PSTS", &KheerCol::PSTS);
    // Both lists need two entries because Next and Next1 read [0] and [1]. The awake override is
    // not bound as an op.
    r.add<KherrMixing>("KherrMixing")
        .field("Items", &KherrMixing::Items, AtLeast{2})
        .field("BarNumber", &KherrMixing::BarNumber)
        .field("Loadsceeenee", &KherrMixing::Loadsceeenee, AtLeast{2})
        .field("next", &KherrMixing::next)
        .field("bowl", &KherrMixing::bowl)
        .op("Next", &KherrMixing::Next)
        .op("Next1", &KherrMixing::Next1);
    // The three flags are bound too, so scene data can start a topping as already on. Buttons is
    // the one op here that takes an argument.
    r.add<KheerDeco>("KheerDeco")
        .field("A", &KheerDeco::A)
        .field("B", &KheerDeco::B)
        .field("C", &KheerDeco::C)
        .field("Layer", &KheerDeco::Layer)
        .field("AC", &KheerDeco::AC)
        .field("Kajo", &KheerDeco::Kajo)
        .field("KP", &KheerDeco::KP)
        .field("Almonds", &KheerDeco::Almonds)
        .field("AP", &KheerDeco::AP)
        .field("next", &KheerDeco::next)
        .op("Buttons", &KheerDeco::Buttons)
        .op("Next", &KheerDeco::Next);
}

Module kheerModule() { return {"recipes/kheer", registerKheerClasses, nullptr}; }

}  // namespace khana
