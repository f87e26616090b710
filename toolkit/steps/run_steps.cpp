#include "toolkit/steps/run_steps.hpp"

#include <cmath>
#include <optional>

#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/saturating_cast.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/ui_image.hpp"
#include "toolkit/ActionButton.hpp"
#include "toolkit/Drag.hpp"
#include "toolkit/ScenePart.hpp"
#include "toolkit/StirringState.hpp"
#include "toolkit/tovrel.hpp"

namespace khana {

namespace {

using tovrel_namespace::tovrel;

// Where a step is, for its fault lines: "BowlCol row "Salt" steps[4] (hop)".
struct Where {
    const Component& owner;
    const StepRow& row;
    const Step& step;
    std::string text() const { return owner.className() + " " + row.label() + " " + step.label; }
};

// The object a step acts on, or nullptr when it is gone for good. Every path of a table was
// found in the scene at load, so an object missing now went because of what the child did (an
// item cut away or caught, a tool removed by the end of a stirring, a piece taken off its
// parent): the step has nothing left to do, and the row goes on without it, so whatever the
// row releases next still comes.
Object* targetOf(const Component& owner, const Step& s, const Ref<Object>& item) {
    switch (s.target.kind) {
        case StepTarget::Kind::Item:
            return item.get();
        case StepTarget::Kind::ItemChild: {
            Object* o = item.get();
            return o ? o->child(s.target.child) : nullptr;
        }
        case StepTarget::Kind::Self:
            return &owner.object();
        case StepTarget::Kind::Object:
            return s.target.object.get();
    }
    return nullptr;
}

// Whether the step acts on its target at all (the others run whatever became of it).
bool actsOnTarget(const Step& s) {
    switch (s.verb) {
        case Verb::Wait: case Verb::Praise: case Verb::Count: case Verb::NewStirring: case Verb::Log: case Verb::Add:
            return false;
        case Verb::When:
            return s.target.kind != StepTarget::Kind::Self;
        case Verb::Clone:
            return s.listField.empty();
        case Verb::Feedback:
            return s.text == "hit";  // the burst goes where the target is; the sounds need none
        default:
            return true;
    }
}

Tween shaped(Tween t, const Step& s) {
    t.ease(s.ease).delay(s.delay);
    if (s.loops != 0) t.loops(s.loops, s.loopType);
    return t;
}

Tween startTween(Object& o, const Step& s) {
    switch (s.verb) {
        case Verb::Hop:
            return shaped(s.local ? tween::localJump(o, s.point, s.power, s.jumps, s.time)
                                  : tween::jump(o, s.point, s.power, s.jumps, s.time), s);
        case Verb::Move: return shaped(tween::move(o, s.point, s.time), s);
        case Verb::MoveX: return shaped(tween::moveX(o, s.number, s.time), s);
        case Verb::MoveY: return shaped(tween::moveY(o, s.number, s.time), s);
        case Verb::LocalMove: return shaped(tween::localMove(o, s.point, s.time), s);
        case Verb::LocalMoveX: return shaped(tween::localMoveX(o, s.number, s.time), s);
        case Verb::LocalMoveY: return shaped(tween::localMoveY(o, s.number, s.time), s);
        case Verb::Rotate:
            if (s.turnY) return shaped(tween::rotate(o, Vec3{0, *s.turnY, s.number}, s.time), s);
            return shaped(tween::rotate(o, s.number, s.time), s);
        case Verb::Tilt: return shaped(tween::rotate(o, s.number, s.time), s);
        case Verb::Scale: return shaped(tween::scale(o, s.point, s.time), s);
        case Verb::Grow: return shaped(tween::scale(o, s.point, s.time), s);
        case Verb::Lower: return shaped(tween::localMoveY(o, s.number, s.time), s);
        case Verb::Slide: return shaped(tween::localMoveX(o, s.number, s.time), s);
        case Verb::PunchScale: return shaped(tween::punchScale(o, s.point, s.time, s.vibrato, s.elasticity), s);
        case Verb::PunchRotation: return shaped(tween::punchRotation(o, s.point, s.time, s.vibrato, s.elasticity), s);
        case Verb::Fade: return shaped(tween::fade(o, s.number, s.time), s);
        case Verb::FillImage: return shaped(tween::fill(o, s.number, s.time), s);
        case Verb::Leave: case Verb::SlideIn: return shaped(tween::moveX(o, s.number, s.time), s);
        default: return {};
    }
}

bool isTween(Verb v) {
    switch (v) {
        case Verb::Hop: case Verb::Move: case Verb::MoveX: case Verb::MoveY: case Verb::LocalMove:
        case Verb::LocalMoveX: case Verb::LocalMoveY: case Verb::Rotate: case Verb::Tilt: case Verb::Scale:
        case Verb::Grow: case Verb::Lower: case Verb::Slide: case Verb::PunchScale: case Verb::PunchRotation:
        case Verb::Fade: case Verb::Leave: case Verb::SlideIn: case Verb::FillImage:
            return true;
        default:
            return false;
    }
}

// No more dragging or entering: the animator goes (freezing the pose) unless kept, the
// collider goes off, the drag component is removed.
void take(Object& o, bool removeAnimator, const std::string& who) {
    World& w = o.world();
    if (removeAnimator)
        if (auto* animator = o.getComponent<Animator>()) w.destroy(*animator);
    partOf<Collider>(o, who).setEnabled(false);
    if (auto* drag = o.getComponent<Drag>()) w.destroy(*drag);
}

// restart: a sound or burst already playing starts again (else it goes on as it is).
void play(Object& o, bool on, bool restart, const std::string& who) {
    auto* sound = o.getComponent<AudioSource>();
    auto* particles = o.getComponent<ParticleSystem>();
    if (!sound && !particles) throw SceneFault("\"" + o.path() + "\" has neither sound nor particles (asked by " + who + ")");
    if (sound && (restart || !sound->isPlaying())) on ? sound->play() : sound->stop();
    if (particles && (restart || !particles->isPlaying())) on ? particles->play() : particles->stop();
}

Component& part(Object& o, const std::string& className, const std::string& who) {
    if (Component* c = o.getComponentByClass(className)) return *c;
    throw SceneFault("\"" + o.path() + "\" has no " + className + " (asked by " + who + ")");
}

Component& numberHolder(Object& o, const std::string& field, const std::string& who) {
    for (auto& c : o.components())
        if (!c->classInfo()) continue;
        else if (const FieldInfo* f = c->classInfo()->field(field); f && f->getNumber(*c)) return *c;
    throw SceneFault("\"" + o.path() + "\" has no number field " + field + " (asked by " + who + ")");
}

void feedback(World& w, const std::string& name, Object* target) {
    if (name == "click") tovrel::click(w);
    else if (name == "hit") tovrel::hit(*target);
    else if (name == "particles_1") tovrel::particles_1(w);
    else if (name == "particles_2") tovrel::particles_2(w);
    else if (name == "particles_3") tovrel::particles_3(w);
    else if (name == "amazing") tovrel::amazing(w);
    else if (name == "good_job") tovrel::good_job(w);
    else if (name == "very_good") tovrel::very_good(w);
}

// Counts the passes of a `count` step, in the owner's number field of that name when it has
// one (so scene data and scripts can read it), else in the owner's own counters. Returns
// whether the row goes on.
bool countPass(Component& owner, const Step& s, StepCounters& counters) {
    const FieldInfo* f = owner.classInfo() ? owner.classInfo()->field(s.text) : nullptr;
    bool inField = f && f->getNumber(owner) && !f->readOnly;
    int n = saturatingCast<int>((inField ? *f->getNumber(owner) : counters[s.text]) + 1.0);
    auto store = [&](int v) {
        if (inField)
            f->setNumber(owner, v);
        else
            counters[s.text] = v;
    };
    store(n);
    if (!s.field.empty()) Log::info(s.field + " " + std::to_string(n));
    if (n < s.count) return false;
    if (s.reset) store(0);
    return true;
}

std::vector<Vec2> pointsOf(const Object& o, const std::string& field, const std::string& who) {
    for (auto& c : o.components())
        if (auto points = getFieldPoints(*c, field)) return *points;
    throw SceneFault("\"" + o.path() + "\" has no list of places " + field + " (asked by " + who + ")");
}

std::vector<Object*> objectsOf(const Object& o, const std::string& field, const std::string& who) {
    for (auto& c : o.components())
        if (auto objects = getFieldObjects(*c, field)) return *objects;
    throw SceneFault("\"" + o.path() + "\" has no list of objects " + field + " (asked by " + who + ")");
}

// The owner's counter of that name: its number field when it has one, else its own count.
int counterOf(const Component& owner, const std::string& name, const StepCounters& counters) {
    if (auto v = getFieldNumber(owner, name)) return saturatingCast<int>(*v);
    auto it = counters.find(name);
    return it == counters.end() ? 0 : it->second;
}

template <class T>
const T& element(const std::vector<T>& list, std::size_t i, const std::string& field, const std::string& who) {
    if (i < list.size()) return list[i];
    throw SceneFault(field + " has no element " + std::to_string(i) + " (asked by " + who + ")");
}

// The picture a sprite step shows; none when the object holding the field is gone for good.
std::optional<SpriteName> spriteOf(const Component& owner, const Step& s, const StepCounters& counters, const std::string& who) {
    const Object* holder = &owner.object();
    if (s.other.life()) {
        holder = s.other.get();
        if (!holder) return std::nullopt;
    }
    for (auto& c : holder->components())
        if (auto sprites = getFieldSprites(*c, s.spriteField)) {
            std::size_t i = s.index;
            if (!s.indexField.empty()) {
                int n = counterOf(owner, s.indexField, counters);
                if (n < 0) throw SceneFault(s.indexField + " is " + std::to_string(n) + ", no index of " + s.spriteField + " (asked by " + who + ")");
                i = static_cast<std::size_t>(n);
            }
            return element(*sprites, i, s.spriteField, who);
        }
    throw SceneFault("\"" + holder->path() + "\" has no sprite field " + s.spriteField + " (asked by " + who + ")");
}

std::size_t indexOf(const Component& owner, const std::string& counter, const std::string& list, const StepCounters& counters,
                    const std::string& who) {
    int n = counterOf(owner, counter, counters);
    if (n < 0) throw SceneFault(counter + " is " + std::to_string(n) + ", no index of " + list + " (asked by " + who + ")");
    return static_cast<std::size_t>(n);
}

// Resumes once no tween moves the object, or once it is gone.
WaitAwaiter standsStill(Ref<Object> tool) {
    return waitUntil([tool = std::move(tool)] { return !tool.get() || !tween::isTweening(tool.get()); });
}

// Resumes once a `rest` step has noted the place of that name.
WaitAwaiter placeNoted(const StepCounters& counters, std::string name) {
    return waitUntil([&counters, name = std::move(name)] { return counters.places.contains(name); });
}

// Adds to the owner's number field of that name when it has one, else to its own counter.
void addTo(Component& owner, const std::string& name, float amount, StepCounters& counters) {
    const FieldInfo* f = owner.classInfo() ? owner.classInfo()->field(name) : nullptr;
    if (f && !f->readOnly)
        if (auto v = f->getNumber(owner)) {
            f->setNumber(owner, *v + amount);
            return;
        }
    // In doubles, so a counter stops at the end of int's range rather than overflowing.
    counters[name] = saturatingCast<int>(static_cast<double>(counters[name]) + std::trunc(static_cast<double>(amount)));
}

// Whether every number a `when` names has its value: the owner's counters, or the number
// fields of the object it names.
bool holds(const Component& owner, const Step& s, Object* target, const StepCounters& counters) {
    for (const std::string& name : s.names) {
        double v = s.target.kind == StepTarget::Kind::Self
                       ? counterOf(owner, name, counters)
                       : *getFieldNumber(numberHolder(*target, name, "when"), name);
        if (s.anyValue ? v == 0 : v != s.number) return false;
    }
    return true;
}

// A copy of the object in place beside it, shown even when the original waits hidden, moved
// and turned by up to `jitter` (x, y, degrees) either way.
void copyInPlace(World& w, const Object& original, Vec3 jitter) {
    Object& copy = w.clone(original, original.parent());
    if (jitter.x > 0 || jitter.y > 0 || jitter.z > 0) {
        Random& r = w.random();
        copy.setPosition(copy.position() + Vec3{r.range(-jitter.x, jitter.x), r.range(-jitter.y, jitter.y), 0});
        copy.setRotation(copy.rotation() + r.range(-jitter.z, jitter.z));
    }
    copy.setActive(true);
}

}  // namespace

Routine runSteps(Component& owner, StepRow row, Ref<Object> item, StepCounters& counters) {
    World& w = owner.world();
    std::size_t end = row.steps.size();  // a count before its Nth pass ends the row early
    for (std::size_t n = 0; n < end; ++n) {
        const Step& s = row.steps[n];
        Where at{owner, row, s};
        const std::string who = at.text();
        if (isTween(s.verb)) {
            if (!targetOf(owner, s, item)) continue;
            if (!s.placeName.empty() && !counters.places.contains(s.placeName)) {
                // Pressed before the step that notes where the tool rests has run: the row
                // waits for that place rather than sending the tool nowhere.
                co_await placeNoted(counters, s.placeName);
            }
            Object* o = targetOf(owner, s, item);
            if (!o) continue;
            Step shapedStep = s;
            if (!s.pointField.empty()) {
                std::size_t i = s.indexField.empty() ? s.index : indexOf(owner, s.indexField, s.pointField, counters, who);
                Vec2 p = element(pointsOf(owner.object(), s.pointField, who), i, s.pointField, who);
                shapedStep.point = {p.x, p.y, 0};
            } else if (!s.placeName.empty()) {
                shapedStep.point = counters.places.at(s.placeName);
            }
            Tween t = startTween(*o, shapedStep);
            if (s.await) co_await t;
            continue;
        }
        if (s.verb == Verb::Rest) {
            // A tool pressed again while it still jumps home rests where that jump ends, not
            // in mid-air: the row goes on once it stands still. This waits outside the switch:
            // GCC 12 destroys what a suspension inside a case holds twice.
            Object* tool = targetOf(owner, s, item);
            if (!tool) continue;
            co_await standsStill(tool->ref());
            if (Object* rested = targetOf(owner, s, item)) counters.places[s.placeName] = rested->position();
            continue;
        }
        Object* target = nullptr;
        if (actsOnTarget(s)) {
            target = targetOf(owner, s, item);
            if (!target) continue;
        }
        switch (s.verb) {
            case Verb::Wait:
                co_await wait(s.number);
                break;
            case Verb::BringOn: {
                // Read again for every element, as the lists belong to the scene and may change.
                Ref<Object> holderRef = target->ref();
                std::size_t n = objectsOf(*target, s.listField, who).size();
                for (std::size_t i = 0; i < n; ++i) {
                    co_await wait(s.delay);
                    Object* holderNow = holderRef.get();
                    if (!holderNow) break;  // the holder went while the row waited
                    Object& holder = *holderNow;
                    Object* o = element(objectsOf(holder, s.listField, who), i, s.listField, who);
                    if (!o) throw SceneFault(s.listField + " element " + std::to_string(i) + " is not set (asked by " + who + ")");
                    Vec2 p = element(pointsOf(holder, s.pointField, who), i, s.pointField, who);
                    tween::jump(*o, {p.x, p.y, 0}, s.power, 1, s.time).ease(Ease::Linear);
                }
                break;
            }
            case Verb::Take:
                take(*target, s.on, who);
                break;
            case Verb::Hide: case Verb::Show:
                partOf<SpriteRenderer>(*target, who).setEnabled(s.verb == Verb::Show);
                break;
            case Verb::Pour: {
                // The load found the spout with its particles and sound at child 0; one that has
                // gone since (taken off by what the child did) pours nothing.
                Object* spout = target->child(0);
                auto* particles = spout ? spout->getComponent<ParticleSystem>() : nullptr;
                auto* sound = spout ? spout->getComponent<AudioSource>() : nullptr;
                if (particles && sound) {
                    particles->play();
                    sound->play();
                }
                break;
            }
            case Verb::Play: case Verb::Stop:
                play(*target, s.verb == Verb::Play, s.verb == Verb::Stop || s.on, who);
                break;
            case Verb::PauseSound:
                partOf<AudioSource>(*target, who).pause();
                break;
            case Verb::Sprite: {
                std::optional<SpriteName> sprite = s.spriteField.empty() ? s.sprite : spriteOf(owner, s, counters, who);
                if (sprite) partOf<SpriteRenderer>(*target, who).sprite = *sprite;
                break;
            }
            case Verb::Praise:
                tovrel::praise(w);
                break;
            case Verb::Feedback:
                feedback(w, s.text, target);
                break;
            case Verb::Release: {
                Object& o = *target;
                partOf<Collider>(o, who).setEnabled(true);
                partOf<Animator>(o, who).setEnabled(true);
                break;
            }
            case Verb::Enable: case Verb::Disable:
                part(*target, s.text, who).setEnabled(s.verb == Verb::Enable);
                break;
            case Verb::Activate: case Verb::Deactivate:
                target->setActive(s.verb == Verb::Activate);
                break;
            case Verb::Destroy:
                if (s.text.empty())
                    w.destroy(*target, s.number);
                else
                    w.destroy(part(*target, s.text, who));
                break;
            case Verb::Clone:
                if (s.listField.empty()) {
                    copyInPlace(w, *target, s.point);
                } else {
                    std::vector<Object*> list = objectsOf(owner.object(), s.listField, who);
                    if (list.empty()) throw SceneFault(s.listField + " is empty (asked by " + who + ")");
                    auto i = static_cast<std::size_t>(w.random().range(0, static_cast<int>(list.size())));
                    if (!list[i]) throw SceneFault(s.listField + " element " + std::to_string(i) + " is not set (asked by " + who + ")");
                    copyInPlace(w, *list[i], s.point);
                }
                break;
            case Verb::Parent: {
                // A new parent gone for good leaves the target where it is.
                if (Object* parent = s.other.get()) target->setParent(parent);
                break;
            }
            case Verb::Call: {
                CallResult r = callOperation(*target, s.text, s.arg);
                if (!r.problem.empty()) throw SceneFault(r.problem + " (asked by " + who + ")");
                break;
            }
            case Verb::Count:
                if (countPass(owner, s, counters))
                    n += s.before;  // from the Nth pass on, the steps for the passes before are skipped
                else if (s.before > 0)
                    end = n + 1 + s.before;
                else
                    co_return;
                break;
            case Verb::Fill: {
                Ref<Object> holderRef = target->ref();
                for (int i = 0; i < s.count; ++i) {
                    Object* holder = holderRef.get();
                    if (!holder) break;  // the holder went while the row waited
                    Component& c = numberHolder(*holder, s.field, who);
                    float value = static_cast<float>(*getFieldNumber(c, s.field)) + s.power;
                    setFieldNumber(c, s.field, value);
                    if (Object* bar = s.other.get()) partOf<UIImage>(*bar, who).setFill(value);
                    co_await wait(s.delay);
                }
                break;
            }
            case Verb::SetNumber:
                setFieldNumber(numberHolder(*target, s.text, who), s.text, s.number);
                break;
            case Verb::PauseTweens:
                tween::pause(*target);
                break;
            case Verb::NewStirring:
                StirringState::of(owner.world()).Anim = false;
                break;
            case Verb::Log:
                Log::info(s.names.empty() ? s.text : s.text + " " + std::to_string(counterOf(owner, s.names[0], counters)));
                break;
            case Verb::Add:
                addTo(owner, s.text, s.number, counters);
                break;
            case Verb::When:
                if (!holds(owner, s, target, counters)) co_return;
                break;
            case Verb::Arm:
                partOf<ActionButton>(*target, who).ActionDown = s.text;
                break;
            case Verb::Attach: {
                Object& o = *target;
                if (!o.getComponentByClass(s.text)) {
                    const ClassInfo* info = Registry::global().find(s.text);
                    if (!info || !info->create) throw SceneFault("no class " + s.text + " to attach (asked by " + who + ")");
                    o.addComponent(info->create());
                }
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace khana
