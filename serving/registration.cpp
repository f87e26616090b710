/*
 * Ties the string names of the serving classes, their fields and their operations to the C++
 * members, and wraps that step in a module. The least lengths given here back the fixed indexes
 * the scenes use. A renamed member can keep its string, but a changed string no longer matches
 * data written with the old one.
 */
#include "serving/registration.hpp"

#include "platform/core/registry.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/ui_text.hpp"
#include "serving/EatScript.hpp"
#include "serving/Eating.hpp"
#include "serving/FinalScene.hpp"
#include "serving/Pipedown.hpp"
#include "shell/GameManager.hpp"

namespace khana {

void registerServingClasses() {
    Registry& r = Registry::global();
    // Six entries is only the floor: a dish table with more rows needs longer lists, since each
    // shelf number indexes all three.
    r.add<FinalScene>("FinalScene")
        .field("Items", &FinalScene::Items, AtLeast{FinalScene::kDishes})
        .field("PSTS", &FinalScene::PSTS, AtLeast{FinalScene::kDishes})
        .field("ItemsPlace", &FinalScene::ItemsPlace, AtLeast{FinalScene::kDishes})
        .field("RemTime", &FinalScene::RemTime)
        .field("BtnsAll", &FinalScene::BtnsAll)
        .field("JuiceSpritess", &FinalScene::JuiceSpritess, AtLeast{GameManager::kFruits})
        .field("Popup", &FinalScene::Popup)
        .field("EatButtons", &FinalScene::EatButtons)
        .op("Btns", &FinalScene::Btns)
        .op("EatSceneCallDigit", &FinalScene::EatSceneCallDigit)
        .op("BtnEnab", &FinalScene::BtnEnab);
    // EatSp needs two looks: element 0 on opening, element 1 for the juice. JuiceSpritess needs
    // seven, one for each Fruitsnumber from 0 to 6.
    r.add<Eating>("Eating")
        .field("items", &Eating::items, AtLeast{FinalScene::kDishes})
        .field("EatObj", &Eating::EatObj)
        .field("JuiceSpritess", &Eating::JuiceSpritess, AtLeast{GameManager::kFruits})
        .field("EatAgainSp", &Eating::EatAgainSp)
        .field("EatSp", &Eating::EatSp, AtLeast{2})
        .field("cam", &Eating::cam)
        .field("Eatcheck", &Eating::Eatcheck)
        .op("Campst", &Eating::Campst)
        .op("EatAgain", &Eating::EatAgain)
        .op("Next", &Eating::Next);
    r.add<EatScript>("EatScript").field("offset", &EatScript::offset);
    r.add<Pipedown>("Pipedown")
        .field("Sp", &Pipedown::Sp)
        .field("Refilbtn", &Pipedown::Refilbtn)
        .field("A", &Pipedown::A)
        .field("B", &Pipedown::B)
        .op("Refil", &Pipedown::Refil);
}

Module servingModule() { return {"serving", registerServingClasses, nullptr}; }

}  // namespace khana
