/*
 * Runs a round of the dates harvest from its intro to its end. awake() chooses intro() or
 * directStart() by a stored flag, and both finish in dropLoop(), which calls drop() at a steady
 * pace. endGame() stops the drops through StopDates. Dates and the basket's parts are switched off
 * before they are destroyed, because destruction waits for the end of the frame.
 */
#include "recipes/dates/DatesScene.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/tween.hpp"
#include "shell/BackKey.hpp"
#include "shell/SceneFields.hpp"
#include "toolkit/Drag.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana {

namespace {

constexpr FieldsOf need{"DatesScene"};

}  // namespace

void DatesScene::awake() {
    if (storedInt(world(), kIntroKey) != 0) {
        world().destroy(need(Trees, "Trees"));
        startRoutine(directStart());
    } else {
        // Stored before the intro plays, so a first visit left halfway still counts and the next
        // one starts directly.
        storeInt(world(), kIntroKey, 1);
        need(Wind, "Wind").play();
        startRoutine(intro());
    }
}

Routine DatesScene::intro() {
    co_await wait(3);
    tween::fade(need(IM, "IM"), 1, 2);
    co_await wait(2);
    need(IM, "IM").setActive(true);
    world().destroy(need(Trees, "Trees"), 1);
    co_await wait(1);
    need(Wind, "Wind").pause();
    // The fade waits 1 s and takes 2 s, so it would end 3 s from here, but the play begins after
    // 2.5 s.
    tween::fade(need(IM, "IM"), 0, 2).delay(1);
    need(TimeSscriptss, "TimeSscriptss").setActive(true);
    need(bg, "bg").sprite = BGG;
    need(Basekt, "Basekt").setActive(true);
    co_await wait(2);
    co_await wait(0.5);
    // The picture's last faint second would lie over the first falling dates like a ghost:
    // it goes as the play begins.
    need(IM, "IM").setActive(false);
    co_await dropLoop();
}

Routine DatesScene::directStart() {
    need(Basekt, "Basekt").setActive(true);
    need(TimeSscriptss, "TimeSscriptss").setActive(true);
    // The same 2.5 s as in intro() between the basket's coming and the first date.
    co_await wait(2);
    co_await wait(0.5);
    co_await dropLoop();
}

// Goes on to its last pass after the game has ended, dropping nothing.
Routine DatesScene::dropLoop() {
    // 1000 passes of 0.5 s make 500 s, far longer than the countdown, so the drops do not run out
    // during a round.
    for (int i = 0; i < kDrops; ++i) {
        if (!StopDates) drop();
        co_await wait(kDropEvery);
    }
}

void DatesScene::drop() {
    float x = world().random().range(-kDropSpread, kDropSpread);
    // A child of DatesObj, so that endGame() can clear all falling dates by removing that one
    // parent. The copy is placed before it is switched on.
    Object& date = world().clone(need(Datesss, "Datesss"), &need(DatesObj, "DatesObj"));
    date.setPosition({x, kDropHeight, 0});
    date.setRotation(0);
    date.setActive(true);
}

void DatesScene::endGame() {
    StopDates = true;
    // Tested and not demanded through need(), as is DatesObj below: a second call may come after
    // these are gone.
    if (Object* basket = Basekt.get()) {
        // Switched off at once and removed at the end of the frame.
        if (auto* drag = basket->getComponent<Drag>()) {
            drag->setEnabled(false);
            world().destroy(*drag);
        }
        if (auto* box = basket->getComponent<BoxCollider>()) {
            box->setEnabled(false);
            world().destroy(*box);
        }
    }
    need(Btnsssss, "Btnsssss").setActive(true);
    if (Object* falling = DatesObj.get()) {
        falling->setActive(false);
        world().destroy(*falling);
    }
}

void DatesScene::removeDate(Object& date) {
    date.setActive(false);
    date.world().destroy(date);
}

void DatesScene::Btns(int Select) {
    switch (Select) {
        case 1: world().loadScene(BackKey::kMainMenu); break;
        // Loads the present scene again. The intro flag is set by now, so the new round goes
        // through directStart().
        case 2: world().loadScene(world().sceneIndex()); break;
        case 3: world().loadScene(kResultsScene); break;
        default: break;
    }
}

}  // namespace khana
