#include "toolkit/Drag.hpp"

#include <algorithm>

#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/ui_image.hpp"
#include "toolkit/ScenePart.hpp"
#include "toolkit/StirringState.hpp"

namespace khana {

namespace {

constexpr const char* kWho = "Drag";

// Reads one [from, to] pair and puts the axis name in front of any error. Equal ends are accepted,
// while [2, 1] is refused, because std::clamp needs its bounds in order.
Vec2 loadRange(const nlohmann::json& j, const char* axis, FieldContext& ctx) {
    auto it = j.find(axis);
    if (it == j.end()) throw FieldError(std::string("missing \"") + axis + "\": [from, to]");
    Vec2 r;
    try {
        r = FieldCodec<Vec2>::load(*it, ctx);
    } catch (const FieldError& e) {
        throw FieldError(std::string(axis) + ": " + e.what());
    }
    if (r.x > r.y) throw FieldError(std::string(axis) + ": from is beyond to");
    return r;
}

// What a stirring tool needs at the moment it uses it; a reference that was never set or
// whose object is gone is a fault of the tool's scene data.
template <class T>
T& use(const Ref<T>& ref, const Object& tool, const char* field) {
    // life() separates the two faults: it is null for a reference that was never set, and not null
    // for one whose object has gone.
    if (T* p = ref.get()) return *p;
    throw SceneFault("\"" + tool.path() + "\": Drag." + field + (ref.life() ? " is gone" : " is not set"));
}

}  // namespace

// Null yields a box with given false, which onPointerDrag() ignores. Otherwise both axes are
// required, so a box for one axis alone needs a wide range on the other.
ClampBox FieldCodec<ClampBox>::load(const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) return {};
    if (!j.is_object())
        throw FieldError("expected {\"x\": [from, to], \"y\": [from, to]}, found " + std::string(j.type_name()));
    for (auto& [key, value] : j.items())
        if (key != "x" && key != "y") throw FieldError("unknown key \"" + key + "\" (x and y are the ranges)");
    return {true, loadRange(j, "x", ctx), loadRange(j, "y", ctx)};
}

Vec3 Drag::pointerWorld() const {
    auto* input = world().system<InputSystem>();
    if (!input) throw SceneFault("Drag needs the input system");
    // Follows the finger that pressed this object, and falls back to the mouse when there is none.
    int finger = input->pressOn(object()).value_or(InputSystem::kMouse);
    Vec2 p = input->pointerWorld(finger);
    return {p.x, p.y, screenPoint.z};
}

void Drag::showToolSprite(std::size_t index) {
    // Release asks for element 1, so a list with a single sprite would pass the grab and fail here
    // when let go.
    if (index >= SpoonSps.size())
        throw SceneFault("\"" + object().path() + "\": Drag.SpoonSps has no element " + std::to_string(index));
    partOf<SpriteRenderer>(object(), kWho).sprite = SpoonSps[index];
}

// The children are found by position, so reordering them in the scene breaks this: child 0 must
// carry the particles and sound, child 1 the collider.
void Drag::runShower(bool on) {
    Object& spray = childOf(object(), 0, kWho);
    auto& particles = partOf<ParticleSystem>(spray, kWho);
    auto& sound = partOf<AudioSource>(spray, kWho);
    if (on) {
        particles.play();
        sound.play();
    } else {
        particles.stop();
        sound.stop();
    }
    partOf<Collider>(childOf(object(), 1, kWho), kWho).setEnabled(on);
}

void Drag::onPointerDown() {
    Object& o = object();
    PSTS = o.position();
    // Keeps the object from jumping to the pointer. Grabbed at x 2.8 with the object at 3, the
    // offset is 0.2, so a pointer at 4 puts the object at 4.2. The object's own z survives the
    // same way.
    offset = o.position() - pointerWorld();
    if (!SpoonSps.empty()) showToolSprite(0);
    if (showers) runShower(true);
    ActionDownEvent.raise();
}

