/*
 * Connects the toolkit to the engine in two steps: one function describes the component classes to
 * the global Registry by name, the other gives a world its hint hand and keyboard focus.
 * toolkitModule hands both functions over together. Adding the systems also sets the automation
 * readers, whose callbacks look up the system in the world they are passed, so no pointer to a
 * particular world is kept here.
 */
#include "toolkit/registration.hpp"

#include "platform/anim/animator.hpp"
#include "platform/automation/hint_state.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/ui_image.hpp"
#include "toolkit/ActionButton.hpp"
#include "toolkit/BaseCol.hpp"
#include "toolkit/Drag.hpp"
#include "toolkit/Receiver.hpp"
#include "toolkit/StepScene.hpp"
#include "toolkit/Stopani.hpp"
#include "toolkit/hints/Hint.hpp"
#include "toolkit/hints/HintHand.hpp"
#include "toolkit/hints/KeyFocus.hpp"

namespace khana {

// The names are strings written apart from the member pointers: the compiler catches a renamed
// member, but not a name that no longer matches the data using it.
void registerToolkitClasses() {
    Registry& r = Registry::global();
    r.add<Drag>("Drag")
        .field("screenPoint", &Drag::screenPoint)
        .field("offset", &Drag::offset)
        .field("PSTS", &Drag::PSTS)
        .field("SpoonSps", &Drag::SpoonSps, AtLeast{2, true})
        .field("A", &Drag::A)
        .field("clampBox", &Drag::clampBox)
        .field("returnsOnRelease", &Drag::returnsOnRelease)
        .field("showOnRelease", &Drag::showOnRelease)
        .field("showers", &Drag::showers)
        .field("progressOwner", &Drag::progressOwner)
        .field("progressStep", &Drag::progressStep)
        .field("stepEveryFrame", &Drag::stepEveryFrame)
        .field("stirSound", &Drag::stirSound)
        .field("stopSoundAtRest", &Drag::stopSoundAtRest)
        .field("barFrame", &Drag::barFrame)
        .field("barFill", &Drag::barFill)
        .field("animates", &Drag::animates)
        .field("firstStrokeRemoves", &Drag::firstStrokeRemoves)
        .field("hideOnMove", &Drag::hideOnMove)
        .field("kneads", &Drag::kneads);
    r.add<Receiver>("Receiver")
        .field("accepts", &Receiver::accepts)
        .field("feedback", &Receiver::feedback)
        .field("quietTag", &Receiver::quietTag)
        .field("readyAfter", &Receiver::readyAfter)
        .field("logPrefix", &Receiver::logPrefix);
    // ActionDown and ActionUp appear twice, as plain fields and as operation names tied to
    // targetObject, so a rename has to change both. buttonDown is read through a getter and cannot
    // be set.
    r.add<ActionButton>("ActionButton")
        .field("viewCamera", &ActionButton::viewCamera)
        .field("buttonDownSprite", &ActionButton::buttonDownSprite)
        .field("buttonUpSprite", &ActionButton::buttonUpSprite)
        .field("buttonPressedSprite", &ActionButton::buttonPressedSprite)
        .field("itemNumber", &ActionButton::itemNumber)
        .field("buttonDownSpriteId", &ActionButton::buttonDownSpriteId)
        .field("buttonUpSpriteId", &ActionButton::buttonUpSpriteId)
        .field("buttonPressedSpriteId", &ActionButton::buttonPressedSpriteId)
        .field("buttonDownSound", &ActionButton::buttonDownSound)
        .field("buttonUpSound", &ActionButton::buttonUpSound)
        .field("buttonPressedSound", &ActionButton::buttonPressedSound)
        .field("targetObject", &ActionButton::targetObject)
        .field("ActionDown", &ActionButton::ActionDown)
        .field("ActionUp", &ActionButton::ActionUp)
        .readOnly("buttonDown", &ActionButton::isButtonDown)
        .field("targetScale", &ActionButton::targetScale)
        .field("scaleTime", &ActionButton::scaleTime)
        .field("pressedWaitTime", &ActionButton::pressedWaitTime)
        .operationName("ActionDown", "targetObject")
        .operationName("ActionUp", "targetObject");
    r.add<Stopani>("Stopani").field("ends", &Stopani::ends).field("A", &Stopani::A);
    r.add<BaseCol>("BaseCol");
    r.add<StepScene>("StepScene")
        .field("rows", &StepScene::rows)
        .field("Items", &StepScene::Items)
        .field("PSTS", &StepScene::PSTS)
        .field("BarNumber", &StepScene::BarNumber)
        .field("A", &StepScene::A)
        .field("B", &StepScene::B)
        .field("C", &StepScene::C)
        .field("nextScene", &StepScene::nextScene)
        .op("Btns", &StepScene::Btns)
        .op("Next", &StepScene::Next);
    // child_actions.cpp reads these. With `to` and `gesture` both empty the thing is tapped; a
    // filled `aside` drops it from childActionsNow but leaves it in pressableNow. A negative
    // `idle` takes HintHand::kIdleSeconds, while 0 stays 0; a `handAt` of (0, 0) means the thing's
    // own place.
    r.add<Hint>("Hint")
        .field("to", &Hint::to)
        .field("gesture", &Hint::gesture)
        .field("by", &Hint::by)
        .field("aside", &Hint::aside)
        .field("idle", &Hint::idle)
        .field("handAt", &Hint::handAt);
    r.add<HandHint>("HandHint").field("shows", &HandHint::shows);
    // Both action lists are built from Hint components alone, so a pressable object without one is
    // missed by the hint hand and the keys alike.
    r.addObjectRule("every press has a hint", everyPressHasAHint);
}

namespace {
// Scripts wait for the hint with `hint on "NAME"`, and ask where the keyboard's ring is.
void bindHints() {
    // The callbacks capture nothing, so setting them again for another world changes nothing in
    // how they answer.
    automation::hintReader().set(
        [](const World& world) {
            auto* hand = world.system<HintHand>();
            return hand ? hand->pointedAt() : std::vector<std::string>{};
        },
        [](const World& world) -> std::optional<automation::HintReader::Drawn> {
            auto* hand = world.system<HintHand>();
            // The place is dereferenced just below, so this test has to come first; a thing
            // without a drawn place counts as nothing drawn.
            if (!hand || !hand->visitThing() || !hand->visitDrawnAt()) return std::nullopt;
            return automation::HintReader::Drawn{hand->visitThing(), *hand->visitDrawnAt()};
        });
    automation::focusReader().set([](const World& world) {
        auto* focus = world.system<KeyFocus>();
        // No KeyFocus in the world and no ring showing both end as an empty name, so a script
        // cannot tell them apart.
        Object* on = focus ? focus->focused() : nullptr;
        return on ? on->name : std::string{};
    });
}

void addSystems(World& world, const EngineOptions&) {
    // pressableNow takes its hints from this system's list when the world has one, and walks every
    // object otherwise.
    world.addSystem<HintHand>(world);
    world.addSystem<KeyFocus>(world);
    bindHints();
}

}  // namespace

Module toolkitModule() { return {"toolkit", registerToolkitClasses, addSystems}; }

}  // namespace khana
