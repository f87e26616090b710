/*
 * Runs a small drag-and-cook game out of pointer events, trigger contacts and routines. A dragged
 * object that enters the pot's trigger is marked taken, and from then on a routine of the pot
 * animates it, counts it and calls Progress by name on the object "Controller". The controller
 * turns that count into text, bar and soup height, and brings in "next" once the goal is reached.
 * Again undoes the round and replays the opening. Scene objects are looked up by name when needed,
 * so a missing one shows up as a fault at that moment.
 */
#include "platform/demo/demo_components.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/store/preferences.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"

namespace khana {

namespace {

InputSystem& input(World& w) {
    auto* in = w.system<InputSystem>();
    if (!in) throw SceneFault("the demo needs the input system");
    return *in;
}

template <class T>
T& part(World& w, const std::string& name, const char* who) {
    // require throws for a missing object, so null here means the object exists but lacks the
    // component.
    T* c = w.require(name, who).getComponent<T>();
    if (!c) throw SceneFault("\"" + name + "\" has no part the demo needs (asked by " + who + ")");
    return *c;
}

}  // namespace

// ---- DemoDrag ----------------------------------------------------------------------------

void DemoDrag::onPointerDown() {
    auto& in = input(world());
    int finger = in.pressOn(object()).value_or(InputSystem::kMouse);
    Vec2 p = in.pointerWorld(finger);
    start_ = object().position();
    // Keeps the grabbed point under the pointer: picked up at (2, 1) with the pointer at (2.5, 1),
    // the offset is (-0.5, 0), so a pointer at (5, 4) puts the object at (4.5, 4). z stays that of
    // start_.
    offset_ = start_ - Vec3{p.x, p.y, start_.z};
    tween::scale(object(), 1.15f, 0.15f);
}

void DemoDrag::onPointerDrag() {
    auto& in = input(world());
    int finger = in.pressOn(object()).value_or(InputSystem::kMouse);
    Vec2 p = in.pointerWorld(finger);
    object().setPosition(Vec3{p.x, p.y, start_.z} + offset_);
}

void DemoDrag::onPointerUp() {
    // A taken object is moved by the pot's routine; putting it back would break its jump.
    if (taken) return;
    object().setPosition(start_);
    tween::scale(object(), 1.0f, 0.15f);
}

// ---- DemoButton --------------------------------------------------------------------------

void DemoButton::onPointerUp() {
    auto& in = input(world());
    int finger = in.pressOn(object()).value_or(InputSystem::kMouse);
    // Only a release over the button counts.
    Vec2 p = in.pointerWorld(finger);
    // Tested in the button's own space, so its position, rotation and scale need no extra
    // handling. A box of size (2, 1) with offset (0.5, 0) accepts x from -0.5 to 1.5, edges
    // included.
    Vec2 local = object().inverseTransformPoint(p);
    auto* box = object().getComponent<BoxCollider>();
    Vec2 half = box ? Vec2{box->size.x / 2, box->size.y / 2} : Vec2{0.5f, 0.5f};
    Vec2 off = box ? box->offset : Vec2{};
    if (std::abs(local.x - off.x) > half.x || std::abs(local.y - off.y) > half.y) return;
    if (!target) throw SceneFault("DemoButton on \"" + object().path() + "\" has no target");
    tween::punchScale(object(), Vec3{0.2f, 0.2f, 0}, 0.3f);
    // An argument of 0 means the operation is called without one, so a literal 0 cannot be passed.
    auto r = argument != 0 ? callOperation(*target, action, argument) : callOperation(*target, action);
    if (r.called == 0) throw SceneFault(r.problem);
}

// ---- DemoPot -----------------------------------------------------------------------------

void DemoPot::onTriggerEnter(Collider& other) {
    auto* drag = other.object().getComponent<DemoDrag>();
    if (!drag || drag->taken) return;
    // Set before the routine starts, so entering again cannot cook the same object twice.
    drag->taken = true;
    other.setEnabled(false);
    startRoutine(cookIn(other.object().ref()));
}

Routine DemoPot::cookIn(Ref<Object> item) {
    Vec3 mouth = object().position() + Vec3{0, 0.5f, 0};
    tween::jump(item, mouth, 0.8f, 1, 0.5f).ease(Ease::Linear);
    tween::rotate(item, 180, 0.5f);
    // As long as the jump and the turn, so splash and sparkles come on landing.
    co_await wait(0.5);
    part<AudioSource>(world(), "splash", "DemoPot").play();
    auto& burst = part<ParticleSystem>(world(), "sparkles", "DemoPot");
    burst.object().setPosition(mouth);
    burst.play();
    tween::fade(item, 0, 0.3f);
    tween::punchScale(object(), Vec3{0.15f, 0.1f, 0}, 0.4f);
    // Lets the fade finish before the object is switched off.
    co_await wait(0.3);
    item->setActive(false);
    ++cooked;
    auto* prefs = world().system<Preferences>();
    // Only the item that makes cooked equal needed adds a soup: with needed 3, the first two add 0
    // and the third adds 1.
    if (prefs) prefs->setInt("DemoSoups", prefs->getInt("DemoSoups") + (cooked == needed ? 1 : 0));
    callOperation(world().require("Controller", "DemoPot"), "Progress", cooked);
}

// ---- DemoController ------------------------------------------------------------------------

void DemoController::start() {
    // Must come before opening() moves the items, since Again returns them to these places by
    // index.
    for (auto& i : items) homes_.push_back(i->position());
    startRoutine(opening());
}

Routine DemoController::opening() {
    auto& music = part<AudioSource>(world(), "Music", "DemoController");
    if (!music.isPlaying()) music.play();
    Progress(0);
    for (std::size_t i = 0; i < items.size() && i < landing.size(); ++i) {
        tween::jump(items[i], Vec3{landing[i].x, landing[i].y, 0}, 1.2f, 1, 0.5f).ease(Ease::Linear);
        // Shorter than the 0.5 jump, so the jumps overlap: they start at 0, 0.4 and 0.8 seconds.
        co_await wait(0.4);
    }
}

void DemoController::Progress(int cooked) {
    auto* pot = world().require("pot", "DemoController").getComponent<DemoPot>();
    int needed = pot ? pot->needed : 3;
    part<UIText>(world(), "Counter", "DemoController").text =
        "Soup: " + std::to_string(cooked) + " / " + std::to_string(needed);
    tween::fill(part<UIImage>(world(), "Bar1", "DemoController"), static_cast<float>(cooked) / needed, 0.4f);
    // Local height runs from -0.2 when empty to 0.42 when full; 1 of 3 gives about 0.007.
    auto& soup = world().require("Soup", "DemoController");
    // The soup rises inside the pot's mask until it shows just under the rim.
    tween::localMoveY(soup, -0.2f + 0.62f * static_cast<float>(cooked) / needed, 0.6f);
    if (cooked >= needed) {
        tween::moveX(world().require("next", "DemoController"), 3.9f, 1).ease(Ease::InOutBack);
        part<AudioSource>(world(), "Yay", "DemoController").play();
    }
}

Routine DemoController::Again() {
    tween::moveX(world().require("next", "DemoController"), 6.0f, 0.5f).ease(Ease::InBack);
    co_await wait(0.5);
    // Without this the next round would go on counting from the old total, as opening() resets
    // only the display.
    if (auto* pot = world().require("pot", "DemoController").getComponent<DemoPot>()) pot->cooked = 0;
    // Reverses what cooking changed. There is no wait inside the loop, so no item is left half
    // reset between frames.
    for (std::size_t i = 0; i < items.size(); ++i) {
        Object& it = *items[i];
        it.setActive(true);
        it.setRotation(0);
        if (auto* s = it.getComponent<SpriteRenderer>()) s->setAlpha(1);
        if (auto* d = it.getComponent<DemoDrag>()) d->taken = false;
        if (auto* c = it.getComponent<Collider>()) c->setEnabled(true);
        it.setPosition(i < homes_.size() ? homes_[i] : it.position());
    }
    co_await wait(0.1);
    startRoutine(opening());
}

}  // namespace khana
