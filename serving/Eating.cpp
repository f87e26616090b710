/*
 * Runs the eating scene from its opening camera move to the eat-again round. The start-up step
 * dresses the plates and launches Campst, which zooms, moves the camera, turns the eating object
 * on and then shows the dish chosen in GameManager. After that the bite count decides when the
 * eat-again button comes up, and EatAgain clears the bites and starts the count over.
 */
#include "serving/Eating.hpp"

#include "platform/core/world.hpp"
#include "platform/render/sprite_mask.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/tween.hpp"
#include "serving/ServingParts.hpp"
#include "shell/BackKey.hpp"
#include "shell/DishTable.hpp"
#include "shell/GameManager.hpp"
#include "shell/SceneFields.hpp"
#include "toolkit/ScenePart.hpp"
#include "toolkit/tovrel.hpp"

namespace khana {

namespace {
constexpr const char* kWho = "Eating";
using tovrel_namespace::tovrel;
}  // namespace

void Eating::awake() {
    showEatSprite(0);
    showPictures();
    tovrel::particles_2(world());
    startRoutine(Campst());
}

// Each dish's plate shows its picture from the dish table on its "Food".
void Eating::showPictures() {
    for (const Dish& dish : DishTable::of(world()).dishes()) {
        if (dish.platePicture.empty()) continue;
        // Eat numbers start at 1, so the plate of eat number 3 is items[2].
        Object& plate = elementOf(items, static_cast<std::size_t>(dish.eatNumber - 1), "Eating.items");
        Object* food = nullptr;
        for (Object* c : plate.children())
            if (c->name == "Food") food = c;
        if (!food) throw SceneFault("\"" + plate.path() + "\" has no child Food for the picture of the " + dish.name + " (asked by Eating)");
        showPicture(*food, dish.platePicture, kWho);
        // The food's own shape, where a bite shows its edge (never on the bare plate).
        if (auto* shape = food->getComponent<SpriteMask>()) shape->sprite = {dish.platePicture};
    }
}

void Eating::showEatSprite(std::size_t index) {
    if (index >= EatSp.size()) throw SceneFault("Eating.EatSp has no element " + std::to_string(index));
    partOf<SpriteRenderer>(world(), "Eat", kWho).sprite = EatSp[index];
}

Routine Eating::Campst() {
    if (!cam) throw SceneFault("Eating.cam is not set");
    // 15 steps of 0.05 s add 0.02 each: 0.3 more zoom in about 0.75 s.
    for (int step = 0; step < kZoomSteps; ++step) {
        co_await wait(0.05);
        cam->zoom += kZoomStep;
    }
    tween::moveY(cam->object(), kCameraY, 0.5f).ease(Ease::Linear);
    // Outlasts the 0.5 s camera move, so the camera rests before the food appears.
    co_await wait(1);
    if (!EatObj) throw SceneFault("Eating.EatObj is not set");
    // Must come before showDish, which turns EatObj off again for the juice.
    EatObj->setActive(true);
    showDish(GameManager::of(world()).EatNumber);
}

void Eating::showDish(int eatNumber) {
    // An EatNumber of 0, which the results scene sets when it opens, shows no dish and raises no
    // fault.
    if (eatNumber < 1 || eatNumber > static_cast<int>(items.size())) return;
    elementOf(items, static_cast<std::size_t>(eatNumber - 1), "Eating.items").setActive(true);
    if (eatNumber != kJuiceNumber) return;
    EatObj->setActive(false);
    int fruit = GameManager::of(world()).Fruitsnumber;
    if (fruit < 0 || static_cast<std::size_t>(fruit) >= JuiceSpritess.size())
        throw SceneFault("Eating.JuiceSpritess has no element " + std::to_string(fruit));
    partOf<SpriteRenderer>(world(), "Juice", kWho).sprite = JuiceSpritess[static_cast<std::size_t>(fruit)];
    showEatSprite(1);
}

void Eating::biteCounted() {
    // Bites after the 14th call popUp again, until EatAgain sets the count back to 0.
    if (Eatcheck >= kBitesForEatAgain) popUp(EatAgainSp, "Eating.EatAgainSp");
}

void Eating::EatAgain() {
    tovrel::particles_1(world());
    Eatcheck = 0;
    popDown(EatAgainSp, "Eating.EatAgainSp");
    for (Object* bite : world().require("ContainerA", kWho).children()) world().destroy(*bite);
}

void Eating::Next() { world().loadScene(BackKey::kSelection); }

}  // namespace khana
