#include "recipes/biryani/BowlCol.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/ui_image.hpp"
#include "recipes/biryani/PotSteps.hpp"
#include "shell/SceneFields.hpp"
#include "toolkit/ScenePart.hpp"
#include "toolkit/tovrel.hpp"

namespace khana {

using namespace pot_steps;

namespace {

constexpr const char* kWho = "BowlCol";
constexpr Vec2 kRim{-1.59f, 0.96f};     // where the masala bowls pour from
constexpr Vec2 kHigh{-0.27f, 1.74f};    // the water and the rice pour from higher up
constexpr Vec2 kLidOn{-1.88f, 0.58f};
constexpr Vec2 kSpoonPlace{2.07f, -0.77f};
constexpr float kOffRight = 6;
constexpr float kFarOffRight = 8;

// The container a row works on; if it was destroyed meanwhile the row stops with a fault.
Object& held(const Ref<Object>& o) {
    if (Object* p = o.get()) return *p;
    throw SceneFault("the container being poured was destroyed (asked by BowlCol)");
}

Object& need(const Ref<Object>& o, const char* name) {
    if (Object* p = o.get()) return *p;
    throw SceneFault(std::string("BowlCol has no reference ") + name + " (not in this scene?)");
}

Object& layer(const std::vector<Ref<Object>>& items, std::size_t i) { return elementOf(items, i, "BowlCol.Items"); }

}  // namespace

const std::vector<BowlCol::Row>& BowlCol::chain() {
    static const std::vector<Row> rows{
        {"oil-bottle", &BowlCol::oil},
        {"CuminSeedBowl", &BowlCol::cumin},
        {"OnionBowl", &BowlCol::onion},
        {"TomatoBowl", &BowlCol::tomato},
        {"Salt", &BowlCol::salt},
        {"GarlicBowl", &BowlCol::garlic},
        {"GingerBowl", &BowlCol::ginger},
        {"MeatBowl", &BowlCol::meat},
        {"CardimomBowl", &BowlCol::cardamom},
        {"GaramMasalaBowl", &BowlCol::garamMasala},
        {"CorianderBowl", &BowlCol::coriander},
        {"Yougurt", &BowlCol::yoghurt},
        {"water-cap", &BowlCol::water},
        {"rice-bowl", &BowlCol::rice},
        {"pot-cap", &BowlCol::firstLid},
        {"ChickenPot", &BowlCol::chickenMasala},
        {"pot-cap1", &BowlCol::secondLid},
    };
    return rows;
}

void BowlCol::awake() { startRoutine(findReferences()); }

Routine BowlCol::findReferences() {
    co_await wait(0.1);
    World& w = world();
    auto find = [&w](const char* name) { return w.find(name) ? w.find(name)->ref() : Ref<Object>(); };
    Sounds = find("Sounds");
    Smoke = find("Smoke");
    CuminSeedBowl = find("CuminSeedBowl");
    Mask = find("Mask");
    OnionBowl = find("OnionBowl");
    TomatoBowl = find("TomatoBowl");
    Mask1 = find("Mask1");
    Mask3 = find("Mask3");
    Salt = find("Salt");
    GarlicBowl = find("GarlicBowl");
    GaramMasalaBowl = find("GaramMasalaBowl");
    Yougurt = find("Yougurt");
    CorianderBowl = find("CorianderBowl");
    Tare = find("Tare");
    click4 = find("click_4");
}

void BowlCol::onTriggerEnter(Collider& other) { startRoutine(contact(other.object().ref())); }

Routine BowlCol::contact(Ref<Object> entering) {
    Object& o = held(entering);
    if (o.tag != "Spoons") {
        tovrel_namespace::tovrel::click(world());
        tovrel_namespace::tovrel::hit(o);
    }
    for (const Row& row : chain())
        if (o.name == row.name) {
            co_await (this->*row.pour)(entering);
            break;
        }
}

void BowlCol::arriveAtRim(Object& bowl, int hiddenChild) {
    take(bowl);
    if (hiddenChild >= 0) showSprite(childOf(bowl, static_cast<std::size_t>(hiddenChild), kWho), false);
    jumpIn(bowl, kRim);
    tilt(bowl, 67);
}

void BowlCol::drain(Object& bowl, const std::string& mask, int layerIndex) {
    pourEffect(bowl);
    lower(world(), mask, 0.45f);
    if (layerIndex >= 0) grow(layer(Items, static_cast<std::size_t>(layerIndex)), {1, 1});
}

// 1
Routine BowlCol::oil(Ref<Object> c) {
    take(held(c));
    partOf<SpriteRenderer>(held(c), kWho).sprite = OilSp;
    jumpIn(held(c), {-1.14f, 0.96f});
    tilt(held(c), 102.44f);
    co_await wait(1);
    pourEffect(held(c));
    grow(layer(Items, 0), {1, 1});
    co_await wait(3);
    leave(held(c), kOffRight);
    praise(world());
    co_await wait(2);
    partOf<AudioSource>(layer(Items, 0), kWho).play();
    partOf<ParticleSystem>(need(Smoke, "Smoke"), kWho).play();
    release(need(CuminSeedBowl, "CuminSeedBowl"));
}

// 2
Routine BowlCol::cumin(Ref<Object> c) {
    arriveAtRim(held(c), 3);
    co_await wait(1);
    drain(held(c), need(Mask, "Mask").name, -1);
    co_await wait(1);
    partOf<ParticleSystem>(layer(Items, 1), kWho).play();
    co_await wait(2);
    leave(held(c), kOffRight);
    praise(world());
    release(need(OnionBowl, "OnionBowl"));
}

// 3
Routine BowlCol::onion(Ref<Object> c) {
    arriveAtRim(held(c), 2);
    co_await wait(1);
    partOf<AudioSource>(need(click4, "click_4"), kWho).play();
    showSprite(childOf(held(c), 0, kWho), false);
    co_await wait(1);
    showSprite(layer(Items, 2), true);
    co_await wait(1);
    praise(world());
    leave(held(c), kOffRight);
    release(need(TomatoBowl, "TomatoBowl"));
}

// 4
Routine BowlCol::tomato(Ref<Object> c) {
    arriveAtRim(held(c), 3);
    co_await wait(1);
    drain(held(c), need(Mask1, "Mask1").name, 3);
    co_await wait(2);
    praise(world());
    leave(held(c), kOffRight);
    co_await wait(2);
    partOf<SpriteRenderer>(layer(Items, 2), kWho).sprite = OnionSp;
    release(need(Salt, "Salt"));
}

// 5
Routine BowlCol::salt(Ref<Object> c) {
    take(held(c));
    jumpIn(held(c), {-2.43f, 1.02f});
    tilt(held(c), 180);
    co_await wait(1);
    pourEffect(held(c));
    co_await wait(0.5);
    Vec2 down = elementOf(SaltPSt, 0, "BowlCol.SaltPSt");
    Vec2 up = elementOf(SaltPSt, 1, "BowlCol.SaltPSt");
    auto shakeTo = [](Object& shaker, Vec2 to) {
        tween::jump(shaker, {to.x, to.y, 0}, 0.5f, 1, 0.5f).ease(Ease::Linear);
    };
    for (int shake = 0; shake < 2; ++shake) {
        if (shake > 0) co_await wait(0.5);
        shakeTo(held(c), up);
        co_await wait(0.5);
        shakeTo(held(c), down);
    }
    praise(world());
    leave(held(c), kOffRight);
    release(need(GarlicBowl, "GarlicBowl"));
}

// 6
Routine BowlCol::garlic(Ref<Object> c) {
    arriveAtRim(held(c), 3);
    co_await wait(1);
    drain(held(c), "Mask2", 4);
    co_await wait(2);
    praise(world());
    leave(held(c), kOffRight);
    co_await wait(1);
    hopTo(world().require("GingerBowl", kWho), {0.79f, -1.53f});
}

// 7
Routine BowlCol::ginger(Ref<Object> c) {
    arriveAtRim(held(c), 3);
    co_await wait(1);
    drain(held(c), need(Mask3, "Mask3").name, 5);
    co_await wait(2);
    praise(world());
    leave(held(c), kOffRight);
    co_await wait(1);
    hopTo(world().require("Spoon", kWho), kSpoonPlace);
}

// 8
Routine BowlCol::meat(Ref<Object> c) {
    arriveAtRim(held(c), -1);
    co_await wait(1);
    partOf<AudioSource>(need(click4, "click_4"), kWho).play();
    world().destroy(childOf(held(c), 0, kWho));
    co_await wait(1);
    showSprite(layer(Items, 6), true);
    co_await wait(1);
    praise(world());
    leave(held(c), kOffRight);
    hopTo(world().require("Spoon1", kWho), kSpoonPlace).delay(1);
}

// 9
Routine BowlCol::cardamom(Ref<Object> c) {
    arriveAtRim(held(c), 3);
    co_await wait(1);
    drain(held(c), "Mask4", -1);
    co_await wait(2);
    praise(world());
    leave(held(c), kOffRight);
    release(need(GaramMasalaBowl, "GaramMasalaBowl"));
}

// 10
Routine BowlCol::garamMasala(Ref<Object> c) {
    arriveAtRim(held(c), 3);
    co_await wait(1);
    drain(held(c), "Mask5", 7);
    co_await wait(2);
    praise(world());
    leave(held(c), kOffRight);
    release(need(Yougurt, "Yougurt"));
}

// 11: the yoghurt goes in without a word of praise.
Routine BowlCol::yoghurt(Ref<Object> c) {
    arriveAtRim(held(c), -1);
    co_await wait(1);
    pourEffect(held(c));
    grow(layer(Items, 9), {1, 1});
    co_await wait(2);
    leave(held(c), kOffRight);
    release(need(CorianderBowl, "CorianderBowl"));
}

// 12
Routine BowlCol::coriander(Ref<Object> c) {
    arriveAtRim(held(c), 3);
    co_await wait(1);
    drain(held(c), "Mask11", 8);
    co_await wait(2);
    praise(world());
    leave(held(c), kOffRight);
    hopTo(world().require("Spoon2", kWho), kSpoonPlace).delay(1);
}

void BowlCol::arriveHigh(Object& container) {
    showSprite(world(), "hand", false);
    take(container, true);
    jumpIn(container, kHigh);
    tilt(container, 65.6f);
    tween::scale(container, {0.8f, 0.8f, 1}, 0.5f).ease(Ease::InBack);
}

// 13
Routine BowlCol::water(Ref<Object> c) {
    arriveHigh(held(c));
    co_await wait(1);
    pourEffect(held(c));
    lower(world(), need(Mask, "Mask").name, 1.89f);
    grow(world().require("Waterlayer", kWho), {1, 1});
    co_await wait(3);
    leave(held(c), kFarOffRight);
    partOf<UIImage>(world(), "Bar", kWho).setEnabled(true);
    co_await fillLoop(world());
    partOf<ParticleSystem>(need(Smoke, "Smoke"), kWho).play();
    hopTo(world().require("rice-bowl", kWho), {3.12f, -0.73f});
    co_await wait(0.3);
    showSprite(world(), "hand", true);
}

// 14
Routine BowlCol::rice(Ref<Object> c) {
    arriveHigh(held(c));
    co_await wait(1);
    pourEffect(held(c));
    tween::localMoveX(need(Mask1, "Mask1"), -2.36f, 3).ease(Ease::Linear).delay(0.5f);
    grow(world().require("Rice", kWho), {1, 1});
    co_await wait(3);
    leave(held(c), kFarOffRight);
    co_await fillLoop(world());
    hopTo(world().require("pot-cap", kWho), {2.44f, -1.1f});
    showSprite(world(), "hand", true);
}

// 15
Routine BowlCol::firstLid(Ref<Object> c) {
    showSprite(world(), "hand", false);
    take(held(c), true);
    jumpIn(held(c), kLidOn);
    co_await wait(3);
    co_await fillLoop(world());
    partOf<SpriteRenderer>(world(), "Rice", kWho).sprite = SpRice;
    closeWithLid(object(), "pot-cap");
}

// 16
Routine BowlCol::chickenMasala(Ref<Object> c) {
    take(held(c));
    showSprite(world(), "hand", false);
    jumpIn(held(c), {-0.59f, 1.76f});
    tilt(held(c), 41.224f);
    tween::scale(held(c), {0.5f, 0.5f, 1}, 0.5f).ease(Ease::InOutBack);
    co_await wait(1);
    pourEffect(held(c));
    tween::localMoveX(world().require("Mask2", kWho), -3.46f, 3).ease(Ease::Linear).delay(0.5f);
    grow(need(Tare, "Tare"), {0.8645f, 0.76f});
    co_await wait(3);
    leave(held(c), kOffRight);
    co_await fillLoop(world());
    hopTo(world().require("pot-cap1", kWho), {2.44f, -1.1f});
    showSprite(world(), "hand", true);
}

// 17
Routine BowlCol::secondLid(Ref<Object> c) {
    showSprite(world(), "hand", false);
    take(held(c), true);
    jumpIn(held(c), kLidOn);
    co_await wait(3);
    co_await fillLoop(world());
    Object& gravy = need(Tare, "Tare");
    partOf<SpriteRenderer>(gravy, kWho).sprite = SpTare;
    tween::scale(gravy, {1, 1, 1}, 0);
    tween::localMoveY(gravy, 1.52f, 0);
    showSprite(world(), "Rice", false);
    closeWithLid(object(), "pot-cap1");
}

void registerBowlCol() {
    Registry::global()
        .add<BowlCol>("BowlCol")
        .field("Items", &BowlCol::Items)
        .field("OilSp", &BowlCol::OilSp)
        .field("OnionSp", &BowlCol::OnionSp)
        .field("SaltPSt", &BowlCol::SaltPSt)
        .field("SpRice", &BowlCol::SpRice)
        .field("SpTare", &BowlCol::SpTare)
        .field("ReItems", &BowlCol::ReItems)
        .field("PSTS", &BowlCol::PSTS);
}

}  // namespace khana
