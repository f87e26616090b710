#include "shell/registration.hpp"

#include "platform/core/registry.hpp"
#include "platform/services/cross_promotion.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"
#include "shell/DialougeBox.hpp"
#include "shell/Dont.hpp"
#include "shell/LoadingScene.hpp"
#include "shell/MainMenu.hpp"
#include "shell/RestartScene.hpp"
#include "shell/SelectionScene.hpp"
#include "shell/SingleInstance.hpp"
#include "shell/TovrelAds.hpp"

namespace khana {

void registerShellClasses() {
    Registry& r = Registry::global();
    r.add<MainMenu>("MainMenu")
        .field("Items", &MainMenu::Items)
        .field("PSTS", &MainMenu::PSTS)
        .field("DialougeBox", &MainMenu::DialougeBox)
        .field("Consent", &MainMenu::Consent)
        .op("Next", &MainMenu::Next)
        .op("P", &MainMenu::P)
        .op("GrownUps", &MainMenu::GrownUps)
        .op("Accep", &MainMenu::Accep);
    r.add<DialougeBox>("DialougeBox").field("Btnssall", &DialougeBox::Btnssall).op("Btn", &DialougeBox::Btn);
    r.add<SelectionScene>("SelectionScene")
        .field("Items", &SelectionScene::Items)
        .field("PSTS", &SelectionScene::PSTS)
        .field("TickSigns", &SelectionScene::TickSigns)
        .field("Loadscenssss", &SelectionScene::Loadscenssss)
        .op("Btns", &SelectionScene::Btns)
        .op("RecipeBtn", &SelectionScene::RecipeBtn);
    r.add<LoadingScene>("LoadingScene")
        .field("LoadingBar", &LoadingScene::LoadingBar)
        .field("rootCanvas", &LoadingScene::rootCanvas)
        .field("outer", &LoadingScene::outer);
    r.add<TovrelAds>("TovrelAds");
    r.add<Dont>("Dont");
    r.add<SingleInstance>("SingleInstance");
    r.add<RestartScene>("RestartScene").op("ResetScene", &RestartScene::ResetScene);
}

}  // namespace khana
