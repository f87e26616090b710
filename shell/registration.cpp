/*
 * Registers the shell's component classes in the global registry under fixed strings, and packs
 * that step with a per-world setup function into one module value. The strings, not the C++
 * identifiers, are the names by which classes, fields and operations are looked up, so renaming a
 * member here leaves its registered name as it was. Class registration touches only the registry,
 * while the setup function needs a live world.
 */
#include "shell/registration.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/cross_promotion.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"
#include "shell/BackButton.hpp"
#include "shell/BackKey.hpp"
#include "shell/DialougeBox.hpp"
#include "shell/Dont.hpp"
#include "shell/GrownUps.hpp"
#include "shell/LoadingScene.hpp"
#include "shell/MainMenu.hpp"
#include "shell/RestartScene.hpp"
#include "shell/SelectionScene.hpp"
#include "shell/SingleInstance.hpp"
#include "shell/TovrelAds.hpp"

namespace khana {

void registerShellClasses() {
    Registry& r = Registry::global();
    r.add<BackKey>("BackKey").field("to", &BackKey::to).field("normalTime", &BackKey::normalTime);
    // The minimum list sizes come from the classes' own constants, so changing such a constant
    // also changes what registration asks for. Loadscenssss further down is the exception, with a
    // literal 3.
    r.add<MainMenu>("MainMenu")
        .field("Items", &MainMenu::Items, AtLeast{MainMenu::kItems})
        .field("PSTS", &MainMenu::PSTS, AtLeast{MainMenu::kItems})
        .field("DialougeBox", &MainMenu::DialougeBox)
        .field("Consent", &MainMenu::Consent)
        .op("Next", &MainMenu::Next)
        .op("P", &MainMenu::P)
        .op("GrownUps", &MainMenu::GrownUps)
        .op("Accep", &MainMenu::Accep);
    r.add<DialougeBox>("DialougeBox").field("Btnssall", &DialougeBox::Btnssall, AtLeast{1}).op("Btn", &DialougeBox::Btn);
    r.add<SelectionScene>("SelectionScene")
        .field("Items", &SelectionScene::Items, AtLeast{SelectionScene::kDishes})
        .field("PSTS", &SelectionScene::PSTS, AtLeast{SelectionScene::kDishes})
        .field("TickSigns", &SelectionScene::TickSigns, AtLeast{SelectionScene::kDishes})
        .field("Loadscenssss", &SelectionScene::Loadscenssss, AtLeast{3})
        .op("Btns", &SelectionScene::Btns)
        .op("RecipeBtn", &SelectionScene::RecipeBtn);
    r.add<LoadingScene>("LoadingScene")
        .field("LoadingBar", &LoadingScene::LoadingBar)
        .field("rootCanvas", &LoadingScene::rootCanvas)
        .field("outer", &LoadingScene::outer)
        .field("to", &LoadingScene::to);
    // Registered by name alone, with no field or operation to reach by name.
    r.add<TovrelAds>("TovrelAds");
    r.add<Dont>("Dont");
    r.add<SingleInstance>("SingleInstance");
    r.add<RestartScene>("RestartScene").op("ResetScene", &RestartScene::ResetScene);
    r.add<BackButton>("BackButton").op("Back", &BackButton::Back);
}

namespace {
// Ignores the engine options and adds no system.
void addSystems(World& world, const EngineOptions&) { grownups::applyStored(world); }
}  // namespace

// Passes both functions uncalled, so building the module registers nothing by itself.
Module shellModule() { return {"shell", registerShellClasses, addSystems}; }

}  // namespace khana
