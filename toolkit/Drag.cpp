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
#include "shell/GameManager.hpp"
#include "toolkit/DragTables.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana {

namespace {

constexpr const char* kWho = "Drag";

Component& progressOwner(World& world, const char* className) {
    Object* o = world.findWithComponent(className);
    Component* owner = o ? findComponentOfClass(*o, className) : nullptr;
    if (!owner) throw SceneFault(std::string("no ") + className + " in the scene (asked by Drag)");
    return *owner;
}

float progressOf(const Component& owner) {
    auto value = getFieldNumber(owner, "BarNumber");
    if (!value) throw SceneFault(owner.className() + " has no number field BarNumber (asked by Drag)");
    return static_cast<float>(*value);
}

void showSprite(World& world, const char* name, bool shown) {
    partOf<SpriteRenderer>(world, name, kWho).setEnabled(shown);
}

// The shower's child 0 sprays (particles and sound), its child 1 is the water that washes.
void runShower(Object& shower, bool on) {
    Object& spray = childOf(shower, 0, kWho);
    auto& particles = partOf<ParticleSystem>(spray, kWho);
    auto& sound = partOf<AudioSource>(spray, kWho);
    if (on) {
        particles.play();
        sound.play();
    } else {
        particles.stop();
        sound.stop();
    }
    partOf<Collider>(childOf(shower, 1, kWho), kWho).setEnabled(on);
}

}  // namespace

Vec3 Drag::pointerWorld() const {
    auto* input = world().system<InputSystem>();
    if (!input) throw SceneFault("Drag needs the input system");
    int finger = input->pressOn(object()).value_or(InputSystem::kMouse);
    Vec2 p = input->pointerWorld(finger);
    return {p.x, p.y, screenPoint.z};
}

void Drag::showSpoon(std::size_t index) {
    if (index >= SpoonSps.size())
        throw SceneFault("\"" + object().path() + "\": Drag.SpoonSps has no element " + std::to_string(index));
    partOf<SpriteRenderer>(object(), kWho).sprite = SpoonSps[index];
}

void Drag::onPointerDown() {
    Object& o = object();
    PSTS = o.position();
    offset = o.position() - pointerWorld();
    const StirTool* tool = stirToolNamed(o.name);
    if (tool && tool->swapsSprite) showSpoon(0);
    if (o.name == "ShowerFruit") runShower(o, true);
    ActionDownEvent.raise();
}

void Drag::onPointerDrag() {
    Object& o = object();
    Vec3 p = pointerWorld() + offset;
    // Clamped before writing, so that a pointer held still outside the box does not count
    // as a move of the tool.
    if (const ClampBox* box = clampBoxFor(o)) {
        p.x = std::clamp(p.x, box->xFrom, box->xTo);
        p.y = std::clamp(p.y, box->yFrom, box->yTo);
    }
    o.setPosition(p);
    if (const StirTool* tool = stirToolNamed(o.name)) stir(*tool);
    ActionMoveEvent.raise();
}

void Drag::onPointerUp() {
    Object& o = object();
    bool potato = o.tag == "TagPotato";
    if (!potato && o.name != "Basket") o.setPosition(PSTS);
    if (potato) showSprite(world(), "hand", true);
    if (const StirTool* tool = stirToolNamed(o.name)) {
        if (tool->swapsSprite) showSpoon(1);
        rest(*tool);
    }
    if (o.name == "ShowerFruit") runShower(o, false);
    if (o.name == "cleaner") showSprite(world(), "hand2", true);
    ActionUpEvent.raise();
}

void Drag::addProgress(const StirTool& tool, float& progress) {
    progress += tool.step;
    setFieldNumber(progressOwner(world(), tool.owner), "BarNumber", progress);
}

void Drag::stir(const StirTool& tool) {
    World& w = world();
    Object& o = object();
    float progress = progressOf(progressOwner(w, tool.owner));
    if (tool.stepEveryFrame) addProgress(tool, progress);
    if (!o.hasChanged) {
        rest(tool);
        return;
    }
    if (tool.kneads) ++A;
    if (!tool.stepEveryFrame) addProgress(tool, progress);
    auto& sound = partOf<AudioSource>(w, tool.sound, kWho);
    if (sound.isPaused())
        sound.unPause();
    else if (!sound.isPlaying())
        sound.play();
    if (tool.enablesBar) partOf<UIImage>(w, "Bar", kWho).setEnabled(true);
    partOf<UIImage>(w, "Bar1", kWho).setFill(progress);
    if (tool.hidesPotSprites) {
        showSprite(w, "Rice1", false);
        showSprite(w, "milk-layer", false);
    }
    Object& target = w.require(tool.target, kWho);
    GameManager& game = GameManager::Instance();
    if (game.Anim) {
        partOf<Animator>(target, kWho).setEnabled(true);
        if (tool.kneads) {
            tween::rotate(target, static_cast<float>(A), 0.4f).ease(Ease::Linear);
            partOf<Animator>(o, kWho).setEnabled(true);
        }
    } else {
        firstStir(tool);
        partOf<Animator>(target, kWho).setEnabled(true);
        partOf<SpriteRenderer>(target, kWho).setEnabled(true);
        game.Anim = true;
    }
    o.hasChanged = false;
}

// The stirred mass replaces the loose ingredients it is made of.
void Drag::firstStir(const StirTool& tool) {
    World& w = world();
    const Removal& r = tool.removal;
    if (r.kind == Removal::Kind::PotItems) {
        Component& pot = progressOwner(w, "BowlCol");
        auto items = getFieldObjects(pot, "Items");
        if (!items) throw SceneFault("BowlCol has no object list Items (asked by Drag)");
        for (int i = r.first; i <= r.last; ++i) {
            if (i >= static_cast<int>(items->size()))
                throw SceneFault("BowlCol.Items has no element " + std::to_string(i) + " (asked by Drag)");
            if (Object* item = (*items)[static_cast<std::size_t>(i)]) w.destroy(*item);
        }
    } else if (r.kind == Removal::Kind::Children) {
        Object& parent = w.require(r.parent, kWho);
        for (int i = r.first; i <= r.last; ++i) w.destroy(childOf(parent, static_cast<std::size_t>(i), kWho));
    }
}

// The tool held still or let go: the animation holds and the sound rests.
void Drag::rest(const StirTool& tool) {
    World& w = world();
    Object& target = w.require(tool.target, kWho);
    partOf<Animator>(target, kWho).setEnabled(false);
    if (tool.kneads) {
        partOf<Animator>(object(), kWho).setEnabled(false);
        tween::pause(target);
    }
    auto& sound = partOf<AudioSource>(w, tool.sound, kWho);
    if (tool.stopsSound)
        sound.stop();
    else
        sound.pause();
}

void registerDrag() {
    Registry::global()
        .add<Drag>("Drag")
        .field("screenPoint", &Drag::screenPoint)
        .field("offset", &Drag::offset)
        .field("PSTS", &Drag::PSTS)
        .field("SpoonSps", &Drag::SpoonSps)
        .field("A", &Drag::A);
}

}  // namespace khana
