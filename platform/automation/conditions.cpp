/*
 * Judges one script condition against the running world and words what was found. evaluate hands
 * the condition to read, which answers from the world, the recorder or the hint and focus readers,
 * or else resolves one active object and inspects its components. Numeric kinds go through compare
 * or compareAngle, so they share one tolerance. Negation is applied in evaluate, after the
 * reading, which is why read reports separately whether there was a value to judge. hintDrawnAway
 * is a further check on where the hint hand's finger points, measured against the boxes where a
 * press reaches the object.
 */
#include "platform/automation/conditions.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "platform/audio/audio_source.hpp"
#include "platform/automation/game_state.hpp"
#include "platform/automation/hint_state.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/store/preferences.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"

namespace khana::automation {

Object* resolve(const World& world, const ObjectRef& ref) {
    // A name and a component class are looked up differently, but both searches give active
    // objects only; callers handle nullptr.
    return ref.kind == ObjectRef::Kind::Name ? world.find(ref.text) : world.findWithComponent(ref.text);
}

// The tolerance widens Eq, Le and Ge and narrows Ne, Lt and Gt, so values that count as equal are
// never also less or greater. With b = 1, a = 0.9995 is Eq and Le but not Lt, since 0.9995 is not
// below 0.999.
bool compare(double a, CompareOp op, double b) {
    switch (op) {
        case CompareOp::Eq: return std::abs(a - b) <= kTolerance;
        case CompareOp::Ne: return std::abs(a - b) > kTolerance;
        case CompareOp::Lt: return a < b - kTolerance;
        case CompareOp::Le: return a <= b + kTolerance;
        case CompareOp::Gt: return a > b + kTolerance;
        case CompareOp::Ge: return a >= b - kTolerance;
    }
    return false;
}

// Shifts by whole turns into -180 up to but not including 180. For 270, floor(450 / 360) is 1,
// giving -90; 180 itself becomes -180.
double normalizeAngle(double d) { return d - 360.0 * std::floor((d + 180.0) / 360.0); }

bool compareAngle(double a, CompareOp op, double b) {
    // Equality looks at the normalized difference, so 359.9995 equals 0: the difference comes out
    // as -0.0005, within tolerance. The ordered operators normalize only a and take b as given, so
    // b should lie in -180..180 to be meaningful.
    if (op == CompareOp::Eq || op == CompareOp::Ne) return compare(normalizeAngle(a - b), op, 0);
    return compare(normalizeAngle(a), op, b);
}

namespace {

using K = Condition::Kind;

std::string number(double v) {
    std::ostringstream s;
    s.precision(6);
    // Values this close to zero print as plain 0, which avoids "-0" and exponents such as 1e-07 in
    // the messages. Others keep six significant digits: 0.123456789 prints as 0.123457.
    s << (std::abs(v) < 5e-7 ? 0.0 : v);
    return s.str();
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// An outcome before negation: what holds, and what was found. A value that cannot be read
// (a missing object or component) fails the condition, negated or not.
struct Reading {
    bool holds;
    std::string found;
    bool readable = true;
};

std::string missing(const World& world, const ObjectRef& ref) {
    // resolve passes over inactive objects, so a name that findAny still knows means the object is
    // there but switched off. A reference by component gets only the general message.
    if (ref.kind == ObjectRef::Kind::Name && world.findAny(ref.text)) return ref.display() + " inactive";
    return "no active object " + ref.display();
}

// Every enabled component on the object whose class is (or derives from) one of the names.
bool hasEnabled(const Object& o, std::initializer_list<const char*> classes) {
    for (auto& c : o.components()) {
        if (c->destroyed() || !c->enabled() || !c->classInfo()) continue;
        for (const char* name : classes)
            if (c->classInfo()->isA(name)) return true;
    }
    return false;
}

// Disabled components count here, unlike in hasEnabled. read asks this first, so that it can tell
// "none on the object" from "there but disabled".
bool hasAny(const Object& o, std::initializer_list<const char*> classes) {
    for (auto& c : o.components()) {
        if (c->destroyed() || !c->classInfo()) continue;
        for (const char* name : classes)
            if (c->classInfo()->isA(name)) return true;
    }
    return false;
}

// On nullopt, `why` names the component that is lacking; a kind not listed here leaves it
// untouched.
std::optional<double> numberOf(K kind, const Object& o, std::string& why) {
    switch (kind) {
        case K::X: return o.position().x;
        case K::Y: return o.position().y;
        case K::LocalY: return o.localPosition.y;
        // Only the x axis is read, so an object stretched in y alone shows no change.
        case K::Scale: return o.localScale.x;
        case K::Rotation: return normalizeAngle(o.rotation());
        case K::Alpha:
            // The sprite renderer wins when an object has a UI image as well.
            if (auto* s = o.getComponent<SpriteRenderer>()) return s->alpha();
            if (auto* i = o.getComponent<UIImage>()) return i->color.a;
            why = "no sprite renderer on \"" + o.name + "\"";
            return std::nullopt;
        case K::Fill:
            if (auto* i = o.getComponent<UIImage>()) return i->fillAmount;
            why = "no UI image on \"" + o.name + "\"";
            return std::nullopt;
        case K::Volume:
            // How loud its clip is heard: its own volume times the grown-ups' level for the clip.
            if (auto* a = o.getComponent<AudioSource>()) {
                // A made-up voice with the default scale of 1 lets effectiveVolume answer even
                // when nothing is playing. For an effect, a volume of 0.5 at a channel level of
                // 0.4 reads as 0.2.
                AudioVoice v;
                v.clip = a->clip.name;
                return a->effectiveVolume(v);
            }
            why = "no audio source on \"" + o.name + "\"";
            return std::nullopt;
        default: return std::nullopt;
    }
}

// The first switch returns for kinds that need no active object; those it leaves to its default go
// on to resolve and the second switch. A new kind that belongs to neither ends in numberOf, which
// gives no value, and so fails.
Reading read(const Condition& c, World& world, const Recorder& recorder) {
    switch (c.kind) {
        case K::Scene: {
            std::string found = "scene " + std::to_string(world.sceneIndex());
            if (!world.sceneName().empty()) found += " (" + inQuotes(world.sceneName()) + ")";
            return {world.sceneIndex() == static_cast<int>(c.value), found};
        }
        case K::SceneName: return {world.sceneName() == c.text, "scene-name " + inQuotes(world.sceneName())};
        case K::Exists: {
            // findAny makes an inactive object count as existing, while Active below needs an
            // active one.
            bool there = world.findAny(c.text) != nullptr;
            return {there, there ? inQuotes(c.text) + " exists" : "no object " + inQuotes(c.text)};
        }
        case K::TimeScale: return {compare(world.timeScale(), c.op, c.value), number(world.timeScale())};
        case K::Pref: {
            auto* prefs = world.system<Preferences>();
            // A missing preference reads as 0, and so does a world without the Preferences system,
            // so `== 0` holds for a key that was never stored.
            double v = prefs ? prefs->number(c.text).value_or(0) : 0;
            return {compare(v, c.op, c.value), number(v)};
        }
        case K::Gm: {
            const auto* reader = gameState(world).find(c.text);
            // Marked unreadable, so a misspelt field name fails the negated condition too instead
            // of passing by accident.
            if (!reader) return {false, "no GameManager field " + c.text, false};
            double v = (*reader)();
            return {compare(v, c.op, c.value), number(v)};
        }
        case K::Played: {
            bool p = recorder.played(c.text);
            return {p, p ? inQuotes(c.text) + " played" : inQuotes(c.text) + " never played"};
        }
        case K::Log: {
            bool l = recorder.logged(c.text);
            return {l, l ? "such a log line" : "no such log line"};
        }
        case K::Url: {
            bool u = recorder.urlOpened(c.text);
            std::string found = u ? "such a URL" : recorder.urls().empty() ? "no URL opened" : "last URL " + inQuotes(recorder.urls().back());
            return {u, found};
        }
        case K::Gate: {
            // The last event of the grown-ups' gate starts with the text ("refused", "passed link").
            const std::string& last = recorder.lastGateEvent();
            return {last.starts_with(c.text), last.empty() ? "no grown-ups' question asked" : "last gate event " + inQuotes(last)};
        }
        case K::Shared: {
            const Recorder::Share* last = recorder.lastShare();
            if (!last) return {false, "nothing shared"};
            // Only the latest share is judged. Its kind must match exactly, while the text may
            // occur anywhere in the value.
            bool holds = last->kind == c.shareKind && last->value.find(c.text) != std::string::npos;
            return {holds, "last share " + last->kind + " " + inQuotes(last->value)};
        }
        case K::Hint: {
            std::vector<std::string> on = hintReader()(world);
            std::string found = "no hint";
            if (!on.empty()) {
                found = "a hint on";
                for (std::size_t i = 0; i < on.size(); ++i) found += (i ? ", " : " ") + inQuotes(on[i]);
            }
            // Without a name, any hint will do; with one, it must equal an entry of the list in
            // full.
            bool holds = c.text.empty() ? !on.empty() : std::find(on.begin(), on.end(), c.text) != on.end();
            return {holds, found};
        }
        case K::Focus: {
            std::string on = focusReader()(world);
            bool holds = c.text.empty() ? !on.empty() : on == c.text;
            return {holds, on.empty() ? "no focus" : "the focus on " + inQuotes(on)};
        }
        case K::Playing: {
            Object* o = world.find(c.text);
            // The active object is preferred; an inactive one of that name is taken only when
            // there is no active one.
            if (!o) o = world.findAny(c.text);
            if (!o) return {false, "no object " + inQuotes(c.text)};
            auto* source = o->getComponent<AudioSource>();
            if (!source) return {false, "no audio source on " + inQuotes(c.text)};
            bool p = source->isPlaying();
            return {p, p ? "playing" : "not playing"};
        }
        default: break;
    }

    // The rest are about one active object.
    Object* o = resolve(world, c.object);
    // These four ask a yes-or-no question, so a missing object is itself an answer: the reading
    // stays readable and "not visible" holds. The other kinds need a value from the object, so
    // without it they fail even when negated.
    bool aFlag = c.kind == K::Active || c.kind == K::Visible || c.kind == K::Collider || c.kind == K::Button;
    if (!o) return {false, missing(world, c.object), aFlag};
    switch (c.kind) {
        case K::Active: return {true, c.object.display() + " active"};
        case K::Visible: {
            if (!hasAny(*o, {"SpriteRenderer", "UIImage"})) return {false, "no sprite renderer or UI image on " + c.object.display()};
            bool v = hasEnabled(*o, {"SpriteRenderer", "UIImage"});
            return {v, v ? "visible" : "hidden"};
        }
        case K::Collider: {
            if (!hasAny(*o, {"Collider", "BoxCollider"})) return {false, "no collider on " + c.object.display()};
            bool e = hasEnabled(*o, {"Collider", "BoxCollider"});
            return {e, e ? "an enabled collider" : "a disabled collider"};
        }
        case K::Button: {
            if (!hasAny(*o, {"ActionButton"})) return {false, "no button on " + c.object.display()};
            bool e = hasEnabled(*o, {"ActionButton"});
            return {e, e ? "an enabled button" : "a disabled button"};
        }
        case K::Sprite: {
            std::string name;
            if (auto* s = o->getComponent<SpriteRenderer>())
                name = s->sprite.name;
            else if (auto* i = o->getComponent<UIImage>())
                name = i->sprite.name;
            else
                return {false, "no sprite renderer on " + c.object.display(), false};
            // Comparing the two booleans turns the answer round for an operator other than Eq.
            // Found "a" against "b" with Ne gives false == false, which holds.
            return {(name == c.text) == (c.op == CompareOp::Eq), inQuotes(name)};
        }
        case K::Text: {
            auto* t = o->getComponent<UIText>();
            if (!t) return {false, "no UI text on " + c.object.display(), false};
            std::string shown = t->shown();
            return {(shown == c.text) == (c.op == CompareOp::Eq), inQuotes(shown)};
        }
        default: {
            std::string why;
            auto v = numberOf(c.kind, *o, why);
            if (!v) return {false, why, false};
            // Rotation needs its own comparison because angles wrap; 180 and -180 must count as
            // equal.
            bool ok = c.kind == K::Rotation ? compareAngle(*v, c.op, c.value) : compare(*v, c.op, c.value);
            return {ok, number(*v)};
        }
    }
}

}  // namespace

Verdict evaluate(const Condition& c, World& world, const Recorder& recorder) {
    Reading r = read(c, world, recorder);
    // An unreadable value gives false whatever `negated` says. A readable one is flipped by it:
    // holds false with negated true gives true.
    return {r.readable && r.holds != c.negated, r.found};
}

namespace {

// The boxes on screen (game-view pixels, y down) where a press reaches the object: its
// rectangle when it is a UI element, and each collider seen through the main camera.
std::vector<UiRect> pressBoxes(const World& world, const Object& o) {
    std::vector<UiRect> out;
    // A UI element is pressed through its screen rectangle; an object with neither UI box nor
    // collider ends with an empty list.
    if (canvasOf(o) && (o.getComponent<RectTransform>() || o.getComponent<UIButton>())) out.push_back(screenRect(o));
    const Camera* cam = Camera::main(world);
    for (const Collider* c : o.getComponents<Collider>()) {
        if (c->destroyed()) continue;
        auto corners = c->worldCorners();
        // The bounds start inside out, so the first corner replaces both of them.
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (Vec2 q : corners) {
            // Corners are projected one by one and the extremes kept, since a turned collider or
            // the flipped y axis changes which corner is lowest. The box encloses a turned
            // collider and so is larger than it. Without a main camera the world coordinates are
            // used unchanged.
            Vec2 p = cam ? cam->worldToScreen(q) : q;
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        out.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
    return out;
}

std::string point(Vec2 p) { return "(" + number(std::round(p.x)) + ", " + number(std::round(p.y)) + ")"; }

}  // namespace

// An empty result means either that the finger is in place or that there is nothing to compare,
// such as a negated or nameless condition.
std::optional<std::string> hintDrawnAway(const Condition& c, const World& world) {
    if (c.kind != K::Hint || c.negated || c.text.empty()) return std::nullopt;
    auto drawn = hintReader().drawn(world);
    if (!drawn || !drawn->thing || drawn->thing->name != c.text) return std::nullopt;  // a scene's own hand
    constexpr float kSlack = 2;  // pixels
    std::vector<UiRect> boxes = pressBoxes(world, *drawn->thing);
    // One box around the fingertip is enough. The slack widens each side: x = 100 with w = 50
    // accepts from 98 to 152.
    for (const UiRect& b : boxes)
        if (UiRect{b.x - kSlack, b.y - kSlack, b.w + 2 * kSlack, b.h + 2 * kSlack}.contains(drawn->fingertip)) return std::nullopt;
    // The message quotes the first box only, though all of them were tried.
    std::string where = boxes.empty() ? "it has no place a press reaches"
                                      : "it is pressed in " + point({boxes[0].x, boxes[0].y}) + " to " +
                                            point({boxes[0].x + boxes[0].w, boxes[0].y + boxes[0].h});
    return "the hint hand shows " + inQuotes(c.text) + " with its finger at " + point(drawn->fingertip) + " on screen, away from it (" +
           where + ")";
}

}  // namespace khana::automation
