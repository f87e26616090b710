/*
 * Gives scene steps their words for acting on objects: taking, hiding, copying, moving under a
 * parent, removing, changing pictures and noting places. A word's `read` turns JSON into a small
 * struct and rejects bad values with FieldError; where a `check` exists, it tests the target for
 * the parts `run` will use. `run` then acts on `r.on`, and reports scene data that no longer fits
 * as a SceneFault naming `r.who`. Words that read lists report the lengths they rely on through
 * `needs`, and those holding a reference to another object pass it through `remap` when cloned.
 * BringOn and Rest are coroutines, so they look their objects up again after waiting.
 */
#include "toolkit/steps/words/parts.hpp"

#include <nlohmann/json.hpp>

#include "platform/anim/animator.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/tween.hpp"
#include "toolkit/Drag.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana {

namespace {

using json = nlohmann::json;
using Acts = WordInfo::Acts;

// Builds the error and leaves the throw to the caller. For a path `Table/Egg` and "collider" it
// reads: "Table/Egg" has no collider.
FieldError lacks(const Object& o, const std::string& what) { return FieldError("\"" + o.path() + "\" has no " + what); }

void needSprite(const Object& o) {
    if (!o.getComponent<SpriteRenderer>()) throw lacks(o, "SpriteRenderer");
}

// A class of the registry, for `part`.
std::string partClass(StepReading& r) {
    std::string part = r.needText("part", "the class to switch, e.g. \"BoxCollider\"");
    // Looking the class up while reading makes a misspelled name fail here, before any step runs.
    if (!Registry::global().find(part)) throw FieldError("part: no class \"" + part + "\"");
    return part;
}

void needPart(const Object& o, const std::string& part) {
    if (!o.getComponentByClass(part)) throw lacks(o, part);
}

}  // namespace

const WordInfo Take::info{.key = "take", .valueIsTarget = true, .keys = {"keepAnimator"}};
Take Take::read(StepReading& r) {
    Take t;
    // Without the key the flag stays false, so the animator is removed.
    if (const json* j = r.find("keepAnimator")) t.keepAnimator = readFlag(*j, "keepAnimator");
    return t;
}
void Take::check(Object& o, const StepReading&) const {
    // The collider is the one part a target must have; `run` tests for the animator and the drag
    // itself and passes over a missing one.
    if (!o.getComponent<Collider>()) throw lacks(o, "collider");
}
void Take::run(StepRun& r) const {
    Object& o = *r.on;
    // Release switches an Animator on again, so a target that is to be released later has to keep
    // its own.
    if (!keepAnimator)
        if (auto* animator = o.getComponent<Animator>()) r.world.destroy(*animator);
    // Switched off, not destroyed, so Release or Enable can turn the same collider on again.
    partOf<Collider>(o, r.who).setEnabled(false);
    if (auto* drag = o.getComponent<Drag>()) r.world.destroy(*drag);
}

const WordInfo Hide::info{.key = "hide", .valueIsTarget = true};
void Hide::check(Object& o, const StepReading&) const { needSprite(o); }
// Switches off the renderer alone: the object stays active and its collider is untouched, unlike
// with Deactivate.
void Hide::run(StepRun& r) const { partOf<SpriteRenderer>(*r.on, r.who).setEnabled(false); }

const WordInfo Show::info{.key = "show", .valueIsTarget = true};
void Show::check(Object& o, const StepReading&) const { needSprite(o); }
// Undoes Hide, but does not activate an object that is itself inactive.
void Show::run(StepRun& r) const { partOf<SpriteRenderer>(*r.on, r.who).setEnabled(true); }

