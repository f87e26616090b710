/*
 * Makes the book's component classes known to the global Registry, so that they can be found by
 * name. Each entry ties a class name to its type, and field and operation names to member
 * pointers. bookModule hands the registering function on without calling it. The strings are
 * separate from the C++ names, so renaming a member leaves its string as it was, and whoever uses
 * the string depends on it staying the same.
 */
#include "book/registration.hpp"

#include "book/ButtonSounds.hpp"
#include "book/GridLayout.hpp"
#include "book/ImagesSlider.hpp"
#include "book/Manager.hpp"
#include "book/MyFavoriteRecipesManager.hpp"
#include "book/NativeTextShare.hpp"
#include "book/OptionSlider.hpp"
#include "book/RecipeText.hpp"
#include "book/Saving.hpp"
#include "book/Slider2.hpp"
#include "book/SliderScript.hpp"
#include "book/managerpractice.hpp"
#include "book/sharing.hpp"
#include "book/sliderpractice.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/registry.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"

namespace khana {

void registerBookClasses() {
    Registry& r = Registry::global();
    // The page list is not a field, because awake fills it from the children; index is one, and
    // awake passes it on when collecting them.
    r.add<Manager>("Manager")
        .field("index", &Manager::index)
        .field("FavoritePannel", &Manager::FavoritePannel)
        .op("RecipeButton", &Manager::RecipeButton)
        .op("option", &Manager::option)
        .op("BackBtn", &Manager::BackBtn)
        .op("RateUsLink", &Manager::RateUsLink);
    // Manager::RecipeButton calls "StartX" by this string when the favourites page opens, so the
    // two must change together.
    r.add<MyFavoriteRecipesManager>("MyFavoriteRecipesManager")
        .field("UIButtons", &MyFavoriteRecipesManager::UIButtons)
        .op("StartX", &MyFavoriteRecipesManager::StartX);
    r.add<SliderScript>("SliderScript").field("recipeNumber", &SliderScript::recipeNumber).op("ToggleLike", &SliderScript::ToggleLike);
    r.add<Slider2>("Slider2").field("ricesel", &Slider2::ricesel).op("OpenRicesel", &Slider2::OpenRicesel).op("Close", &Slider2::Close);
    r.add<OptionSlider>("OptionSlider")
        .field("MainMenu", &OptionSlider::MainMenu)
        .op("OptoinMenu", &OptionSlider::OptoinMenu)
        .op("CloseOptoinMenu", &OptionSlider::CloseOptoinMenu);
    // Here too the list of children is collected at creation, and only the index is registered.
    r.add<ImagesSlider>("ImagesSlider").field("index", &ImagesSlider::index).op("Left", &ImagesSlider::Left).op("Right", &ImagesSlider::Right);
    r.add<managerpractice>("managerpractice")
        .field("index", &managerpractice::index)
        .op("RecipeButton", &managerpractice::RecipeButton)
        .op("RateUsLink", &managerpractice::RateUsLink);
    r.add<sliderpractice>("sliderpractice")
        .op("save", &sliderpractice::save)
        .op("share", &sliderpractice::share)
        .op("rate", &sliderpractice::rate);
    r.add<sharing>("sharing").field("CurrentBtn", &sharing::CurrentBtn).op("click", &sharing::click).op("InsertBtn", &sharing::InsertBtn);
    // isProcessing is a field as well: while it is true, ShareText returns at once.
    r.add<NativeTextShare>("NativeTextShare")
        .field("shareButton", &NativeTextShare::shareButton)
        .field("isFocus", &NativeTextShare::isFocus)
        .field("isProcessing", &NativeTextShare::isProcessing)
        .op("ShareText", &NativeTextShare::ShareText);
    r.add<Saving>("Saving").op("Save", &Saving::Save);
    // No operations, since the work is done in awake. The element fields may stay unset, as awake
    // skips those, but "recipe" must hold a plain file name or loading throws.
    r.add<RecipeText>("RecipeText")
        .field("recipe", &RecipeText::recipe)
        .field("title", &RecipeText::title)
        .field("picture", &RecipeText::picture)
        .field("facts", &RecipeText::facts)
        .field("about", &RecipeText::about)
        .field("ingredients", &RecipeText::ingredients)
        .field("steps", &RecipeText::steps);
    r.add<GridLayout>("GridLayout").field("rows", &GridLayout::rows).field("origin", &GridLayout::origin).field("step", &GridLayout::step);
    r.add<ButtonSounds>("ButtonSounds").field("sound", &ButtonSounds::sound);
}

Module bookModule() { return {"book", registerBookClasses, nullptr}; }

}  // namespace khana
