#include "toolkit/Stopani.hpp"

#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/ui_image.hpp"
#include "shell/GameManager.hpp"
#include "shell/SceneFields.hpp"
#include "toolkit/NextArrow.hpp"
#include "toolkit/ScenePart.hpp"
#include "toolkit/tovrel.hpp"

namespace khana {

namespace {

using tovrel_namespace::tovrel;
constexpr const char* kWho = "Stopani";

Tween hop(Object& o, Vec2 to, float power = 1) {
    return tween::jump(o, {to.x, to.y, 0}, power, 1, 0.5f).ease(Ease::Linear);
}

void showSprite(Object& o, bool shown) { partOf<SpriteRenderer>(o, kWho).setEnabled(shown); }

// The rolling and kneading scenes keep their progress on the samosa dough controller,
// reached by class and field name, as the drag reaches it.
void emptyDoughBar(World& w) {
    Object* holder = w.findWithComponent("SamosaDough");
    Component* dough = holder ? findComponentOfClass(*holder, "SamosaDough") : nullptr;
    if (!dough || !setFieldNumber(*dough, "BarNumber", 0))
        throw SceneFault("no SamosaDough with BarNumber in the scene (asked by Stopani)");
    partOf<UIImage>(w, "Bar", kWho).setEnabled(false);
    partOf<UIImage>(w, "Bar1", kWho).setFill(0);
}

}  // namespace

void Stopani::freezeOwnAnimation() { partOf<Animator>(object(), kWho).setEnabled(false); }

void Stopani::StopAni1() {
    World& w = world();
    GameManager::Instance().Anim = false;
    w.destroy(w.require("Spoon", kWho));
    freezeOwnAnimation();
    partOf<AudioSource>(w, "SpoonSound", kWho).stop();
    hop(w.require("MeatBowl", kWho), {1.77f, -1.53f});
    tovrel::praise(w);
    tovrel::particles_3(w);
}

void Stopani::StopAni2() {
    World& w = world();
    GameManager::Instance().Anim = false;
    w.destroy(w.require("Spoon1", kWho));
    freezeOwnAnimation();
    partOf<AudioSource>(w, "SpoonSound", kWho).stop();
    tovrel::praise(w);
    tovrel::particles_3(w);
    startRoutine(bringLateBowls());
}

Routine Stopani::bringLateBowls() {
    co_await wait(0.5);
    // The pot belongs to the recipe: reach its lists by class and field name.
    for (std::size_t i = 0; i < 4; ++i) {
        Object* potObject = world().findWithComponent("BowlCol");
        Component* pot = potObject ? potObject->getComponentByClass("BowlCol") : nullptr;
        if (!pot) throw SceneFault("no BowlCol in the scene (asked by Stopani.StopAni2)");
        auto items = getFieldObjects(*pot, "ReItems");
        auto places = getFieldPoints(*pot, "PSTS");
        if (!items || !places) throw SceneFault("BowlCol has no ReItems or PSTS list (asked by Stopani.StopAni2)");
        if (i >= items->size() || !(*items)[i]) throw SceneFault("BowlCol.ReItems has no element " + std::to_string(i));
        hop(*(*items)[i], elementOf(*places, i, "BowlCol.PSTS"), 2);
        co_await wait(0.5);
    }
}

void Stopani::StopAni3() {
    World& w = world();
    w.destroy(w.require("Spoon2", kWho));
    freezeOwnAnimation();
    partOf<AudioSource>(w, "SpoonSound", kWho).stop();
    tovrel::praise(w);
    tovrel::particles_3(w);
    slideInNext(w);
}

void Stopani::Stopsamosa() {
    World& w = world();
    w.destroy(w.require("SpoonSamosa", kWho));
    freezeOwnAnimation();
    partOf<AudioSource>(w, "SpoonSound", kWho).pause();
    tovrel::praise(w);
    tovrel::particles_2(w);
    slideInNext(w);
}

void Stopani::StopDough() {
    World& w = world();
    emptyDoughBar(w);
    GameManager::Instance().Anim = false;
    partOf<AudioSource>(w, "SpoonSound", kWho).stop();
    w.destroy(w.require("hand-1", kWho));
    freezeOwnAnimation();
    tween::pause(object());
    tovrel::praise(w);
    tovrel::particles_2(w);
    tween::moveX(w.require("BtnNext", kWho), kNextArrowX, 1).ease(Ease::Linear);
}

void Stopani::StopFloor() {
    ++A;
    Log::info("StopFloor " + std::to_string(A));
    if (A != 2) return;
    A = 0;
    World& w = world();
    w.destroy(object());
    hop(w.require("Dough", kWho), {0, 0});
    hop(w.require("rolling-pill", kWho), {0, 0}).delay(1);
    showSprite(w.require("hand1", kWho), true);
}

void Stopani::StopBailana() {
    World& w = world();
    emptyDoughBar(w);
    showSprite(w.require("hand1", kWho), false);
    partOf<AudioSource>(w, "Stretch", kWho).pause();
    w.destroy(w.require("rolling-pill", kWho));
    freezeOwnAnimation();
    hop(w.require("knife-1", kWho), {3.62f, 0}).delay(1);
    showSprite(childOf(object(), 0, kWho), true);
    showSprite(childOf(object(), 1, kWho), true);
    showSprite(w.require("hand", kWho), true);
    tovrel::praise(w);
    tovrel::particles_2(w);
}

void Stopani::StopKheer() {
    World& w = world();
    w.destroy(w.require("Canvas", kWho));
    partOf<AudioSource>(w, "SpoonSound", kWho).pause();
    partOf<Collider>(w, "Mixing", kWho).setEnabled(true);
    w.destroy(w.require("SpoonKheer", kWho));
    freezeOwnAnimation();
    hop(w.require("SpoonNew", kWho), {2.79f, -1.5f}).delay(1);
    tovrel::praise(w);
    tovrel::particles_2(w);
}

void registerStopani() {
    Registry::global()
        .add<Stopani>("Stopani")
        .field("A", &Stopani::A)
        .op("StopAni1", &Stopani::StopAni1)
        .op("StopAni2", &Stopani::StopAni2)
        .op("StopAni3", &Stopani::StopAni3)
        .op("Stopsamosa", &Stopani::Stopsamosa)
        .op("StopDough", &Stopani::StopDough)
        .op("StopFloor", &Stopani::StopFloor)
        .op("StopBailana", &Stopani::StopBailana)
        .op("StopKheer", &Stopani::StopKheer);
}

}  // namespace khana