const WordInfo BringOn::info{.key = "bringOn", .acts = Acts::Named, .valueIsTarget = true, .keys = {"items", "places", "power", "every"}};
BringOn BringOn::read(StepReading& r) {
    BringOn b;
    if (const json* j = r.find("items")) b.items = readText(*j, "items");
    if (const json* j = r.find("places")) b.places = readText(*j, "places");
    b.power = r.number("power", 1);
    b.every = r.number("every", 0.5f);
    if (b.every < 0) throw FieldError("every: expected seconds of 0 or more");
    return b;
}
// Confirms that both lists exist; whether `places` is long enough is left to `needs`.
void BringOn::check(Object& o, const StepReading&) const {
    if (!hasListOfObjects(o, items)) throw lacks(o, "list of objects " + items);
    if (!hasListOfPoints(o, places)) throw lacks(o, "list of places " + places);
}
// With `every` at 0.5 the hops start 0.5, 1.0 and 1.5 seconds in. A hop lasts kTime, also 0.5, so
// one object lands about when the next sets off.
Routine BringOn::run(StepRun& r) const {
    // Read again for every element, as the lists belong to the scene and may change.
    Ref<Object> holderRef = r.on->ref();
    // The count is taken once, before the first wait, so objects added to the list later are not
    // brought on.
    std::size_t n = objectsOf(*r.on, items, r.who).size();
    for (std::size_t i = 0; i < n; ++i) {
        co_await wait(every);
        // A plain pointer kept across the wait could point to a destroyed object, so the holder is
        // fetched from its reference after every wait.
        Object* holder = holderRef.get();
        if (!holder) break;  // the holder went while the row waited
        Object* o = element(objectsOf(*holder, items, r.who), i, items, r.who);
        // An unset entry ends the row with a fault; objects before it have already set off. The
        // number in the text counts from 0.
        if (!o) throw SceneFault(items + " element " + std::to_string(i) + " is not set (asked by " + r.who + ")");
        Vec2 p = element(pointsOf(*holder, places, r.who), i, places, r.who);
        // A place has x and y only, so the object ends at z 0 whatever its depth was before.
        tween::jump(*o, {p.x, p.y, 0}, power, 1, kTime).ease(Ease::Linear);
    }
}
// Asks for as many places as there are objects: 4 entries in `items` need 4 in `places`. A target
// that is neither the owner nor a fixed object gives no holder here, so nothing is asked.
void BringOn::needs(const Object* self, const StepTarget& t, const std::string& who, std::vector<ListNeed>& out) const {
    const Object* holder = t.kind == StepTarget::Kind::Self ? self : t.kind == StepTarget::Kind::Object ? t.object.get() : nullptr;
    if (!holder) return;
    // The first component with a filled list `items` decides. An empty list asks for no places, as
    // `run` would make no hop.
    for (auto& c : holder->components())
        if (auto list = getFieldObjects(*c, items); list && !list->empty()) {
            out.push_back({holder, places, list->size(), who + " (one place for each of " + items + ")"});
            return;
        }
}

const WordInfo SpriteStep::info{.key = "sprite"};
// Accepts two forms: a plain value is the sprite itself, while an object names a sprite field and,
// optionally, the entry and the holder.
SpriteStep SpriteStep::read(StepReading& r) {
    SpriteStep s;
    const json& j = r.value;
    if (!j.is_object()) {
        s.sprite = FieldCodec<SpriteName>::load(j, r.ctx);
        return s;
    }
    // Refusing unknown keys keeps a misspelled "index" from quietly choosing entry 0.
    for (auto& [k, v] : j.items())
        if (k != "field" && k != "index" && k != "of") throw FieldError("sprite: unknown key \"" + k + "\" (expected field, index and of)");
    if (!j.contains("field")) throw FieldError("sprite: expected a name or {\"field\": NAME}");
    s.field = readText(j.at("field"), "field");
    if (auto it = j.find("index"); it != j.end()) {
        // Text names a counter whose value is looked up at each run; anything else is read as a
        // fixed index.
        if (it->is_string())
            s.counter = readText(*it, "index");
        else
            s.index = readIndex(*it, "index");
    }
    // The owner holds the field unless "of" replaces it. With neither at hand, the field test
    // below is skipped and `run` finds out.
    Object* holder = r.self;
    if (auto it = j.find("of"); it != j.end()) {
        holder = &r.object(readText(*it, "of"));
        s.of = holder->ref();
    }
    if (holder && !hasSpriteField(*holder, s.field)) throw FieldError("sprite: \"" + holder->path() + "\" has no sprite field " + s.field);
    return s;
}
// Concerns the target that will show the picture; the holder of the field was tested in `read`.
void SpriteStep::check(Object& o, const StepReading&) const { needSprite(o); }
void SpriteStep::run(StepRun& r) const {
    SpriteName picture = sprite;
    if (!field.empty()) {
        const Object* holder = &r.owner.object();
        // `life()` tells an "of" that was given from one left out. Without this test, a holder
        // that has gone would look like no "of" at all, and the owner's pictures would be used.
        if (of.life()) {
            holder = of.get();
            if (!holder) return;  // the object holding the pictures is gone for good
        }
        std::optional<std::vector<SpriteName>> sprites;
        // The first component that has the field supplies the pictures.
        for (auto& c : holder->components())
            if ((sprites = getFieldSprites(*c, field))) break;
        if (!sprites) throw SceneFault("\"" + holder->path() + "\" has no sprite field " + field + " (asked by " + r.who + ")");
        // A fixed index of 2 takes the third picture; with a counter, its current value chooses
        // instead.
        picture = element(*sprites, counter.empty() ? index : r.index(counter, field), field, r.who);
    }
    // Changes the picture but leaves the renderer on or off as it was, so a hidden target stays
    // hidden.
    partOf<SpriteRenderer>(*r.on, r.who).sprite = picture;
}
// A fixed index of 2 needs a list of 3. A counter's value is unknown in advance, so no length is
// asked for it.
void SpriteStep::needs(const Object* self, const StepTarget&, const std::string& who, std::vector<ListNeed>& out) const {
    if (!field.empty() && counter.empty()) out.push_back({of.life() ? of.get() : self, field, index + 1, who});
}
// Without this, a cloned step would go on using the reference it was copied with, even where the
// holder was cloned along with it.
void SpriteStep::remap(const CloneMap& map) { of = FieldCodec<Ref<Object>>::clone(of, map); }

