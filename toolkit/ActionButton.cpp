/*
 * Turns pointer presses on an object's collider into named calls on a target, events, sounds and
 * sprite changes. While buttonDown is false, update looks for a new press and hands it to the
 * press routine, which follows that one pointer until heldPointer comes back empty. awake has to
 * run first, since it looks up the sprite ids and adds the collider that over tests. When the
 * routine ends, its PressEnd clears buttonDown, which lets update listen again.
 */
#include "toolkit/ActionButton.hpp"

#include <algorithm>
#include <limits>

#include "platform/audio/audio_source.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "toolkit/SpriteIds.hpp"

namespace khana {

namespace {

// Ends a press however its routine ends: a press cut short (its object switched off or a
// fault in a call) must not leave the button deaf or grown.
struct PressEnd {
    Ref<ActionButton> button;
    Ref<Object> object;
    Vec3 restScale;
    bool finished = false;
    // The button or its object may be gone by the time the routine is torn down, hence references
    // and a null check for each.
    ~PressEnd() {
        if (ActionButton* b = button.get()) b->buttonDown = false;
        if (Object* o = object.get(); o && !finished) o->setLocalScale(restScale);
    }
};

}  // namespace

void ActionButton::awake() {
    Object& o = object();
    // The engine has one kind of camera, so after the parents the main camera serves.
    if (!viewCamera)
        if (Camera* c = o.getComponentInParent<Camera>()) viewCamera = c->refAs<Camera>();
    if (!viewCamera)
        if (Camera* c = Camera::main(world())) viewCamera = c->refAs<Camera>();
    auto* renderer = o.getComponent<SpriteRenderer>();
    if (renderer) sprite = renderer->refAs<SpriteRenderer>();
    const SpriteIds& ids = SpriteIds::ofThisBuild();
    // Presses show sprites by these ids, so rewriting a sprite name after this point changes
    // nothing unless its id is set too.
    buttonDownSpriteId = ids.id(buttonDownSprite);
    buttonUpSpriteId = ids.id(buttonUpSprite);
    buttonPressedSpriteId = ids.id(buttonPressedSprite);
    // Without a collider over is false everywhere. A collider set by the scene is kept; an added
    // box takes the sprite's size, or keeps its default size when that is unknown.
    if (!o.getComponent<Collider>()) {
        auto& box = o.addComponent<BoxCollider>();
        if (renderer) box.size = ids.size(renderer->sprite).value_or(box.size);
        box.depth = 0.2f;
    }
    bool sounds = !buttonDownSound.empty() || !buttonUpSound.empty() || !buttonPressedSound.empty();
    if (sounds && !o.getComponent<AudioSource>()) o.addComponent<AudioSource>().playOnEnable = false;
}

Camera* ActionButton::camera() {
    if (!viewCamera)
        if (Camera* c = Camera::main(world())) viewCamera = c->refAs<Camera>();
    return viewCamera.get();
}

void ActionButton::update() {
    if (buttonDown) return;
    auto* input = world().system<InputSystem>();
    if (!input) return;
    // A press the UI in front took, or one that began while a panel not holding this button was
    // up, is not this button's, wherever it is.
    if (input->multiTouchEnabled) {
        for (const Touch& t : input->touches()) {
            if (t.phase == Touch::Phase::Began && input->pressReaches(t.fingerId, object()) && over(t.screen, true)) {
                startRoutine(press(t.fingerId));
                // Leaves before the mouse check, so one frame cannot start two presses.
                return;
            }
        }
    }
    if (input->mouseWentDown() && input->pressReaches(InputSystem::kMouse, object()) && over(input->mouseScreen(), true))
        startRoutine(press(InputSystem::kMouse));
}

bool ActionButton::over(Vec2 screen, bool unblocked) {
    auto* own = object().getComponent<Collider>();
    auto* physics = world().system<PhysicsSystem>();
    Camera* cam = camera();
    if (!own || !physics || !cam) return false;
    // Beside the view (the bars of a letterboxed window) nothing is shown, so nothing is pressed:
    // not even a button waiting off stage whose collider lies under the bar.
    if (screen.x < 0 || screen.y < 0 || screen.x > cam->viewSize.x || screen.y > cam->viewSize.y) return false;
    // Reach and blockers matter only when a press begins; once held, a collider passing in front
    // does not count as leaving the button.
    float reach = unblocked ? kRayLength : std::numeric_limits<float>::infinity();
    auto hits = physics->raycast(*cam, screen, reach);
    auto mine = std::find_if(hits.begin(), hits.end(), [&](const RayHit& h) { return h.collider == own; });
    if (mine == hits.end()) return false;
    if (!unblocked) return true;
    // With the button hit at distance 10 the limit is 9.99: a collider at 9.98 blocks the press,
    // one at 9.995 counts as level with the button and does not.
    float limit = mine->distance - kBlockMargin;
    return std::none_of(hits.begin(), hits.end(),
                        [&](const RayHit& h) { return h.collider != own && h.distance <= limit; });
}

std::optional<Vec2> ActionButton::heldPointer(int finger) const {
    auto* input = world().system<InputSystem>();
    if (!input) return std::nullopt;
    if (finger == InputSystem::kMouse) {
        if (!input->mouseHeld()) return std::nullopt;
        return input->mouseScreen();
    }
    const Touch* t = input->touch(finger);
    // A touch the input system no longer lists reads as released, just like an ended or cancelled
    // one.
    if (!t || t->phase == Touch::Phase::Ended || t->phase == Touch::Phase::Cancelled) return std::nullopt;
    return t->screen;
}

Routine ActionButton::scaleBetween(Vec3 rest, float from, float to) {
    // Real time: the press looks the same whatever the game's time scale.
    const Clock& clock = world().clock();
    double start = clock.unscaledTime;
    double elapsed = 0;
    while (elapsed < scaleTime) {
        float t = std::clamp(static_cast<float>(elapsed / scaleTime), 0.0f, 1.0f);
        // Computed from rest, not from the current scale, so repeated presses cannot add up. Going
        // from 1 to 1.1 in 0.05 s, at 0.025 s t is 0.5 and the factor 1.05.
        object().setLocalScale(rest * (from + (to - from) * t));
        co_await nextFrame();
        elapsed = clock.unscaledTime - start;
    }
    // The loop stops before t reaches 1, so the exact end scale is written here; with a scaleTime
    // of 0 this is the only write.
    object().setLocalScale(rest * to);
}

Routine ActionButton::press(int finger) {
    Vec3 rest = object().localScale;
    PressEnd end{refAs<ActionButton>(), object().ref(), rest};
    buttonDown = true;
    bool pressed = true;
    bool scales = targetScale != 1;
    if (scales) co_await scaleBetween(rest, 1, targetScale);
    playSound(buttonDownSound);
    showSprite(buttonDownSpriteId);
    call(ActionDown, std::nullopt);
    ButtonDownEvent.raise(*this);

    // A tap released while the button was still growing skips this loop with pressed still true,
    // so it counts as a full press. Otherwise pressed keeps the state of the last held frame, and
    // that decides the release.
    while (auto at = heldPointer(finger)) {
        bool isOver = over(*at, false);
        // Sliding off and back on repeats the scale, sound, sprite and events, but not ActionDown
        // or ActionUp, which are called at most once a press.
        if (pressed && !isOver) {
            if (scales) co_await scaleBetween(rest, targetScale, 1);
            playSound(buttonUpSound);
            showSprite(buttonUpSpriteId);
            ButtonUpEvent.raise(*this);
            pressed = false;
        } else if (!pressed && isOver) {
            if (scales) co_await scaleBetween(rest, 1, targetScale);
            playSound(buttonDownSound);
            showSprite(buttonDownSpriteId);
            ButtonDownEvent.raise(*this);
            pressed = true;
        }
        if (pressed) ButtonAutoFireEvent.raise(*this);
        co_await nextFrame();
    }

    // A panel that came up over the button meanwhile takes the release: it calls nothing here.
    if (pressed) {
        auto* input = world().system<InputSystem>();
        if (input && !input->reachableNow(object())) pressed = false;
    }
    if (pressed) {
        if (scales) co_await scaleBetween(rest, targetScale, 1);
        playSound(buttonPressedSound);
        showSprite(buttonPressedSpriteId);
        call(ActionUp, itemNumber != 0 ? std::optional<int>(itemNumber) : std::nullopt);
        ButtonUpEvent.raise(*this);
        ButtonPressedEvent.raise(*this);
        // ActionUp or a listener may have switched this object off; then the wait and the return
        // to the up sprite are skipped.
        if (object().activeInHierarchy()) {
            // buttonDown stays true through this wait, so a second tap within pressedWaitTime is
            // ignored.
            co_await waitReal(pressedWaitTime);
            showSprite(buttonUpSpriteId);
        }
    }
    end.finished = true;
}

void ActionButton::playSound(const SoundName& clip) {
    if (clip.empty()) return;
    if (auto* source = object().getComponent<AudioSource>()) source->playOneShot(clip, 1);
}

void ActionButton::showSprite(int id) {
    if (id == -1) return;
    SpriteRenderer* r = sprite.get();
    if (!r) throw SceneFault("ActionButton on \"" + object().path() + "\" has no SpriteRenderer to show a sprite on");
    r->sprite = SpriteIds::ofThisBuild().name(id);
}

void ActionButton::call(const std::string& operation, std::optional<int> argument) {
    Object* target = targetObject.get();
    // Having no target or no operation name is allowed: such a button works through its events
    // alone.
    if (!target || operation.empty()) return;
    CallResult r = callOperation(*target, operation, argument);
    if (!r.problem.empty()) world().reportFault("ActionButton on \"" + object().path() + "\": " + r.problem);
}

}  // namespace khana
