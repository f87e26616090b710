/*
 * Makes the four components of the dates harvest known to the registry by name, so that scene data
 * can fill their fields. Only DatesScene offers an op; the others act on their own, through
 * awake() or collisions.
 */
#include "recipes/dates/registration.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/registry.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/ui_text.hpp"
#include "recipes/dates/BasketCol.hpp"
#include "recipes/dates/DatesDestroy.hpp"
#include "recipes/dates/DatesScene.hpp"
#include "recipes/dates/TimeScript.hpp"

namespace khana {

void registerDatesClasses() {
    Registry& r = Registry::global();
    r.add<DatesScene>("DatesScene")
        .field("IM", &DatesScene::IM)
        .field("BGG", &DatesScene::BGG)
        .field("Datesss", &DatesScene::Datesss)
        .field("Basekt", &DatesScene::Basekt)
        .field("TimeSscriptss", &DatesScene::TimeSscriptss)
        .field("Btnsssss", &DatesScene::Btnsssss)
        .field("Trees", &DatesScene::Trees)
        .field("Wind", &DatesScene::Wind)
        .field("bg", &DatesScene::bg)
        .field("DatesObj", &DatesScene::DatesObj)
        .field("StopDates", &DatesScene::StopDates)
        .op("Btns", &DatesScene::Btns);
    // Dates needs kDateSprites entries because each catch picks one of them at random by index.
    r.add<BasketCol>("BasketCol")
        .field("Img", &BasketCol::Img)
        .field("A", &BasketCol::A)
        .field("HitSound", &BasketCol::HitSound)
        .field("Dates", &BasketCol::Dates, AtLeast{BasketCol::kDateSprites});
    // Both references have to be set: the first date to reach the ground raises a SceneFault
    // otherwise.
    r.add<DatesDestroy>("DatesDestroy")
        .field("scene", &DatesDestroy::scene)
        .field("Fall", &DatesDestroy::Fall);
    // Setting timebool only freezes the text; scene is still needed when the countdown ends.
    r.add<TimeScript>("TimeScript")
        .field("TimeText", &TimeScript::TimeText)
        .field("timebool", &TimeScript::timebool)
        .field("scene", &TimeScript::scene);
}

Module datesModule() { return {"recipes/dates", registerDatesClasses, nullptr}; }

}  // namespace khana