const WordInfo Release::info{.key = "release", .acts = Acts::Named, .valueIsTarget = true};
// Both parts must be present, as `run` enables them and creates neither.
void Release::check(Object& o, const StepReading&) const {
    if (!o.getComponent<Collider>()) throw lacks(o, "collider");
    if (!o.getComponent<Animator>()) throw lacks(o, "Animator");
}
void Release::run(StepRun& r) const {
    partOf<Collider>(*r.on, r.who).setEnabled(true);
    partOf<Animator>(*r.on, r.who).setEnabled(true);
}

const WordInfo Enable::info{.key = "enable", .acts = Acts::Named, .valueIsTarget = true, .keys = {"part"}};
Enable Enable::read(StepReading& r) { return {partClass(r)}; }
void Enable::check(Object& o, const StepReading&) const { needPart(o, part); }
void Enable::run(StepRun& r) const { partNamed(*r.on, part, r.who).setEnabled(true); }

const WordInfo Disable::info{.key = "disable", .acts = Acts::Named, .valueIsTarget = true, .keys = {"part"}};
Disable Disable::read(StepReading& r) { return {partClass(r)}; }
void Disable::check(Object& o, const StepReading&) const { needPart(o, part); }
// The part stays on the object, so a later Enable can switch it on again.
void Disable::run(StepRun& r) const { partNamed(*r.on, part, r.who).setEnabled(false); }

const WordInfo Activate::info{.key = "activate", .acts = Acts::Named, .valueIsTarget = true};
void Activate::run(StepRun& r) const { r.on->setActive(true); }

const WordInfo Deactivate::info{.key = "deactivate", .acts = Acts::Named, .valueIsTarget = true};
void Deactivate::run(StepRun& r) const { r.on->setActive(false); }

const WordInfo Destroy::info{.key = "destroy", .valueIsTarget = true, .keys = {"after", "part"}};
Destroy Destroy::read(StepReading& r) {
    Destroy d;
    d.after = r.number("after", 0);
    if (d.after < 0) throw FieldError("after: expected seconds of 0 or more");
    if (const json* j = r.find("part")) {
        d.part = readText(*j, "part");
        // Repeats the registry test of `partClass`, which cannot be used here because it insists
        // on the key and "part" is optional.
        if (!Registry::global().find(d.part)) throw FieldError("part: no class \"" + d.part + "\"");
        // The presence of the key is tested, not its value, so even an "after" of 0 is refused
        // beside "part".
        if (r.find("after")) throw FieldError("after: a part is removed at the end of the frame");
    }
    return d;
}
void Destroy::check(Object& o, const StepReading&) const {
    if (!part.empty()) needPart(o, part);
}
void Destroy::run(StepRun& r) const {
    if (part.empty())
        r.world.destroy(*r.on, after);
    else
        r.world.destroy(partNamed(*r.on, part, r.who));
}

namespace {
// Puts a clone under the original's parent. A jitter of {0.2, 0, 15} shifts x by -0.2 to 0.2,
// leaves y alone and turns the copy by up to 15 degrees either way.
void copyInPlace(World& w, const Object& original, Vec3 jitter) {
    Object& copy = w.clone(original, original.parent());
    // Without jitter no random number is drawn. With any jitter three are drawn, in the order x,
    // y, turn, even for a size of 0.
    if (jitter.x > 0 || jitter.y > 0 || jitter.z > 0) {
        Random& random = w.random();
        copy.setPosition(copy.position() + Vec3{random.range(-jitter.x, jitter.x), random.range(-jitter.y, jitter.y), 0});
        copy.setRotation(copy.rotation() + random.range(-jitter.z, jitter.z));
    }
    // Comes last, so the copy is already moved and turned when it becomes active.
    copy.setActive(true);
}
}  // namespace

