// Reading step tables from scene data. Everything a step names is resolved and checked here,
// while the scene loads, so a misspelt object, a missing part or a bad argument is a load
// error naming the row and the step rather than a fault in the middle of a pour.
#include <algorithm>
#include <array>
#include <set>

#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/registry.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/ui_image.hpp"
#include "toolkit/ActionButton.hpp"
#include "toolkit/NextArrow.hpp"
#include "toolkit/steps/Step.hpp"
#include "platform/tween/ease.hpp"

namespace khana {

namespace {

using json = nlohmann::json;

// How a verb's own value reads.
enum class Arg {
    Names,     // a name or a list of names
    Target,    // an object: "item", "self", "child:N" or an object path; true means the default
    // Besides the array, hop and move also take an object here, which readStep hands to
    // readPointField. The other point verbs refuse an object.
    Point,     // [x, y] or [x, y, z]
    Scale,     // a number (all axes) or [x, y] (z 1) or [x, y, z]
    Punch,     // a number (about the view axis) or [x, y, z]
    Number,
    // Either a plain sprite name or an object naming a sprite field, which readSpriteField reads.
    Sprite,
    Text,
    // Must be exactly true. A flag verb has no off form, so false is refused rather than read as
    // "skip this step".
    Flag,      // true
};

// What the target must carry; checked when the target is known at load.
enum class Needs { Button, Creatable, Nothing, Sprite, Collider, PourChild, SoundOrParticles, Operation, Part, Progress, Lists, Number, Sound, Image };

// One line of the verb table. time, ease and delay are defaults that reach a step only through
// readTween, so they count only where tween is true; a verb without tween that needs such values
// sets them in readExtras.
struct VerbSpec {
    const char* key;
    Verb verb;
    Arg arg;
    bool tween = false;
    // When set, readTween refuses a step without "time" instead of falling back on the default
    // above.
    bool timeRequired = false;
    float time = 0;
    Ease ease = Ease::OutQuad;
    float delay = 0;
    Needs needs = Needs::Nothing;
    // Any key that readTween or readExtras looks for must be listed here, or readStep refuses it
    // as unknown before either gets to read it. No extra may share its name with a verb, because
    // verbOf would then count two step words in one step.
    std::vector<const char*> extras{};  // keys beyond the verb's own and "target"
};

// The keys readTween understands. A tween verb gets them into its extras by going through
// tweenKeys.
const std::vector<const char*> kTweenKeys{"time", "delay", "ease", "await", "loops", "loopType"};

// Copies the shared keys and appends the verb's own, so hop accepts the six tween keys plus power,
// jumps and local.
std::vector<const char*> tweenKeys(std::initializer_list<const char*> more = {}) {
    std::vector<const char*> keys = kTweenKeys;
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// Built on the first call and kept for the rest of the program, so verbOf can return references
// into it. The order of the lines decides which word an error or a step label names first when a
// step holds several.
const std::vector<VerbSpec>& verbs() {
    static const std::vector<VerbSpec> table{
        {"take", Verb::Take, Arg::Target, false, false, 0, Ease::OutQuad, 0, Needs::Collider, {"keepAnimator"}},
        {"hide", Verb::Hide, Arg::Target, false, false, 0, Ease::OutQuad, 0, Needs::Sprite},
        {"show", Verb::Show, Arg::Target, false, false, 0, Ease::OutQuad, 0, Needs::Sprite},
        {"hop", Verb::Hop, Arg::Point, true, false, 0.5f, Ease::Linear, 0, Needs::Nothing, tweenKeys({"power", "jumps", "local"})},
        {"bringOn", Verb::BringOn, Arg::Target, false, false, 0.5f, Ease::Linear, 0, Needs::Lists,
         {"items", "places", "power", "every"}},
        {"move", Verb::Move, Arg::Point, true, true, 0, Ease::OutQuad, 0, Needs::Nothing, tweenKeys()},
        {"moveX", Verb::MoveX, Arg::Number, true, true, 0, Ease::OutQuad, 0, Needs::Nothing, tweenKeys()},
        {"moveY", Verb::MoveY, Arg::Number, true, true, 0, Ease::OutQuad, 0, Needs::Nothing, tweenKeys()},
        {"localMove", Verb::LocalMove, Arg::Point, true, true, 0, Ease::OutQuad, 0, Needs::Nothing, tweenKeys()},
        {"localMoveX", Verb::LocalMoveX, Arg::Number, true, true, 0, Ease::OutQuad, 0, Needs::Nothing, tweenKeys()},
        {"localMoveY", Verb::LocalMoveY, Arg::Number, true, true, 0, Ease::OutQuad, 0, Needs::Nothing, tweenKeys()},
        {"rotate", Verb::Rotate, Arg::Number, true, true, 0, Ease::OutQuad, 0, Needs::Nothing, tweenKeys({"y"})},
        {"tilt", Verb::Tilt, Arg::Number, true, false, 0.5f, Ease::InOutBack, 0, Needs::Nothing, tweenKeys()},
        {"scale", Verb::Scale, Arg::Scale, true, true, 0, Ease::OutQuad, 0, Needs::Nothing, tweenKeys()},
        {"grow", Verb::Grow, Arg::Target, true, false, 3, Ease::Linear, 0.5f, Needs::Nothing, tweenKeys({"to"})},
        {"lower", Verb::Lower, Arg::Target, true, false, 3, Ease::Linear, 0.5f, Needs::Nothing, tweenKeys({"to"})},
        {"slide", Verb::Slide, Arg::Target, true, false, 3, Ease::Linear, 0.5f, Needs::Nothing, tweenKeys({"to"})},
        {"punchScale", Verb::PunchScale, Arg::Punch, true, true, 0, Ease::OutQuad, 0, Needs::Nothing,
         tweenKeys({"vibrato", "elasticity"})},
        {"punchRotation", Verb::PunchRotation, Arg::Punch, true, true, 0, Ease::OutQuad, 0, Needs::Nothing,
         tweenKeys({"vibrato", "elasticity"})},
        {"fade", Verb::Fade, Arg::Number, true, true, 0, Ease::OutQuad, 0, Needs::Sprite, tweenKeys()},
        {"leave", Verb::Leave, Arg::Number, true, false, 1, Ease::InOutBack, 0, Needs::Nothing, tweenKeys()},
        {"slideIn", Verb::SlideIn, Arg::Target, true, false, 1, Ease::InOutBack, 0, Needs::Nothing, tweenKeys({"to"})},
        {"wait", Verb::Wait, Arg::Number},
        {"pour", Verb::Pour, Arg::Target, false, false, 0, Ease::OutQuad, 0, Needs::PourChild},
        {"play", Verb::Play, Arg::Target, false, false, 0, Ease::OutQuad, 0, Needs::SoundOrParticles, {"unlessPlaying"}},
        {"stop", Verb::Stop, Arg::Target, false, false, 0, Ease::OutQuad, 0, Needs::SoundOrParticles},
        {"pauseSound", Verb::PauseSound, Arg::Target, false, false, 0, Ease::OutQuad, 0, Needs::Sound},
        {"fillImage", Verb::FillImage, Arg::Number, true, true, 0, Ease::OutQuad, 0, Needs::Image, tweenKeys()},
        {"sprite", Verb::Sprite, Arg::Sprite, false, false, 0, Ease::OutQuad, 0, Needs::Sprite},
        {"praise", Verb::Praise, Arg::Flag},
        {"feedback", Verb::Feedback, Arg::Text},
        {"release", Verb::Release, Arg::Target, false, false, 0, Ease::OutQuad, 0, Needs::Collider},
        {"enable", Verb::Enable, Arg::Target, false, false, 0, Ease::OutQuad, 0, Needs::Part, {"part"}},
        {"disable", Verb::Disable, Arg::Target, false, false, 0, Ease::OutQuad, 0, Needs::Part, {"part"}},
        {"activate", Verb::Activate, Arg::Target},
        {"deactivate", Verb::Deactivate, Arg::Target},
        {"destroy", Verb::Destroy, Arg::Target, false, false, 0, Ease::OutQuad, 0, Needs::Nothing, {"after", "part"}},
        {"clone", Verb::Clone, Arg::Target, false, false, 0, Ease::OutQuad, 0, Needs::Nothing, {"jitter"}},
        {"parent", Verb::Parent, Arg::Target, false, false, 0, Ease::OutQuad, 0, Needs::Nothing, {"of"}},
        {"call", Verb::Call, Arg::Text, false, false, 0, Ease::OutQuad, 0, Needs::Operation, {"arg"}},
        {"count", Verb::Count, Arg::Text, false, false, 0, Ease::OutQuad, 0, Needs::Nothing, {"of", "reset", "logAs", "before"}},
        {"fill", Verb::Fill, Arg::Target, false, false, 0, Ease::OutQuad, 0, Needs::Progress,
         {"field", "step", "steps", "every", "bar"}},
        {"set", Verb::SetNumber, Arg::Text, false, false, 0, Ease::OutQuad, 0, Needs::Number, {"to"}},
        {"pauseTweens", Verb::PauseTweens, Arg::Target},
        {"newStirring", Verb::NewStirring, Arg::Flag},
        {"log", Verb::Log, Arg::Text, false, false, 0, Ease::OutQuad, 0, Needs::Nothing, {"of"}},
        {"rest", Verb::Rest, Arg::Target, false, false, 0, Ease::OutQuad, 0, Needs::Nothing, {"as"}},
        {"add", Verb::Add, Arg::Number, false, false, 0, Ease::OutQuad, 0, Needs::Nothing, {"to"}},
        {"when", Verb::When, Arg::Names, false, false, 0, Ease::OutQuad, 0, Needs::Nothing, {"is", "target"}},
        {"arm", Verb::Arm, Arg::Target, false, false, 0, Ease::OutQuad, 0, Needs::Button, {"with"}},
        {"attach", Verb::Attach, Arg::Target, false, false, 0, Ease::OutQuad, 0, Needs::Creatable, {"part"}},
    };
    return table;
}

// readStep searches this with the step's std::string, which compares contents, not pointers. The
// error message there spells the same names out by hand, so the two change together.
constexpr std::array kFeedbackNames{"click", "hit", "particles_1", "particles_2", "particles_3",
                                    "amazing", "good_job", "very_good"};

// Verbs whose target, when none is named, is the accepted item; the others must name one.
bool targetsItemByDefault(Verb v) {
    // The verbs listed here refuse a target of true, and those whose own value is not the target
    // must carry a "target" key. Call is the exception: readStep gives it the owner when the key
    // is left out, before this function is asked.
    switch (v) {
        case Verb::Grow: case Verb::Lower: case Verb::Slide: case Verb::SlideIn: case Verb::Release: case Verb::BringOn:
        case Verb::Enable: case Verb::Disable: case Verb::Activate: case Verb::Deactivate: case Verb::Fill:
        case Verb::Call: case Verb::SetNumber: case Verb::PauseTweens: case Verb::PauseSound: case Verb::FillImage:
        case Verb::Rest: case Verb::Arm: case Verb::Attach:
            return false;
        default:
            return true;
    }
}

// A false here has two effects in readStep: "target" is not accepted as a general key, and the
// checkNeeds pass is skipped. That is why the table lists "target" among the extras of `when`,
// whose target is read in readExtras and checked on its own.
bool usesTarget(Verb v) {
    switch (v) {
        case Verb::Wait: case Verb::Praise: case Verb::Count: case Verb::NewStirring: case Verb::Log:
        case Verb::Add: case Verb::When:  // the owner's counters; `when` reads its own "target"
            return false;
        case Verb::Feedback:
            return true;  // "hit" bursts on its target
        default:
            return true;
    }
}

// The checks of one row: the file's objects and, for item rows, the item as the scene has it.
struct RowContext {
    // Holds references only, so it must not outlive the readRow call that makes it. readRow
    // creates it once the row's match and key are known, since readTarget asks the row whether it
    // has an item.
    FieldContext& ctx;
    const StepRow& row;
    // Stays null for tag rows too, as many objects may carry a tag. Checks against the item are
    // then skipped while loading.
    Object* item = nullptr;  // the scene's object of the item's name, when the row is for one
};

// Puts the key's name in front of the conversion error, so the message says which value of the
// step was wrong.
float number(const json& j, const char* what) {
    try {
        return jsonNumber(j);
    } catch (const FieldError& e) {
        throw FieldError(std::string(what) + ": " + e.what());
    }
}

// Two numbers leave z at defaultZ. Positions use 0, while sizes pass 1, so that [2, 3] as a scale
// becomes {2, 3, 1} and does not flatten the object along z.
Vec3 point(const json& j, const char* what, float defaultZ = 0) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3))
        throw FieldError(std::string(what) + ": expected [x, y] or [x, y, z], found " + j.dump());
    return {number(j[0], what), number(j[1], what), j.size() == 3 ? number(j[2], what) : defaultZ};
}

