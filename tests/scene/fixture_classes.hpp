#pragma once
// Small component classes that scene-file tests (and the scene fuzzer) place from data.
#include <string>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/anim/registration.hpp"
#include "platform/core/registry.hpp"
#include "platform/render/registration.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/registration.hpp"
#include "platform/ui/ui_image.hpp"

namespace khana::fixture {

// Calls operations by name on a target, as the game's buttons do.
struct Button : Component {
    Ref<Object> targetObject;
    std::string ActionDown;
    std::string ActionUp;
    int itemNumber = 0;
};

// A scene script with references of every kind and a few operations.
struct Controller : Component {
    Ref<Object> pot;
    Ref<SpriteRenderer> potSprite;
    std::vector<Ref<Object>> Items;
    float BarNumber = 0;
    SoundName clickSound;
    int stops = 0;
    std::vector<int> args;
    void StopAni1() { ++stops; }
    void Btns(int select) { args.push_back(select); }
    void Next() {}
};

// A script that reads its lists by fixed index: three items with their places, and two
// looks when it is given any.
struct Shelf : Component {
    std::vector<Ref<Object>> Items;
    std::vector<Vec2> PSTS;
    std::vector<SpriteName> Looks;
};

inline void registerFixtureClasses() {
    registerRenderClasses();
    registerUiClasses();
    registerAnimClasses();
    Registry::global()
        .add<Button>("Button")
        .field("targetObject", &Button::targetObject)
        .field("ActionDown", &Button::ActionDown)
        .field("ActionUp", &Button::ActionUp)
        .field("itemNumber", &Button::itemNumber)
        .operationName("ActionDown", "targetObject")
        .operationName("ActionUp", "targetObject");
    Registry::global()
        .add<Controller>("Controller")
        .field("pot", &Controller::pot)
        .field("potSprite", &Controller::potSprite)
        .field("Items", &Controller::Items)
        .field("BarNumber", &Controller::BarNumber)
        .field("clickSound", &Controller::clickSound)
        .op("StopAni1", &Controller::StopAni1)
        .op("Btns", &Controller::Btns)
        .op("Next", &Controller::Next);
    Registry::global()
        .add<Shelf>("Shelf")
        .field("Items", &Shelf::Items, AtLeast{3})
        .field("PSTS", &Shelf::PSTS, AtLeast{3})
        .field("Looks", &Shelf::Looks, AtLeast{2, true});
}

}  // namespace khana::fixture