const WordInfo Clone::info{.key = "clone", .valueIsTarget = true, .objectValue = true, .keys = {"jitter"}};
Clone Clone::read(StepReading& r) {
    Clone c;
    // An object as the value means a draw from the owner's list; any other value names the target
    // to copy.
    if (r.value.is_object()) {
        for (auto& [k, v] : r.value.items())
            if (k != "oneOf") throw FieldError("clone: unknown key \"" + k + "\" (expected oneOf)");
        if (!r.value.contains("oneOf")) throw FieldError("clone: expected an object or {\"oneOf\": LIST}");
        c.oneOf = readText(r.value.at("oneOf"), "oneOf");
        if (r.self && !hasListOfObjects(*r.self, c.oneOf))
            throw FieldError("clone: \"" + r.self->path() + "\" has no list of objects " + c.oneOf);
    }
    if (const json* j = r.find("jitter")) {
        c.jitter = readPoint(*j, "jitter");
        // A negative size would turn the bounds of the draw around: -1 would ask for a number from
        // 1 to -1.
        if (c.jitter.x < 0 || c.jitter.y < 0 || c.jitter.z < 0) throw FieldError("jitter: expected sizes of 0 or more");
    }
    return c;
}
void Clone::run(StepRun& r) const {
    if (oneOf.empty()) {
        copyInPlace(r.world, *r.on, jitter);
        return;
    }
    // The list is the owner's, not the target's, which is why `actsOnTarget` is false in this
    // form.
    std::vector<Object*> list = objectsOf(r.owner.object(), oneOf, r.who);
    // Must come before the draw, since an empty list leaves no index to choose.
    if (list.empty()) throw SceneFault(oneOf + " is empty (asked by " + r.who + ")");
    // The upper bound is excluded: a list of 3 gives 0, 1 or 2.
    auto i = static_cast<std::size_t>(r.world.random().range(0, static_cast<int>(list.size())));
    if (!list[i]) throw SceneFault(oneOf + " element " + std::to_string(i) + " is not set (asked by " + r.who + ")");
    copyInPlace(r.world, *list[i], jitter);
}
// One entry is enough, because the index is drawn from the list's length at the time of the run.
void Clone::needs(const Object* self, const StepTarget&, const std::string& who, std::vector<ListNeed>& out) const {
    if (!oneOf.empty()) out.push_back({self, oneOf, 1, who});
}

const WordInfo Parent::info{.key = "parent", .valueIsTarget = true, .keys = {"of"}};
// The new parent is resolved while reading, so a name that cannot be found does not wait for the
// step to run.
Parent Parent::read(StepReading& r) { return {r.object(r.needText("of", "the new parent")).ref()}; }
void Parent::run(StepRun& r) const {
    // A new parent gone for good leaves the target where it is.
    if (Object* parent = of.get()) r.on->setParent(parent);
}
void Parent::remap(const CloneMap& map) { of = FieldCodec<Ref<Object>>::clone(of, map); }

const WordInfo Attach::info{.key = "attach", .acts = Acts::Named, .valueIsTarget = true, .keys = {"part"}};
Attach Attach::read(StepReading& r) {
    std::string part = r.needText("part", "the class of the new part");
    const ClassInfo* info = Registry::global().find(part);
    // A class may be registered without a `create` function; such a class cannot be attached.
    if (!info || !info->create) throw FieldError("part: no class \"" + part + "\" to attach");
    return {part};
}
void Attach::run(StepRun& r) const {
    Object& o = *r.on;
    // Makes a repeated step harmless: the second run finds the part and adds nothing.
    if (o.getComponentByClass(part)) return;
    // The step keeps only the class name, so the entry is looked up again here.
    const ClassInfo* info = Registry::global().find(part);
    if (!info || !info->create) throw SceneFault("no class " + part + " to attach (asked by " + r.who + ")");
    o.addComponent(info->create());
}

const WordInfo PauseTweens::info{.key = "pauseTweens", .acts = Acts::Named, .valueIsTarget = true};
void PauseTweens::run(StepRun& r) const { tween::pause(*r.on); }

const WordInfo Rest::info{.key = "rest", .acts = Acts::Named, .valueIsTarget = true, .keys = {"as"}};
Rest Rest::read(StepReading& r) { return {r.needText("as", "the name its resting place is noted under")}; }
namespace {
// Resumes once no tween moves the object, or once it is gone. (A function of its own: GCC 12
// destroys twice what a lambda written inside a co_await expression captures.)
WaitAwaiter standsStill(Ref<Object> tool) {
    // Holds a reference instead of a pointer, because the object may go during the wait. The null
    // test comes first, so `isTweening` is asked only about an object that exists.
    return waitUntil([tool = std::move(tool)] { return !tool.get() || !tween::isTweening(tool.get()); });
}
}  // namespace

Routine Rest::run(StepRun& r) const {
    // A tool pressed again while it still jumps home rests where that jump ends.
    co_await standsStill(r.on->ref());
    // The target is fetched anew after the wait; if it has gone, nothing is noted. A later rest
    // under the same name replaces the earlier place.
    if (Object* rested = r.targetNow()) r.counters.places[as] = rested->position();
}

}  // namespace khana
