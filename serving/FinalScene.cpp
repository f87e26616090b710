/*
 * Settles a finished run in one pass and then answers the buttons. It links two kinds of state:
 * the run's dish flags in GameManager say what was just cooked, and the stored item keys say what
 * was finished before. The steps in awake compare the two, so their order matters: the time and
 * the earlier dishes are worked out from the old keys, and only then is the new dish recorded and
 * the eat buttons set. A routine brings in the buttons a little later, and from them the player
 * moves to another scene or the store page.
 */
#include "serving/FinalScene.hpp"

#include <algorithm>

#include "platform/core/number_text.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/services/services.hpp"
#include "platform/store/preferences.hpp"
#include "platform/text/translator.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/ui_text.hpp"
#include "shell/BackKey.hpp"
#include "shell/DishTable.hpp"
#include "shell/GameManager.hpp"
#include "shell/GameSettings.hpp"
#include "shell/SceneFields.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana {

namespace {

constexpr const char* kWho = "FinalScene";
constexpr const char* kTimerKey = "Timer";

Preferences& store(World& world) {
    auto* prefs = world.system<Preferences>();
    if (!prefs) throw SceneFault("this world has no preference store (asked by FinalScene)");
    return *prefs;
}

}  // namespace

std::string FinalScene::shortest(float value) { return shortestText(value); }

void FinalScene::awake() {
    // Forgets the dish of an earlier visit to the eating scene; EatSceneCallDigit sets a new one.
    GameManager::of(world()).EatNumber = 0;
    showPictures();
    // A wrong juice look or a missing rate prompt must not cost the child the finished dish,
    // nor the buttons out of this scene: those two steps fail on their own.
    world().guard("FinalScene (the juice look)", [this] { showJuice("Juice"); });
    // This and showEarlierDishes must run before shelveFinishedDish, which stores 1 under the item
    // key. Run after it, no dish would count as finished for the first time, and the new dish
    // would be handled as an earlier one, shown in place at once. offerShelvedDishes must run
    // after it, or the new dish would get no eat button.
    lowerRemainingTime();
    showRemainingTime();
    showEarlierDishes();
    shelveFinishedDish();
    offerShelvedDishes();
    world().guard("FinalScene (the rate prompt)", [this] { askForRating(); });
    startRoutine(BtnEnab());
}

void FinalScene::showJuice(const std::string& objectName) {
    int fruit = GameManager::of(world()).Fruitsnumber;
    if (fruit < 0 || static_cast<std::size_t>(fruit) >= JuiceSpritess.size())
        throw SceneFault("FinalScene.JuiceSpritess has no element " + std::to_string(fruit));
    partOf<SpriteRenderer>(world(), objectName, kWho).sprite = JuiceSpritess[static_cast<std::size_t>(fruit)];
}

// The dishes on the shelf, jumping and in place, show their pictures from the table.
void FinalScene::showPictures() {
    for (const Dish& dish : DishTable::of(world()).dishes()) {
        if (dish.shelfPicture.empty()) continue;
        auto place = static_cast<std::size_t>(dish.shelf);
        showPicture(elementOf(Items, place, "FinalScene.Items"), dish.shelfPicture, kWho);
        showPicture(elementOf(ItemsPlace, place, "FinalScene.ItemsPlace"), dish.shelfPicture, kWho);
    }
}

// Half an hour off for each dish finished for the first time, while any time is left: with
// more dishes than the hours hold, the last ones find it at 0.
void FinalScene::lowerRemainingTime() {
    // From 3.0, one new dish leaves 2.5 and the sixth leaves 0; a seventh stays at 0. A dish
    // cooked again has its item key at 1 and takes nothing off.
    GameManager& gm = GameManager::of(world());
    for (const Dish& dish : DishTable::of(world()).dishes())
        if (gm.dish(dish.flag) && storedInt(world(), dish.itemKey) == 0) gm.TimeMinus = std::max(0.0f, gm.TimeMinus - kTimePerDish);
}

