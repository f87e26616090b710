/*
 * Reads and checks the values of a step while the scene loads, then finds its target, counters and
 * fields while the row runs. In the load half, StepReading and the free readers turn JSON into
 * plain values and throw a FieldError on bad data. In the running half, StepRun and the lookups at
 * the end throw a SceneFault that names who asked. A StepTarget joins the two: targetOf builds it
 * once, known resolves it for the load checks, and targetNow resolves it again whenever the row
 * needs the object.
 */
#include "toolkit/steps/word.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/registry.hpp"
#include "platform/core/saturating_cast.hpp"
#include "platform/core/world.hpp"

namespace khana {

using json = nlohmann::json;

float readNumber(const json& j, const char* what) {
    try {
        return jsonNumber(j);
    } catch (const FieldError& e) {
        throw FieldError(std::string(what) + ": " + e.what());
    }
}

// Two numbers leave z to the caller: [1, 2] with a defaultZ of 5 gives (1, 2, 5), while [1, 2, 0]
// keeps its own 0.
Vec3 readPoint(const json& j, const char* what, float defaultZ) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3))
        throw FieldError(std::string(what) + ": expected [x, y] or [x, y, z], found " + j.dump());
    return {readNumber(j[0], what), readNumber(j[1], what), j.size() == 3 ? readNumber(j[2], what) : defaultZ};
}

// An empty string is refused as well, so a row's key or a target's text read here is never empty.
std::string readText(const json& j, const char* what) {
    if (!j.is_string() || j.get<std::string>().empty()) throw FieldError(std::string(what) + ": expected a name, found " + j.dump());
    return j.get<std::string>();
}

bool readFlag(const json& j, const char* what) {
    if (!j.is_boolean()) throw FieldError(std::string(what) + ": expected true or false, found " + j.dump());
    return j.get<bool>();
}

int readInt(const json& j, const char* what) {
    // A number written as 2.0 is refused too, since the JSON library holds it as floating point.
    if (!j.is_number_integer()) throw FieldError(std::string(what) + ": expected a whole number, found " + j.dump());
    return j.get<int>();
}

std::size_t readIndex(const json& j, const char* what) {
    int index = readInt(j, what);
    // Checked before the cast, which would turn -1 into a huge index.
    if (index < 0) throw FieldError(std::string(what) + ": expected 0 or more");
    return static_cast<std::size_t>(index);
}

namespace {
// Tries the components in order and goes on past a field of the right name but the wrong kind, so
// a later component may still answer. The test gets the component too, because a number is read
// from the instance, while a list is known from the field's description alone.
template <class Has>
bool anyField(const Object& o, const std::string& field, Has has) {
    for (auto& c : o.components())
        if (const ClassInfo* info = c->classInfo())
            if (const FieldInfo* f = info->field(field); f && has(*f, *c)) return true;
    return false;
}
}  // namespace

bool hasNumberField(const Object& o, const std::string& field) {
    return anyField(o, field, [](const FieldInfo& f, const Component& c) { return f.getNumber(c).has_value(); });
}
bool hasListOfPoints(const Object& o, const std::string& field) {
    // Asks only whether the field can give points, not how many it holds; the lengths are checked
    // through listNeeds.
    return anyField(o, field, [](const FieldInfo& f, const Component&) { return bool(f.getPoints); });
}
bool hasListOfObjects(const Object& o, const std::string& field) {
    return anyField(o, field, [](const FieldInfo& f, const Component&) { return bool(f.getObjects); });
}
bool hasSpriteField(const Object& o, const std::string& field) {
    return anyField(o, field, [](const FieldInfo& f, const Component&) { return bool(f.getSprites); });
}

const json* StepReading::find(const char* key) const {
    auto it = step.find(key);
    return it == step.end() ? nullptr : &*it;
}