// Empty strings are refused as well. Later code relies on this: an empty placeName, listField,
// spriteField or indexField means that the step did not use that form.
std::string text(const json& j, const char* what) {
    if (!j.is_string() || j.get<std::string>().empty())
        throw FieldError(std::string(what) + ": expected a name, found " + j.dump());
    return j.get<std::string>();
}

bool flag(const json& j, const char* what) {
    if (!j.is_boolean()) throw FieldError(std::string(what) + ": expected true or false, found " + j.dump());
    return j.get<bool>();
}

// Goes by how the number is written: nlohmann reads 2.0 as a floating number, so it is refused
// even though its value is whole.
int integer(const json& j, const char* what) {
    if (!j.is_number_integer()) throw FieldError(std::string(what) + ": expected a whole number, found " + j.dump());
    return j.get<int>();
}

// Never returns null. A context without a resolver gives the same error as a path that matches
// nothing, so callers can use the result at once.
Object* resolve(RowContext& rc, const std::string& path) {
    Object* o = rc.ctx.resolveObject ? rc.ctx.resolveObject(path) : nullptr;
    if (!o) throw FieldError("no object at path \"" + path + "\"");
    return o;
}

// Turns a target value into a kind plus its original text, which later error messages quote. The
// value true becomes "item", but only for verbs that default to the item; false falls through to
// text() and is refused there.
StepTarget readTarget(RowContext& rc, const json& j, Verb verb) {
    StepTarget t;
    if (j.is_boolean() && j.get<bool>()) {
        if (!targetsItemByDefault(verb)) throw FieldError("name the object it acts on");
        t.text = "item";
    } else {
        t.text = text(j, "target");
    }
    // The reserved words are tested before paths, so a scene object cannot be reached by a path
    // spelled "item" or "self", or by one that starts with "child:".
    const std::string& s = t.text;
    if (s == "item") {
        t.kind = StepTarget::Kind::Item;
    } else if (s == "self") {
        t.kind = StepTarget::Kind::Self;
    } else if (s.rfind("child:", 0) == 0) {
        // For "child:12" this leaves "12". Demanding one to three plain digits rules out signs,
        // blanks and an empty index, and keeps the number at 999 or below, so std::stoul below can
        // neither throw nor overflow.
        std::string digits = s.substr(6);
        if (digits.empty() || digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            throw FieldError("target \"" + s + "\": expected child:N with N a child index");
        t.kind = StepTarget::Kind::ItemChild;
        t.child = std::stoul(digits);
    } else {
        t.kind = StepTarget::Kind::Object;
        // The path is looked up once, here, and the step keeps a reference to the object.
        // StepTable's clone has to remap that reference for a copied table.
        t.object = resolve(rc, s)->ref();
    }
    // Runs after the kind is settled, so it catches both a written "item" or "child:N" and a true
    // that was turned into "item" above. In an operation row {"hide": true} therefore fails, and
    // the object has to be named.
    if ((t.kind == StepTarget::Kind::Item || t.kind == StepTarget::Kind::ItemChild) && !rc.row.hasItem())
        throw FieldError("target \"" + s + "\": this row has no item; name an object");
    return t;
}

// The object a target stands for while loading, when it is known (an item row's item, a
// named object); nullptr when only the running row will know it.
Object* knownObject(RowContext& rc, const StepTarget& t, Object* self) {
    // A null result means "cannot tell yet" and makes callers skip their checks; it is not an
    // error. This happens for item targets in tag rows and for self when the table is loaded
    // without an owner.
    switch (t.kind) {
        case StepTarget::Kind::Item:
            return rc.item;
        case StepTarget::Kind::ItemChild:
            // Without a known item there is no child to look for. With one, a child index that
            // does not exist is an error at load.
            if (!rc.item) return nullptr;
            if (Object* c = rc.item->child(t.child)) return c;
            throw FieldError("target \"" + t.text + "\": \"" + rc.item->path() + "\" has no child " + std::to_string(t.child));
        case StepTarget::Kind::Self:
            return self;
        case StepTarget::Kind::Object:
            return t.object.get();
    }
    return nullptr;
}

// A field counts only if some component declares it and getNumber yields a value for it, so a
// field of the same name but another type does not pass. Components without class info are
// skipped.
bool hasNumberField(const Object& o, const std::string& field) {
    for (auto& c : o.components())
        if (c->classInfo())
            if (const FieldInfo* f = c->classInfo()->field(field); f && f->getNumber(*c)) return true;
    return false;
}

// Reads step.text, field, listField, pointField and other, so it must run after readExtras has
// filled them in. Messages give the object's path; readRow adds the row and the step.
void checkNeeds(Needs needs, const Step& step, Object& o) {
    auto missing = [&](const std::string& what) {
        return FieldError("\"" + o.path() + "\" has no " + what);
    };
    switch (needs) {
        case Needs::Nothing:
            break;
        case Needs::Button: {
            auto* button = o.getComponent<ActionButton>();
            if (!button) throw missing("ActionButton");
            break;
        }
        case Needs::Creatable: {
            const ClassInfo* info = Registry::global().find(step.text);
            // Asks the registry and not the object, because the part is not expected to be there
            // yet. A class that is registered but has no create function is refused as well, since
            // it could not be attached.
            if (!info || !info->create) throw FieldError("part: no class \"" + step.text + "\" to attach");
            break;
        }
        case Needs::Sprite:
            if (!o.getComponent<SpriteRenderer>()) throw missing("SpriteRenderer");
            break;
        case Needs::Collider:
            if (!o.getComponent<Collider>()) throw missing("collider");
            // take and release share this need, but only release also calls for an Animator.
            if (step.verb == Verb::Release && !o.getComponent<Animator>()) throw missing("Animator");
            break;
        case Needs::PourChild: {
            // The particles and the sound must both sit on the first child itself; finding them on
            // the target or on another child does not count.
            Object* spout = o.child(0);
            if (!spout) throw missing("child 0 to pour from");
            if (!spout->getComponent<ParticleSystem>()) throw missing("ParticleSystem on its child 0");
            if (!spout->getComponent<AudioSource>()) throw missing("AudioSource on its child 0");
            break;
        }
        case Needs::SoundOrParticles:
            if (!o.getComponent<AudioSource>() && !o.getComponent<ParticleSystem>()) throw missing("AudioSource or ParticleSystem");
            break;
        case Needs::Operation:
            if (!hasOperation(o, step.text)) throw FieldError("no operation \"" + step.text + "\" on \"" + o.path() + "\"");
            break;
        case Needs::Part:
            if (!o.getComponentByClass(step.text)) throw missing(step.text);
            break;
        case Needs::Sound:
            if (!o.getComponent<AudioSource>()) throw missing("AudioSource");
            break;
        case Needs::Image:
            if (!o.getComponent<UIImage>()) throw missing("UIImage");
            break;
        case Needs::Number:
            if (!hasNumberField(o, step.text)) throw missing("number field " + step.text);
            break;
        case Needs::Lists: {
            // The two lists may live on different components of the object, so each flag is
            // gathered over all of them and judged only after the loop.
            bool items = false, places = false;
            for (auto& c : o.components())
                if (const ClassInfo* info = c->classInfo()) {
                    const FieldInfo* fi = info->field(step.listField);
                    const FieldInfo* fp = info->field(step.pointField);
                    items |= fi && fi->getObjects;
                    places |= fp && fp->getPoints;
                }
            if (!items) throw missing("list of objects " + step.listField);
            if (!places) throw missing("list of places " + step.pointField);
            break;
        }
        case Needs::Progress:
            if (!hasNumberField(o, step.field)) throw missing("number field " + step.field);
            // The bar is optional, but when one is named it must carry a UIImage. `other` was
            // resolved from "bar" in readExtras.
            if (step.other && !step.other.get()->getComponent<UIImage>()) throw FieldError("\"" + step.other.get()->path() + "\" has no UIImage");
            break;
    }
}

// {"field": "SaltPSt", "index": 1}: a point of the owner's list of places.
// {"field": "SaltPSt", "index": 1}: a point of the owner's list of places, by number or by the
// owner's counter ("index": "A"); {"place": "home"}: the resting place a `rest` step noted.
void readPointField(Step& s, const json& j, Object* self, const char* verb) {
    // Fills either placeName, or pointField with an index or indexField, and never both forms.
    // Later code tells the forms apart by which of these strings is empty.
    const std::string v = verb;
    // Only the name is noted here. Whether any row notes that place can be told only once the
    // whole table is read, so FieldCodec<StepTable>::load checks it at the end.
    if (j.contains("place")) {
        for (auto& [k, value] : j.items())
            if (k != "place") throw FieldError(v + ": unknown key \"" + k + "\" (a place stands alone)");
        s.placeName = text(j.at("place"), "place");
        return;
    }
    for (auto& [k, value] : j.items())
        if (k != "field" && k != "index") throw FieldError(v + ": unknown key \"" + k + "\" (expected field and index)");
    if (!j.contains("field") || !j.contains("index"))
        throw FieldError(v + ": expected {\"field\": NAME, \"index\": N} or {\"place\": NAME}");
    s.pointField = text(j.at("field"), "field");
    // A string index names a counter whose value is known only while rows run. listNeeds therefore
    // asks for no list length in that case, whereas a fixed index gets one.
    if (j.at("index").is_string()) {
        s.indexField = text(j.at("index"), "index");
    } else {
        int index = integer(j.at("index"), "index");
        // Must come before the cast to std::size_t, which would turn -1 into a huge index.
        if (index < 0) throw FieldError("index: expected 0 or more");
        s.index = static_cast<std::size_t>(index);
    }
    // Without an owner there is nothing to look the field up in, so the name is accepted
    // unchecked.
    if (!self) return;
    // One component with a list of places under this name is enough. The length of the list is not
    // looked at here; listNeeds reports the length a fixed index needs.
    for (auto& c : self->components())
        if (const ClassInfo* info = c->classInfo())
            if (const FieldInfo* f = info->field(s.pointField); f && f->getPoints) return;
    throw FieldError(v + ": \"" + self->path() + "\" has no list of places " + s.pointField);
}

// `when`: a name or a list of names.
std::vector<std::string> names(const json& j) {
    // A single name and a list of one give the same result: "A" and ["A"] both become one entry.
    // An empty list is refused, as the step would have nothing to test.
    std::vector<std::string> out;
    if (j.is_array()) {
        for (const json& n : j) out.push_back(text(n, "when"));
        if (out.empty()) throw FieldError("when: expected a name or a list of names, found []");
    } else {
        out.push_back(text(j, "when"));
    }
    return out;
}

// Looks for a field that can hand out sprites; one that has the right name but holds something
// else does not count.
bool hasSpriteField(const Object& o, const std::string& field) {
    for (auto& c : o.components())
        if (const ClassInfo* info = c->classInfo())
            if (const FieldInfo* f = info->field(field); f && f->getSprites) return true;
    return false;
}

// {"field": "PotatoShapes", "index": "A"}: a sprite of a field, of the owner unless "of" names
// another object; "index" picks from a list, a whole number or the name of the owner's counter.
void readSpriteField(Step& s, RowContext& rc, const json& j, Object* self) {
    for (auto& [k, v] : j.items())
        if (k != "field" && k != "index" && k != "of")
            throw FieldError("sprite: unknown key \"" + k + "\" (expected field, index and of)");
    if (!j.contains("field")) throw FieldError("sprite: expected a name or {\"field\": NAME}");
    // A non-empty spriteField marks the step as taking its sprite from a field, and listNeeds
    // relies on that to ask for a long enough list.
    s.spriteField = text(j.at("field"), "field");
    if (auto it = j.find("index"); it != j.end()) {
        if (it->is_string()) {
            s.indexField = text(*it, "index");
        } else {
            int index = integer(*it, "index");
            if (index < 0) throw FieldError("index: expected 0 or more");
            s.index = static_cast<std::size_t>(index);
        }
    }
    // The owner holds the field unless "of" names another object, which is then kept in `other` so
    // that listNeeds looks at the same holder. With neither an owner nor "of", the field name goes
    // unchecked.
    Object* holder = self;
    if (auto it = j.find("of"); it != j.end()) {
        holder = resolve(rc, text(*it, "of"));
        s.other = holder->ref();
    }
    if (holder && !hasSpriteField(*holder, s.spriteField))
        throw FieldError("sprite: \"" + holder->path() + "\" has no sprite field " + s.spriteField);
}

// {"oneOf": "Friess"}: the owner's list of objects, one of which is copied.
void readOneOf(Step& s, const json& j, Object* self) {
    for (auto& [k, v] : j.items())
        if (k != "oneOf") throw FieldError("clone: unknown key \"" + k + "\" (expected oneOf)");
    if (!j.contains("oneOf")) throw FieldError("clone: expected an object or {\"oneOf\": LIST}");
    // A non-empty listField is what marks a clone step as picking from a list. listNeeds then asks
    // that this list hold at least one object.
    s.listField = text(j.at("oneOf"), "oneOf");
    if (!self) return;
    for (auto& c : self->components())
        if (const ClassInfo* info = c->classInfo())
            if (const FieldInfo* f = info->field(s.listField); f && f->getObjects) return;
    throw FieldError("clone: \"" + self->path() + "\" has no list of objects " + s.listField);
}

// An armed button's next press calls the operation on the button's target (the row's owner,
// which tools usually name, while the button's own fields are not read yet).
void checkArmed(const Step& s, Object* buttonObject, Object* self) {
    // Prefers the target object set on the button and falls back on the row's owner. The button
    // object is null when the step's target is not a named object, which also leads to the owner;
    // with no owner either, nothing is checked.
    auto* button = buttonObject ? buttonObject->getComponent<ActionButton>() : nullptr;
    Object* target = button && button->targetObject ? button->targetObject.get() : self;
    if (target && !hasOperation(*target, s.text))
        throw FieldError("no operation \"" + s.text + "\" on \"" + target->path() + "\"");
}

// Goes through the whole table instead of stopping at the first hit, so a step with two verbs is
// refused. {"wait": 1, "hide": true} reports "hide" and "wait", in table order, not in the order
// written.
const VerbSpec& verbOf(const json& j) {
    const VerbSpec* found = nullptr;
    for (auto& spec : verbs()) {
        if (!j.contains(spec.key)) continue;
        if (found) throw FieldError(std::string("two steps in one: \"") + found->key + "\" and \"" + spec.key + "\"");
        found = &spec;
    }
    if (!found) {
        // Lists the keys that were found, so a misspelt verb shows up in the message.
        std::string keys;
        for (auto& [k, v] : j.items()) keys += (keys.empty() ? "" : ", ") + ("\"" + k + "\"");
        throw FieldError("no step word among " + (keys.empty() ? std::string("no keys") : keys));
    }
    return *found;
}

// The verb's defaults go in first and each key present overrides one of them. For example, tilt
// without "time" runs 0.5 seconds with InOutBack, while move without "time" is an error.
void readTween(Step& s, const VerbSpec& spec, const json& j) {
    s.time = spec.time;
    s.ease = spec.ease;
    s.delay = spec.delay;
    if (auto it = j.find("time"); it != j.end()) {
        s.time = number(*it, "time");
        // Zero is accepted; only negative times are refused.
        if (s.time < 0) throw FieldError("time: expected seconds of 0 or more, found " + it->dump());
    } else if (spec.timeRequired) {
        throw FieldError("needs \"time\" (seconds)");
    }
    if (auto it = j.find("delay"); it != j.end()) {
        s.delay = number(*it, "delay");
        if (s.delay < 0) throw FieldError("delay: expected seconds of 0 or more, found " + it->dump());
    }
    if (auto it = j.find("ease"); it != j.end()) {
        std::string name = text(*it, "ease");
        auto e = easeNamed(name);
        if (!e) throw FieldError("ease: no ease \"" + name + "\"");
        s.ease = *e;
    }
    // Has to be read before "loops", whose check below needs to know whether the row waits for
    // this tween.
    if (auto it = j.find("await"); it != j.end()) s.await = flag(*it, "await");
    if (auto it = j.find("loops"); it != j.end()) {
        s.loops = integer(*it, "loops");
        if (s.loops < -1) throw FieldError("loops: expected -1 (endless) or more, found " + it->dump());
        // A row that waited for an endless tween would never reach its next step, so the pair is
        // refused at load.
        if (s.loops == -1 && s.await) throw FieldError("await: an endless tween never ends");
    }
    if (auto it = j.find("loopType"); it != j.end()) {
        std::string name = text(*it, "loopType");
        if (name == "Restart") s.loopType = LoopType::Restart;
        else if (name == "Yoyo") s.loopType = LoopType::Yoyo;
        else if (name == "Incremental") s.loopType = LoopType::Incremental;
        else throw FieldError("loopType: expected Restart, Yoyo or Incremental, found \"" + name + "\"");
    }
}

// Reads the keys that belong to a single verb and sets that verb's own defaults. Unknown keys were
// already refused in readStep, so a key not looked at here cannot slip by unnoticed. Several Step
// fields serve different verbs under different keys, such as power, delay and number.
void readExtras(Step& s, RowContext& rc, const json& j) {
    switch (s.verb) {
        case Verb::Take:
            // The key is stored the other way round: keepAnimator true gives on = false.
            // "unlessPlaying" below is turned round in the same way.
            if (auto it = j.find("keepAnimator"); it != j.end()) s.on = !flag(*it, "keepAnimator");
            break;
        case Verb::Play:
            if (auto it = j.find("unlessPlaying"); it != j.end()) s.on = !flag(*it, "unlessPlaying");
            break;
        case Verb::Clone:
            if (auto it = j.find("jitter"); it != j.end()) {
                // For a clone, point holds the sizes of the jitter and not a position, hence the
                // check against negative values. Two numbers leave the z size at 0.
                s.point = point(*it, "jitter");
                if (s.point.x < 0 || s.point.y < 0 || s.point.z < 0) throw FieldError("jitter: expected sizes of 0 or more");
            }
            break;
        case Verb::Rotate:
            if (auto it = j.find("y"); it != j.end()) s.turnY = number(*it, "y");
            break;
        case Verb::Hop:
            if (auto it = j.find("power"); it != j.end()) s.power = number(*it, "power");
            if (auto it = j.find("jumps"); it != j.end()) s.jumps = integer(*it, "jumps");
            if (auto it = j.find("local"); it != j.end()) s.local = flag(*it, "local");
            break;
        case Verb::BringOn:
            // These defaults must be in place before checkNeeds looks for the two lists on the
            // target. Setting pointField here is also why listNeeds leaves bringOn out of its rule
            // for single points.
            s.listField = "Items";
            s.pointField = "PSTS";
            // bringOn is not marked as a tween in the table, so readTween does not run for it and
            // the timing is set here. The step takes no "time" key, so this value is fixed, while
            // "every" replaces the delay.
            s.time = 0.5f;
            s.delay = 0.5f;
            if (auto it = j.find("items"); it != j.end()) s.listField = text(*it, "items");
            if (auto it = j.find("places"); it != j.end()) s.pointField = text(*it, "places");
            if (auto it = j.find("power"); it != j.end()) s.power = number(*it, "power");
            if (auto it = j.find("every"); it != j.end()) s.delay = number(*it, "every");
            if (s.delay < 0) throw FieldError("every: expected seconds of 0 or more");
            break;
        case Verb::Grow:
            s.point = {1, 1, 1};
            // The default z of 1 applies here too: "to": [2, 3] grows to {2, 3, 1}.
            if (auto it = j.find("to"); it != j.end()) s.point = point(*it, "to", 1);
            break;
        case Verb::Lower: case Verb::Slide:
            if (auto it = j.find("to"); it != j.end())
                s.number = number(*it, "to");
            else
                throw FieldError("needs \"to\" (the local end)");
            break;
        case Verb::SlideIn:
            // Without "to", the slide ends at the shared kNextArrowX.
            s.number = kNextArrowX;
            if (auto it = j.find("to"); it != j.end()) s.number = number(*it, "to");
            break;
        case Verb::PunchScale: case Verb::PunchRotation:
            if (auto it = j.find("vibrato"); it != j.end()) s.vibrato = integer(*it, "vibrato");
            if (auto it = j.find("elasticity"); it != j.end()) s.elasticity = number(*it, "elasticity");
            // Tested outside the key lookup, so whatever value the step ends up with has to lie
            // between 0 and 1.
            if (s.elasticity < 0 || s.elasticity > 1) throw FieldError("elasticity: expected 0 to 1");
            break;
        case Verb::Enable: case Verb::Disable:
            if (auto it = j.find("part"); it != j.end())
                s.text = text(*it, "part");
            else
                throw FieldError("needs \"part\" (the class to switch, e.g. \"BoxCollider\")");
            // The class name is checked against the registry even when the target is unknown at
            // load, as in a tag row with an item target. For a known target, checkNeeds also asks
            // that the object carry the part.
            if (!Registry::global().find(s.text)) throw FieldError("part: no class \"" + s.text + "\"");
            break;
        case Verb::Destroy:
            if (auto it = j.find("after"); it != j.end()) {
                s.number = number(*it, "after");
                if (s.number < 0) throw FieldError("after: expected seconds of 0 or more");
            }
            if (auto it = j.find("part"); it != j.end()) {
                // A non-empty text means that only this part is removed and the object stays.
                // readStep switches the need to Needs::Part on the same sign.
                s.text = text(*it, "part");
                if (!Registry::global().find(s.text)) throw FieldError("part: no class \"" + s.text + "\"");
                if (j.contains("after")) throw FieldError("after: a part is removed at the end of the frame");
            }
            break;
        case Verb::Parent:
            if (auto it = j.find("of"); it != j.end())
                s.other = resolve(rc, text(*it, "of"))->ref();
            else
                throw FieldError("needs \"of\" (the new parent)");
            break;
        case Verb::SetNumber:
            if (auto it = j.find("to"); it != j.end())
                s.number = number(*it, "to");
            else
                throw FieldError("needs \"to\" (the new value)");
            break;
        case Verb::Call:
            if (auto it = j.find("arg"); it != j.end()) s.arg = integer(*it, "arg");
            break;
        case Verb::Count:
            if (auto it = j.find("of"); it != j.end())
                s.count = integer(*it, "of");
            else
                throw FieldError("needs \"of\" (how many times before the row goes on)");
            // The count must be at least 1, as it is the number of passes before the row goes on.
            if (s.count < 1) throw FieldError("of: expected 1 or more");
            if (auto it = j.find("reset"); it != j.end()) s.reset = flag(*it, "reset");
            // Cleared when absent, so an empty field can only mean that no "logAs" was given and
            // nothing set beforehand in Step is taken for one.
            if (auto it = j.find("logAs"); it != j.end()) s.field = text(*it, "logAs");
            else s.field.clear();
            if (auto it = j.find("before"); it != j.end()) {
                // Only the lower bound can be checked here. readRow checks the upper one, as it
                // knows how many steps follow this one.
                int before = integer(*it, "before");
                if (before < 1) throw FieldError("before: expected 1 or more (the steps that run on the passes before)");
                s.before = static_cast<std::size_t>(before);
            }
            break;
        case Verb::Fill:
            if (auto it = j.find("field"); it != j.end()) s.field = text(*it, "field");
            // For fill, power holds the amount added each time, count the number of additions and
            // delay the pause from "every". {"step": 0.01, "steps": 100} gives power 0.01 and
            // count 100.
            if (auto it = j.find("step"); it != j.end()) s.power = number(*it, "step");
            else throw FieldError("needs \"step\" (added each time)");
            if (auto it = j.find("steps"); it != j.end()) s.count = integer(*it, "steps");
            else throw FieldError("needs \"steps\" (how many times)");
            // Keeps a mistyped value from making the step run for an unreasonable number of
            // rounds.
            if (s.count < 1 || s.count > 100000) throw FieldError("steps: expected 1 to 100000");
            if (auto it = j.find("every"); it != j.end()) s.delay = number(*it, "every");
            if (s.delay < 0) throw FieldError("every: expected seconds of 0 or more");
            if (auto it = j.find("bar"); it != j.end()) s.other = resolve(rc, text(*it, "bar"))->ref();
            break;
        case Verb::Log:
            if (auto it = j.find("of"); it != j.end()) s.names = {text(*it, "of")};
            break;
        case Verb::Rest:
            // Shares placeName with hop and move: here it is the name being noted, there the name
            // being looked up. The check in load tells them apart by the verb.
            if (auto it = j.find("as"); it != j.end()) s.placeName = text(*it, "as");
            else throw FieldError("needs \"as\" (the name its resting place is noted under)");
            break;
        case Verb::Add:
            if (auto it = j.find("to"); it != j.end()) s.text = text(*it, "to");
            else throw FieldError("needs \"to\" (the counter it adds to)");
            break;
        case Verb::When:
            // Giving "is" turns anyValue off, so the step compares with this exact number. That
            // makes {"is": 0} different from leaving the key out.
            if (auto it = j.find("is"); it != j.end()) {
                s.number = number(*it, "is");
                s.anyValue = false;
            }
            // Left out, the target is the owner, even in item rows; true means the item. The table
            // lets this key through as an extra because usesTarget is false for `when`.
            if (auto it = j.find("target"); it != j.end()) s.target = readTarget(rc, *it, s.verb);
            else s.target.kind = StepTarget::Kind::Self, s.target.text = "self";
            break;
        case Verb::Arm:
            if (auto it = j.find("with"); it != j.end()) s.text = text(*it, "with");
            else throw FieldError("needs \"with\" (the operation its next press calls)");
            break;
        case Verb::Attach:
            if (auto it = j.find("part"); it != j.end()) s.text = text(*it, "part");
            else throw FieldError("needs \"part\" (the class of the new part)");
            break;
        default:
            break;
    }
}

// The order matters: the verb first, then the allowed keys, the verb's own value, the target, the
// tween and extra keys, and last the checks against the scene, which need all of these filled in.
// The label is set afterwards by readRow.
Step readStep(RowContext& rc, const json& j, Object* self) {
    if (!j.is_object()) throw FieldError("expected a step like {\"wait\": 1}, found " + j.dump());
    const VerbSpec& spec = verbOf(j);
    Step s;
    s.verb = spec.verb;
    const json& value = j.at(spec.key);

    // Every key must belong to the step.
    std::set<std::string> allowed{spec.key};
    // Verbs whose own value is the target get no separate "target" key, so {"hide": "Cup",
    // "target": "self"} is refused and a step cannot name two targets.
    if (usesTarget(spec.verb) && spec.arg != Arg::Target) allowed.insert("target");
    for (const char* k : spec.extras) allowed.insert(k);
    for (auto& [k, v] : j.items())
        if (!allowed.count(k)) throw FieldError("unknown key \"" + k + "\"");

    switch (spec.arg) {
        case Arg::Target:
            // The list belongs to the row's owner, so the step's target becomes self and no object
            // is resolved from the value.
            if (s.verb == Verb::Clone && value.is_object()) {
                readOneOf(s, value, self);
                s.target.kind = StepTarget::Kind::Self, s.target.text = "self";
            } else {
                s.target = readTarget(rc, value, s.verb);
            }
            break;
        case Arg::Point:
            if (value.is_object() && (s.verb == Verb::Hop || s.verb == Verb::Move)) {
                readPointField(s, value, self, spec.key);
            } else {
                s.point = point(value, spec.key);
            }
            break;
        case Arg::Scale:
            // One number scales all three axes: 2 gives {2, 2, 2}, while [2, 3] gives {2, 3, 1}.
            if (value.is_number()) {
                float n = number(value, spec.key);
                s.point = {n, n, n};
            } else {
                s.point = point(value, spec.key, 1);
            }
            break;
        case Arg::Punch:
            // A single number goes to z: 15 gives {0, 0, 15}.
            s.point = value.is_number() ? Vec3{0, 0, number(value, spec.key)} : point(value, spec.key);
            break;
        case Arg::Number:
            s.number = number(value, spec.key);
            if (s.verb == Verb::Wait && s.number < 0) throw FieldError("wait: expected seconds of 0 or more");
            break;
        case Arg::Sprite:
            if (value.is_object())
                readSpriteField(s, rc, value, self);
            else
                s.sprite = FieldCodec<SpriteName>::load(value, rc.ctx);
            break;
        case Arg::Text:
            s.text = text(value, spec.key);
            break;
        case Arg::Names:
            s.names = names(value);
            break;
        case Arg::Flag:
            if (!value.is_boolean() || !value.get<bool>()) throw FieldError(std::string(spec.key) + ": expected true");
            break;
    }
    // Settles the target of verbs whose own value is something else. Without the key, call gets
    // the owner even in an item row, the verbs targetsItemByDefault turns down are refused, and
    // the rest get the item, or the owner in an operation row.
    if (spec.arg != Arg::Target && usesTarget(spec.verb)) {
        if (auto it = j.find("target"); it != j.end())
            s.target = readTarget(rc, *it, s.verb);
        else if (s.verb == Verb::Call)
            s.target.kind = StepTarget::Kind::Self, s.target.text = "self";
        else if (!targetsItemByDefault(s.verb))
            throw FieldError("needs \"target\" (the object it acts on)");
        else if (rc.row.hasItem())
            s.target.text = "item";
        else
            s.target.kind = StepTarget::Kind::Self, s.target.text = "self";
    }
    // Checked here because the set of names is fixed and needs no scene object.
    if (s.verb == Verb::Feedback &&
        std::find(kFeedbackNames.begin(), kFeedbackNames.end(), s.text) == kFeedbackNames.end())
        throw FieldError("feedback: no feedback \"" + s.text + "\" (click, hit, particles_1..3, amazing, good_job, very_good)");
    if (spec.tween) readTween(s, spec, j);
    // Has to stay ahead of the checks below, which read the part, field and list names it fills
    // in.
    readExtras(s, rc, j);
    Needs needs = spec.needs;
    // The table cannot express this need, as destroy only requires a part when "part" was given.
    // Without it, any object will do.
    if (s.verb == Verb::Destroy && !s.text.empty()) needs = Needs::Part;
    if (s.verb == Verb::Clone && !s.listField.empty()) needs = Needs::Nothing;
    // When the object is not known yet, the check is left out and the step is accepted as it
    // stands.
    if (usesTarget(s.verb))
        if (Object* o = knownObject(rc, s.target, self)) checkNeeds(needs, s, *o);
    // Names tested on the owner are left unchecked, since they may be counters that come into
    // being as rows run. On another object only number fields can be meant, so a name without one
    // is a load error.
    if (s.verb == Verb::When && s.target.kind != StepTarget::Kind::Self)
        if (Object* o = knownObject(rc, s.target, self))
            for (const std::string& n : s.names)
                if (!hasNumberField(*o, n)) throw FieldError("\"" + o->path() + "\" has no number field " + n);
    if (s.verb == Verb::Arm) checkArmed(s, s.target.object.get(), self);
    return s;
}

// Until the row's key is known, errors give its position, such as [2]; after that they use
// label(). The steps are read last, because they need to know what kind of row they stand in.
StepRow readRow(FieldContext& ctx, const json& j, std::size_t index, Object* self) {
    std::string at = "[" + std::to_string(index) + "]";
    if (!j.is_object()) throw FieldError(at + ": expected a row like {\"item\": NAME, \"steps\": [...]}");
    StepRow row;
    // Counts the kinds found so that both none and more than one are refused. With two of them,
    // match and key would simply hold whichever came last.
    int keys = 0;
    for (auto [key, match] : {std::pair{"item", StepRow::Match::Item}, std::pair{"tag", StepRow::Match::Tag},
                              std::pair{"op", StepRow::Match::Op}}) {
        if (auto it = j.find(key); it != j.end()) {
            ++keys;
            row.match = match;
            row.key = text(*it, key);
        }
    }
    if (keys != 1) throw FieldError(at + ": a row has exactly one of \"item\", \"tag\" or \"op\"");
    // Comes after the count check, so label() has exactly one key to show.
    for (auto& [k, v] : j.items())
        if (k != "item" && k != "tag" && k != "op" && k != "steps") throw FieldError(row.label() + ": unknown key \"" + k + "\"");
    auto steps = j.find("steps");
    if (steps == j.end() || !steps->is_array()) throw FieldError(row.label() + ": needs \"steps\", a list");

    // Refers to the row while it is still being filled, so the key set below and the steps added
    // later are visible through it.
    RowContext rc{ctx, row};
    if (row.match == StepRow::Match::Item) {
        // The item is named by its path in the scene; the row matches its name.
        rc.item = ctx.resolveObject ? ctx.resolveObject(row.key) : nullptr;
        if (!rc.item) throw FieldError(row.label() + ": no object at path \"" + row.key + "\"");
        // From here on the key is the object's own name, not its path. Two objects of the same
        // name under different parents therefore match the same row, and forItem returns whichever
        // such row comes first.
        row.key = rc.item->name;
    }
    for (std::size_t i = 0; i < steps->size(); ++i) {
        const json& sj = (*steps)[i];
        std::string label = "steps[" + std::to_string(i) + "]";
        // Finds the step word apart from verbOf, so that a step verbOf refuses still gets a
        // telling label, such as "steps[2] (wait)". The first match in table order is enough here.
        if (sj.is_object())
            for (auto& spec : verbs())
                if (sj.contains(spec.key)) {
                    label += std::string(" (") + spec.key + ")";
                    break;
                }
        try {
            Step s = readStep(rc, sj, self);
            s.label = label;
            // With 5 steps and i = 2, two steps follow, so "before" may be at most 2. The
            // subtraction cannot wrap around, as i is below the size.
            if (s.before > steps->size() - i - 1)
                throw FieldError("before: only " + std::to_string(steps->size() - i - 1) + " steps follow");
            row.steps.push_back(std::move(s));
        } catch (const FieldError& e) {
            // Adds the row and the step to the message once, so the readers below only need to
            // name the key or value that is wrong.
            throw FieldError(row.label() + ": " + label + ": " + e.what());
        }
    }
    return row;
}

}  // namespace