void FinalScene::showRemainingTime() {
    Preferences& prefs = store(world());
    // Saved first and read back for the text, so the label shows the stored value, for example
    // 2.5.
    prefs.setFloat(kTimerKey, GameManager::of(world()).TimeMinus);
    if (!RemTime) throw SceneFault("FinalScene.RemTime is not set");
    RemTime->setMessage(N_("Rem Time : {0} Hrs"), {shortest(prefs.getFloat(kTimerKey))});
}

void FinalScene::showEarlierDishes() {
    for (const Dish& dish : DishTable::of(world()).dishes()) {
        if (storedInt(world(), dish.itemKey) != 1) continue;
        auto i = static_cast<std::size_t>(dish.shelf);
        elementOf(ItemsPlace, i, "FinalScene.ItemsPlace").setActive(true);
        // The place copy stands in for this one, so the jumping copy is removed, with 2 passed as
        // the delay.
        world().destroy(elementOf(Items, i, "FinalScene.Items"), 2);
        if (i == kJuice) showJuice("Juice1");
    }
}

void FinalScene::shelveFinishedDish() {
    GameManager& gm = GameManager::of(world());
    for (const Dish& dish : DishTable::of(world()).dishes()) {
        // The flag alone decides, so a dish cooked again jumps too, and storing 1 again changes
        // nothing.
        if (!gm.dish(dish.flag)) continue;
        auto i = static_cast<std::size_t>(dish.shelf);
        storeInt(world(), dish.itemKey, 1);
        storeInt(world(), dish.tickKey, 1);
        Vec2 to = elementOf(PSTS, i, "FinalScene.PSTS");
        tween::jump(elementOf(Items, i, "FinalScene.Items"), {to.x, to.y, 0}, 1, 1, 0.5f).ease(Ease::Linear);
    }
}

void FinalScene::offerShelvedDishes() {
    for (const Dish& dish : DishTable::of(world()).dishes()) {
        auto i = static_cast<std::size_t>(dish.shelf);
        // EatButtons is registered without a least length, so a shelf place past its end is passed
        // over instead of being a fault.
        if (i < EatButtons.size()) elementOf(EatButtons, i, "FinalScene.EatButtons").setActive(storedInt(world(), dish.itemKey) == 1);
    }
}

void FinalScene::askForRating() {
    auto* services = world().system<Services>();
    if (!services) throw SceneFault("this world has no services (asked by FinalScene)");
    RatePrompt& prompt = services->ratePrompt();
    // An address already set on the prompt is kept.
    if (prompt.storeUrl.empty()) prompt.storeUrl = GameSettings::of(world()).storePage();
    // Counted here; the prompt itself waits for the grown-ups' settings, never asking the child.
    prompt.countEvent();
}

Routine FinalScene::BtnEnab() {
    co_await wait(1);
    if (!BtnsAll) throw SceneFault("FinalScene.BtnsAll is not set");
    BtnsAll->setActive(true);
    // The second wait follows the first, so Popup starts to shrink about 4 s after the routine
    // starts and is gone 2 s later.
    co_await wait(3);
    if (!Popup) throw SceneFault("FinalScene.Popup is not set");
    tween::scale(Popup, Vec3{0, 0, 0}, 2);
}

void FinalScene::Btns(int Select) {
    switch (Select) {
        case 1: world().loadScene(BackKey::kMainMenu); break;
        case 2:
        // 2 and 4 both lead to the selection screen; a number outside 1 to 4 does nothing.
        case 4: world().loadScene(BackKey::kSelection); break;
        case 3: GameSettings::open(world(), GameSettings::of(world()).storePage()); break;
        default: break;
    }
}

void FinalScene::EatSceneCallDigit(int Select) {
    // Set before the load because the eating scene reads it there: 2 serves the juice, items[1].
    // The number is not checked here; Eating shows no dish for one outside its list.
    GameManager::of(world()).EatNumber = Select;
    world().loadScene(kEatingScene);
}

}  // namespace khana
