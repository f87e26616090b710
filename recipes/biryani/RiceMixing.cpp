#include "recipes/biryani/RiceMixing.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/tween.hpp"
#include "shell/BackKey.hpp"
#include "toolkit/ActionButton.hpp"
#include "toolkit/NextArrow.hpp"
#include "toolkit/ScenePart.hpp"
#include "toolkit/tovrel.hpp"

namespace khana {

namespace {

constexpr const char* kWho = "RiceMixing";

Object& need(const Ref<Object>& o, const char* name) {
    if (Object* p = o.get()) return *p;
    throw SceneFault(std::string("RiceMixing has no ") + name + " yet (asked by RiceMixing)");
}

// A lid tapped off the pot flies away to the right.
void liftOff(Object& lid) {
    partOf<ActionButton>(lid, kWho).setEnabled(false);
    tween::jump(lid, {8, 0, 0}, 1, 1, 1).ease(Ease::Linear);
}

}  // namespace

void RiceMixing::awake() { startRoutine(findReferences()); }

Routine RiceMixing::findReferences() {
    co_await wait(0.1);
    World& w = world();
    auto find = [&w](const char* name) { return w.find(name) ? w.find(name)->ref() : Ref<Object>(); };
    potcap = find("pot-cap");
    ChickenPot = find("ChickenPot");
    potcap1 = find("pot-cap1");
    pot = find("pot");
    hand1 = find("hand1");
}

void RiceMixing::update() { BackKey::leaveTo(world(), BackKey::kSelection); }

Routine RiceMixing::Potbutton() {
    partOf<SpriteRenderer>(need(hand1, "hand1"), kWho).setEnabled(false);
    liftOff(need(potcap, "pot-cap"));
    tween::jump(need(ChickenPot, "ChickenPot"), {2.84f, -1.27f, 0}, 2, 1, 0.5f).ease(Ease::Linear);
    co_await wait(1);
    partOf<SpriteRenderer>(world(), "hand", kWho).setEnabled(true);
    partOf<Collider>(need(pot, "pot"), kWho).setEnabled(true);
}

Routine RiceMixing::Potbutton1() {
    World& w = world();
    partOf<SpriteRenderer>(need(hand1, "hand1"), kWho).setEnabled(false);
    liftOff(need(potcap1, "pot-cap1"));
    partOf<ParticleSystem>(w, "Smoke", kWho).play();
    partOf<AudioSource>(w, "Amazing", kWho).play();
    tovrel_namespace::tovrel::particles_3(w);
    co_await wait(1);
    partOf<Collider>(need(pot, "pot"), kWho).setEnabled(true);
    slideInNext(world());
}

void RiceMixing::Next() { world().loadScene(kResultsScene); }

void registerRiceMixing() {
    Registry::global()
        .add<RiceMixing>("RiceMixing")
        .field("BarNumber", &RiceMixing::BarNumber)
        .op("Potbutton", &RiceMixing::Potbutton)
        .op("Potbutton1", &RiceMixing::Potbutton1)
        .op("Next", &RiceMixing::Next);
}

}  // namespace khana