// Used at the start of load errors and in the `who` text of listNeeds.
std::string StepRow::label() const {
    switch (match) {
        case Match::Item: return "row \"" + key + "\"";
        case Match::Tag: return "row tag \"" + key + "\"";
        case Match::Op: return "row op \"" + key + "\"";
    }
    return "row";
}

// The first matching row in table order wins, with no preference for names over tags: a tag row
// placed above an item row hides it for an object that fits both. The pointer leads into rows and
// holds only as long as that list is not changed.
const StepRow* StepTable::forItem(const Object& item) const {
    for (const StepRow& r : rows)
        if ((r.match == StepRow::Match::Item && r.key == item.name) || (r.match == StepRow::Match::Tag && r.key == item.tag))
            return &r;
    return nullptr;
}

// Returns the first row for the operation, or null when there is none; a second row for the same
// operation is not reached. Item and tag rows with the same key are passed over.
const StepRow* StepTable::forOp(const std::string& op) const {
    for (const StepRow& r : rows)
        if (r.match == StepRow::Match::Op && r.key == op) return &r;
    return nullptr;
}

// Decides nothing itself: it appends to `out` the lists the steps depend on and the shortest
// length each may have, and leaves what is already in `out` alone.
void StepTable::listNeeds(const Component& owner, std::vector<ListNeed>& out) const {
    const Object* self = &owner.object();
    for (const StepRow& row : rows)
        for (const Step& s : row.steps) {
            std::string who = row.label() + " " + s.label;
            // A fixed index of 3 needs at least 4 places. Steps indexed by a counter are left out
            // because their index changes as rows run, and bringOn has its own rule below.
            if (!s.pointField.empty() && s.indexField.empty() && s.verb != Verb::BringOn)
                out.push_back({self, s.pointField, s.index + 1, who});
            // The holder is the object named by "of" if the reference is live, otherwise the
            // owner, matching the choice made in readSpriteField.
            if (s.verb == Verb::Sprite && !s.spriteField.empty() && s.indexField.empty())
                out.push_back({s.other.life() ? s.other.get() : self, s.spriteField, s.index + 1, who});
            // Picking one object from a list needs at least one entry in it.
            if (s.verb == Verb::Clone && !s.listField.empty()) out.push_back({self, s.listField, 1, who});
            if (s.verb == Verb::BringOn) {
                // Only the owner and named objects can be looked into here. For an item or a child
                // of one the holder stays null and the step is passed over.
                const Object* holder = s.target.kind == StepTarget::Kind::Self     ? self
                                       : s.target.kind == StepTarget::Kind::Object ? s.target.object.get()
                                                                                   : nullptr;
                if (!holder) continue;
                // The first component with a non-empty list under this name sets the length: five
                // items ask for five places. If the list is empty or absent, nothing is asked.
                for (auto& c : holder->components())
                    if (auto items = getFieldObjects(*c, s.listField); items && !items->empty()) {
                        out.push_back({holder, s.pointField, items->size(), who + " (one place for each of " + s.listField + ")"});
                        break;
                    }
            }
        }
}