// The fallback stands only for a missing key; a key that is present must hold a valid number.
float StepReading::number(const char* key, float fallback) const {
    const json* j = find(key);
    return j ? readNumber(*j, key) : fallback;
}

float StepReading::needNumber(const char* key, const char* why) const {
    const json* j = find(key);
    if (!j) throw FieldError(std::string("needs \"") + key + "\" (" + why + ")");
    return readNumber(*j, key);
}

std::string StepReading::needText(const char* key, const char* why) const {
    const json* j = find(key);
    if (!j) throw FieldError(std::string("needs \"") + key + "\" (" + why + ")");
    return readText(*j, key);
}

void StepReading::needOperation(const Object& o, const std::string& op) const {
    // Only noted here, together with the row and step, so that a later fault can name them.
    if (calls) calls->push_back({o.ref(), op, where});
}

Object& StepReading::object(const std::string& path) const {
    Object* o = ctx.resolveObject ? ctx.resolveObject(path) : nullptr;
    if (!o) throw FieldError("no object at path \"" + path + "\"");
    return *o;
}

StepTarget StepReading::targetOf(const json& j, WordInfo::Acts acts) const {
    StepTarget t;
    // True is shorthand for the row's item, as in {"take": true}, and only for words that act on
    // the item by default. False falls through to readText, which refuses it.
    if (j.is_boolean() && j.get<bool>()) {
        if (acts != WordInfo::Acts::Item) throw FieldError("name the object it acts on");
        t.text = "item";
    } else {
        t.text = readText(j, "target");
    }
    const std::string& s = t.text;
    // These words are tested before paths, so a path spelt "item" or "self" is never looked up as
    // an object.
    if (s == "item") {
        t.kind = StepTarget::Kind::Item;
    } else if (s == "self") {
        t.kind = StepTarget::Kind::Self;
    } else if (s.rfind("child:", 0) == 0) {
        std::string digits = s.substr(6);
        // stoul alone would read "2x" as 2 and throw its own exception on an overlong number.
        // "child:12" gives child 12; "child:-1" and "child:1000" are refused.
        if (digits.empty() || digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            throw FieldError("target \"" + s + "\": expected child:N with N a child index");
        t.kind = StepTarget::Kind::ItemChild;
        t.child = std::stoul(digits);
    } else {
        t.kind = StepTarget::Kind::Object;
        t.object = object(s).ref();
    }
    // Tested after all the forms, so it also catches the shorthand true in an op row.
    if ((t.kind == StepTarget::Kind::Item || t.kind == StepTarget::Kind::ItemChild) && !rowHasItem)
        throw FieldError("target \"" + s + "\": this row has no item; name an object");
    return t;
}

Object* StepReading::known(const StepTarget& t) const {
    switch (t.kind) {
        case StepTarget::Kind::Item:
            return item;
        case StepTarget::Kind::ItemChild:
            // A tag row has no single item at load, so its child can't be checked yet; readStep
            // then skips the word's check.
            if (!item) return nullptr;
            if (Object* c = item->child(t.child)) return c;
            throw FieldError("target \"" + t.text + "\": \"" + item->path() + "\" has no child " + std::to_string(t.child));
        case StepTarget::Kind::Self:
            return self;
        case StepTarget::Kind::Object:
            return t.object.get();
    }
    return nullptr;
}

TweenShape StepReading::tween(const TweenDefaults& d) const {
    TweenShape s{.time = d.time, .delay = d.delay, .ease = d.ease};
    if (const json* j = find("time")) {
        s.time = readNumber(*j, "time");
        if (s.time < 0) throw FieldError("time: expected seconds of 0 or more, found " + j->dump());
    } else if (d.timeRequired) {
        throw FieldError("needs \"time\" (seconds)");
    }
    if (const json* j = find("delay")) {
        s.delay = readNumber(*j, "delay");
        if (s.delay < 0) throw FieldError("delay: expected seconds of 0 or more, found " + j->dump());
    }
    if (const json* j = find("ease")) {
        std::string name = readText(*j, "ease");
        auto e = easeNamed(name);
        if (!e) throw FieldError("ease: no ease \"" + name + "\"");
        s.ease = *e;
    }
    if (const json* j = find("await")) s.await = readFlag(*j, "await");
    if (const json* j = find("loops")) {
        s.loops = readInt(*j, "loops");
        if (s.loops < -1) throw FieldError("loops: expected -1 (endless) or more, found " + j->dump());
        // The await key is read before loops so that this test sees it, whatever their order in
        // the JSON. Waiting on an endless tween would hold the row for good.
        if (s.loops == -1 && s.await) throw FieldError("await: an endless tween never ends");
    }
    if (const json* j = find("loopType")) {
        std::string name = readText(*j, "loopType");
        if (name == "Restart") s.loopType = LoopType::Restart;
        else if (name == "Yoyo") s.loopType = LoopType::Yoyo;
        else if (name == "Incremental") s.loopType = LoopType::Incremental;
        else throw FieldError("loopType: expected Restart, Yoyo or Incremental, found \"" + name + "\"");
    }
    return s;
}

// On nullptr beginStep skips the step. A tween that waited for its place asks again afterwards,
// since the object may have gone meanwhile. A child is looked up by its index at the time of the
// call.
Object* StepRun::targetNow() const {
    switch (target.kind) {
        case StepTarget::Kind::Item:
            return item.get();
        case StepTarget::Kind::ItemChild: {
            Object* o = item.get();
            return o ? o->child(target.child) : nullptr;
        }
        case StepTarget::Kind::Self:
            return &owner.object();
        case StepTarget::Kind::Object:
            return target.object.get();
    }
    return nullptr;
}

// A number field of the owner wins over a count of the same name. A name not counted yet reads as
// 0, and find keeps the question from adding an entry.
int StepRun::counter(const std::string& name) const {
    if (auto v = getFieldNumber(owner, name)) return saturatingCast<int>(*v);
    auto it = counters.find(name);
    return it == counters.end() ? 0 : it->second;
}

std::size_t StepRun::index(const std::string& counterName, const std::string& list) const {
    int n = counter(counterName);
    // Only the lower bound is checked here, as the list isn't at hand; element checks the upper
    // one.
    if (n < 0) throw SceneFault(counterName + " is " + std::to_string(n) + ", no index of " + list + " (asked by " + who + ")");
    return static_cast<std::size_t>(n);
}

// A missing part throws, unlike a missing target, which only makes the row pass over the step.
Component& partNamed(Object& o, const std::string& className, const std::string& who) {
    if (Component* c = o.getComponentByClass(className)) return *c;
    throw SceneFault("\"" + o.path() + "\" has no " + className + " (asked by " + who + ")");
}

// When several components have the field, the first in the object's order is taken.
Component& numberHolder(Object& o, const std::string& field, const std::string& who) {
    for (auto& c : o.components())
        if (getFieldNumber(*c, field)) return *c;
    throw SceneFault("\"" + o.path() + "\" has no number field " + field + " (asked by " + who + ")");
}

std::vector<Vec2> pointsOf(const Object& o, const std::string& field, const std::string& who) {
    for (auto& c : o.components())
        if (auto points = getFieldPoints(*c, field)) return *points;
    throw SceneFault("\"" + o.path() + "\" has no list of places " + field + " (asked by " + who + ")");
}

// The list is a copy but its pointers are plain ones that don't follow an object's end, so use
// them at once and don't keep them across a wait.
std::vector<Object*> objectsOf(const Object& o, const std::string& field, const std::string& who) {
    for (auto& c : o.components())
        if (auto objects = getFieldObjects(*c, field)) return *objects;
    throw SceneFault("\"" + o.path() + "\" has no list of objects " + field + " (asked by " + who + ")");
}

}  // namespace khana
