#include "toolkit/hints/Hint.hpp"

#include "platform/core/object.hpp"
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

namespace {

// The parts that take a press of the child: buttons and drags, and the scenes' own ones (a
// sheet's fold, the tap, the fruit bowls, the bites, the straw, the demo's vegetables).
constexpr const char* kPressed[] = {"ActionButton", "Drag",     "UIButton",  "DoughChange", "TapDown",
                                    "FuirtsDown",   "EatScript", "Pipedown", "DemoDrag",    "DemoButton"};

}  // namespace

void everyPressHasAHint(const Object& o, std::vector<std::string>& problems) {
    if (o.getComponent<Hint>()) return;
    for (auto& c : o.components()) {
        if (c->destroyed() || !c->classInfo()) continue;
        for (const char* waits : kPressed)
            if (c->classInfo()->isA(waits)) {
                problems.push_back(std::string(waits) + ": the child acts on it here, but it has no Hint (give it {\"type\": \"Hint\"} "
                                   "saying what to do, or one with an \"aside\" saying why it is never hinted)");
                return;
            }
    }
}

}  // namespace khana