StepTable FieldCodec<StepTable>::load(const json& j, FieldContext& ctx) {
    if (!j.is_array()) throw FieldError("expected a list of rows, found " + std::string(j.type_name()));
    StepTable table;
    // May be null when the context has no owner; the readers then skip the checks that look at the
    // owner's fields.
    Object* self = ctx.owner;
    for (std::size_t i = 0; i < j.size(); ++i) table.rows.push_back(readRow(ctx, j[i], i, self));
    // A row sent to a place waits until a `rest` step has noted it: one no row ever notes
    // would hold the row for good.
    std::set<std::string> noted;
    // Names are gathered from all rows before any is checked, so a place may be noted by another
    // row, even one further down the table.
    for (const StepRow& row : table.rows)
        for (const Step& s : row.steps)
            if (s.verb == Verb::Rest) noted.insert(s.placeName);
    for (const StepRow& row : table.rows)
        for (const Step& s : row.steps)
            if (s.verb != Verb::Rest && !s.placeName.empty() && !noted.contains(s.placeName))
                throw FieldError(row.label() + ": " + s.label + ": no rest step notes the place \"" + s.placeName + "\"");
    return table;
}

StepTable FieldCodec<StepTable>::clone(const StepTable& v, const CloneMap& map) {
    // The plain copy still holds the references of the table it came from. Passing them through
    // the map lets a copied owner's steps act on the copied objects. Any further object reference
    // added to Step has to be remapped here too.
    StepTable copy = v;
    auto remap = [&map](Ref<Object>& r) { r = FieldCodec<Ref<Object>>::clone(r, map); };
    for (StepRow& row : copy.rows)
        for (Step& s : row.steps) {
            remap(s.target.object);
            remap(s.other);
        }
    return copy;
}

}  // namespace khana