void Drag::onPointerDrag() {
    Object& o = object();
    Vec3 p = pointerWorld() + offset;
    // Clamped before writing, so that a pointer held still outside the box does not count
    // as a move of the tool.
    if (clampBox.given) {
        // A range of [0, 0.001] turns any x above it into 0.001, so the object moves along y
        // alone.
        p.x = std::clamp(p.x, clampBox.x.x, clampBox.x.y);
        p.y = std::clamp(p.y, clampBox.y.x, clampBox.y.y);
    }
    o.setPosition(p);
    // Must follow setPosition(), since stir() judges by hasChanged whether this frame moved the
    // tool.
    if (stirs()) stir();
    ActionMoveEvent.raise();
}

void Drag::onPointerUp() {
    Object& o = object();
    if (returnsOnRelease) o.setPosition(PSTS);
    if (!SpoonSps.empty()) showToolSprite(1);
    if (stirs()) rest();
    if (showers) runShower(false);
    // An unset reference is skipped, but one that was set and whose object has gone is a fault
    // raised by use().
    if (showOnRelease.life()) use(showOnRelease, o, "showOnRelease").setEnabled(true);
    // Raised last, so its receivers find the object already moved back, if it returns, and the
    // stirring at rest.
    ActionUpEvent.raise();
}

// The progress lives on a scene controller that the toolkit knows only through the
// registry: the first component of the owner with a number field BarNumber.
Component& Drag::progressComponent() const {
    Object& owner = use(progressOwner, object(), "progressOwner");
    for (const auto& c : owner.components())
        if (getFieldNumber(*c, "BarNumber")) return *c;
    throw SceneFault("\"" + owner.path() + "\" has no component with a number field BarNumber (asked by Drag)");
}

// Changes the caller's copy as well as the stored number, so that stir() can fill the bar with the
// new value without reading it again.
void Drag::addProgress(float& progress) {
    progress += progressStep;
    setFieldNumber(progressComponent(), "BarNumber", progress);
}

void Drag::stir() {
    Object& o = object();
    float progress = static_cast<float>(*getFieldNumber(progressComponent(), "BarNumber"));
    if (stepEveryFrame) addProgress(progress);
    if (!o.hasChanged) {
        rest();
        return;
    }
    if (kneads) ++A;
    if (!stepEveryFrame) addProgress(progress);
    auto& sound = use(stirSound, o, "stirSound");
    if (sound.isPaused())
        sound.unPause();
    else if (!sound.isPlaying())
        sound.play();
    if (barFrame.life()) use(barFrame, o, "barFrame").setEnabled(true);
    use(barFill, o, "barFill").setFill(progress);
    for (const auto& sprite : hideOnMove) use(sprite, o, "hideOnMove").setEnabled(false);
    Animator& mass = use(animates, o, "animates");
    StirringState& stirring = StirringState::of(world());
    if (stirring.Anim) {
        mass.setEnabled(true);
        if (kneads) {
            tween::rotate(mass.object(), static_cast<float>(A), 0.4f).ease(Ease::Linear);
            partOf<Animator>(o, kWho).setEnabled(true);
        }
    } else {
        firstStroke();
        mass.setEnabled(true);
        partOf<SpriteRenderer>(mass.object(), kWho).setEnabled(true);
        stirring.Anim = true;
    }
    o.hasChanged = false;
}

// The first moved frame of a stirring (the stirring not started yet): the stirred mass
// replaces the loose ingredients it is made of. Those already gone are passed over.
void Drag::firstStroke() {
    for (const auto& item : firstStrokeRemoves)
        if (Object* gone = item.get()) world().destroy(*gone);
}

// The tool held still or let go: the animation holds and the sound rests.
void Drag::rest() {
    // Runs on every still drag frame as well as on release, so each step here has to bear being
    // repeated.
    Object& o = object();
    Animator& mass = use(animates, o, "animates");
    mass.setEnabled(false);
    if (kneads) {
        partOf<Animator>(o, kWho).setEnabled(false);
        tween::pause(mass.object());
    }
    auto& sound = use(stirSound, o, "stirSound");
    if (stopSoundAtRest)
        sound.stop();
    else
        sound.pause();
}

}  // namespace khana
