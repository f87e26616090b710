/*
 * Lowers the juice while the straw is held and pauses it on release, with A as the current sip's
 * target and B as the level the next sip starts from.
 */
#include "serving/Pipedown.hpp"

#include "platform/core/world.hpp"
#include "platform/tween/tween.hpp"
#include "serving/ServingParts.hpp"
#include "toolkit/tovrel.hpp"

namespace khana {

namespace {
constexpr const char* kWho = "Pipedown";
using tovrel_namespace::tovrel;
}  // namespace

Object& Pipedown::level() {
    if (!Sp) throw SceneFault("Pipedown.Sp is not set");
    return *Sp;
}

void Pipedown::onPointerDown() {
    Object& juice = level();
    if (juice.localPosition.y <= kEmpty) {
        popUp(Refilbtn, "Pipedown.Refilbtn");
        return;
    }
    tovrel::hit(object());
    playSound(world(), "Drink", kWho);
    A = B - kSipDepth;
    tween::kill(juice);  // the last hold's paused drink would otherwise wait there for ever
    tween::localMoveY(juice, A, kSipSeconds).ease(Ease::Linear);
}

void Pipedown::onPointerUp() {
    // Takes the target, not the height reached, so a short hold still uses up a whole sip. After a
    // refill, the first target is -kSipDepth and the second is twice that.
    B = A;
    tween::pause(level());
    stopSound(world(), "Drink", kWho);
}

void Pipedown::Refil() {
    tovrel::particles_1(world());
    popDown(Refilbtn, "Pipedown.Refilbtn");
    A = B = 0;
    Object& juice = level();
    // A paused sip is dropped before the level is reset, so it cannot pull the refilled juice down
    // later.
    tween::kill(juice);
    juice.localPosition.y = 0;
}

}  // namespace khana
