/*
 * Reads tween steps from JSON and starts the matching tween on a target object. A `read` takes the
 * timing from `r.tween`, using the defaults in the word's `info`, and then the end value; the
 * matching `start` hands end, duration and extras to a `tween::` function and returns the Tween.
 * Of the shape, `start` uses the time alone, so its other settings are not applied here. Hop and
 * Move keep a PointSource and resolve it only in `start`, so a counter or noted place is read as
 * it stands at that moment, not at load.
 */
#include "toolkit/steps/words/motion.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/registry.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/ui_image.hpp"
#include "toolkit/NextArrow.hpp"

namespace khana {

namespace {

using json = nlohmann::json;
using Acts = WordInfo::Acts;

// kTimed has no duration to fall back on and marks the time as required, while the other two let a
// step leave its time out.
constexpr TweenDefaults kTimed{.timeRequired = true};
constexpr TweenDefaults kPouring{.time = 3, .ease = Ease::Linear, .delay = 0.5f};
constexpr TweenDefaults kStage{.time = 1, .ease = Ease::InOutBack};

// W needs a `shape`, a float `to` and an `info` that sets `tween`, because the defaults are
// dereferenced without a test. The word's own value is the end, as in {"moveX": 3, "time": 1}.
template <class W>
W toNumber(StepReading& r) {
    W w;
    w.shape = r.tween(*W::info.tween);
    w.to = readNumber(r.value, W::info.key);
    return w;
}

// {"lower": T, "to": y}: the word's value names the target; `to` is the end.
template <class W>
W toNumberAt(StepReading& r) {
    W w;
    w.shape = r.tween(*W::info.tween);
    w.to = r.needNumber("to", "the local end");
    return w;
}

}  // namespace

// Accepts a bare point, {"place": NAME} or {"field": NAME, "index": N}. Which members get filled
// tells `at` the form later: a place leaves `field` empty, and a bare point leaves both empty.
PointSource PointSource::read(StepReading& r, const char* key) {
    const json& j = r.value;
    PointSource p;
    if (!j.is_object()) {
        p.point = readPoint(j, key);
        return p;
    }
    const std::string v = key;
    if (j.contains("place")) {
        // A second key beside the place is an error, so {"place": "A", "index": 2} is refused
        // instead of losing its index unnoticed.
        for (auto& [k, value] : j.items())
            if (k != "place") throw FieldError(v + ": unknown key \"" + k + "\" (a place stands alone)");
        p.place = readText(j.at("place"), "place");
        return p;
    }
    // Unknown keys are looked for before missing ones, so a misspelt "indx" is reported by its
    // name and not as an absent index.
    for (auto& [k, value] : j.items())
        if (k != "field" && k != "index") throw FieldError(v + ": unknown key \"" + k + "\" (expected field and index)");
    if (!j.contains("field") || !j.contains("index"))
        throw FieldError(v + ": expected {\"field\": NAME, \"index\": N} or {\"place\": NAME}");
    p.field = readText(j.at("field"), "field");
    // A text index names a counter whose value is looked up at each start; a number is fixed at
    // load.
    if (j.at("index").is_string())
        p.counter = readText(j.at("index"), "index");
    else
        p.index = readIndex(j.at("index"), "index");
    // Without an owner at hand this test is skipped. It covers only that the list exists; the
    // length a fixed index calls for is reported by `needs`.
    if (r.self && !hasListOfPoints(*r.self, p.field))
        throw FieldError(v + ": \"" + r.self->path() + "\" has no list of places " + p.field);
    return p;
}

// Tests the forms in the order `read` tells them apart. A noted place is looked up at this point,
// so the step that notes it has to come earlier.
Vec3 PointSource::at(const StepRun& r) const {
    if (!place.empty()) return r.counters.places.at(place);
    if (field.empty()) return point;
    std::size_t i = counter.empty() ? index : r.index(counter, field);
    Vec2 p = element(pointsOf(r.owner.object(), field, r.who), i, field, r.who);
    // The list holds 2D points, so z becomes 0, whereas a bare point keeps the z it was read with.
    return {p.x, p.y, 0};
}

// Reports the least length the list must have: index 2 asks for 3 elements. An index taken from a
// counter is not known ahead of the run, so nothing is reported for it.
void PointSource::needs(const Object* self, const std::string& who, std::vector<ListNeed>& out) const {
    if (!field.empty() && counter.empty()) out.push_back({self, field, index + 1, who});
}

const WordInfo Hop::info{.key = "hop", .keys = {"power", "jumps", "local"}, .tween = TweenDefaults{.time = 0.5f, .ease = Ease::Linear}};
Hop Hop::read(StepReading& r) {
    Hop h;
    h.shape = r.tween(*info.tween);
    h.to = PointSource::read(r, info.key);
    h.power = r.number("power", 1);
    // Left out, the member's initial value stands: one jump, and below, the world frame.
    if (const json* j = r.find("jumps")) h.jumps = readInt(*j, "jumps");
    if (const json* j = r.find("local")) h.local = readFlag(*j, "local");
    return h;
}
Tween Hop::start(Object& o, const StepRun& r) const {
    Vec3 end = to.at(r);
    // The end is not converted between frames. The same numbers mean a world position or one in
    // the parent's frame, depending on `local`.
    return local ? tween::localJump(o, end, power, jumps, shape.time) : tween::jump(o, end, power, jumps, shape.time);
}

const WordInfo Move::info{.key = "move", .tween = kTimed};
Move Move::read(StepReading& r) {
    Move m;
    m.shape = r.tween(*info.tween);
    m.to = PointSource::read(r, info.key);
    return m;
}
// The end is resolved once per start, so a counter that changes while the tween runs does not
// redirect it.
Tween Move::start(Object& o, const StepRun& r) const { return tween::move(o, to.at(r), shape.time); }

const WordInfo MoveX::info{.key = "moveX", .tween = kTimed};
MoveX MoveX::read(StepReading& r) { return toNumber<MoveX>(r); }
Tween MoveX::start(Object& o, const StepRun&) const { return tween::moveX(o, to, shape.time); }

const WordInfo MoveY::info{.key = "moveY", .tween = kTimed};
MoveY MoveY::read(StepReading& r) { return toNumber<MoveY>(r); }
Tween MoveY::start(Object& o, const StepRun&) const { return tween::moveY(o, to, shape.time); }

const WordInfo LocalMove::info{.key = "localMove", .tween = kTimed};
LocalMove LocalMove::read(StepReading& r) {
    LocalMove m;
    m.shape = r.tween(*info.tween);
    // The end is read as a plain point, without the list and place forms that Move takes through
    // PointSource.
    m.to = readPoint(r.value, info.key);
    return m;
}
Tween LocalMove::start(Object& o, const StepRun&) const { return tween::localMove(o, to, shape.time); }

const WordInfo LocalMoveX::info{.key = "localMoveX", .tween = kTimed};
LocalMoveX LocalMoveX::read(StepReading& r) { return toNumber<LocalMoveX>(r); }
Tween LocalMoveX::start(Object& o, const StepRun&) const { return tween::localMoveX(o, to, shape.time); }

const WordInfo LocalMoveY::info{.key = "localMoveY", .tween = kTimed};
LocalMoveY LocalMoveY::read(StepReading& r) { return toNumber<LocalMoveY>(r); }
Tween LocalMoveY::start(Object& o, const StepRun&) const { return tween::localMoveY(o, to, shape.time); }

const WordInfo Rotate::info{.key = "rotate", .keys = {"y"}, .tween = kTimed};
Rotate Rotate::read(StepReading& r) {
    // The word's value is the angle about z; `y` is an optional extra turn.
    Rotate w = toNumber<Rotate>(r);
    if (const json* j = r.find("y")) w.turnY = readNumber(*j, "y");
    return w;
}
Tween Rotate::start(Object& o, const StepRun&) const {
    // The test is whether `y` was given, not whether it is nonzero, so "y": 0 also picks the
    // vector form. With rotate 90 and y 180 the end is {0, 180, 90}.
    return turnY ? tween::rotate(o, Vec3{0, *turnY, to}, shape.time) : tween::rotate(o, to, shape.time);
}

// Makes the same tween call as Rotate without `y`, but has a default time of 0.5 and its own ease,
// so {"tilt": 30} is complete. These defaults are separate from kPouring.
const WordInfo Tilt::info{.key = "tilt", .tween = TweenDefaults{.time = 0.5f, .ease = Ease::InOutBack}};
Tilt Tilt::read(StepReading& r) { return toNumber<Tilt>(r); }
Tween Tilt::start(Object& o, const StepRun&) const { return tween::rotate(o, to, shape.time); }

const WordInfo Scale::info{.key = "scale", .tween = kTimed};
Scale Scale::read(StepReading& r) {
    Scale w;
    w.shape = r.tween(*info.tween);
    if (r.value.is_number()) {
        float n = readNumber(r.value, info.key);
        // One number scales the axes alike: 2 becomes {2, 2, 2}.
        w.to = {n, n, n};
    } else {
        w.to = readPoint(r.value, info.key, 1);
    }
    return w;
}
Tween Scale::start(Object& o, const StepRun&) const { return tween::scale(o, to, shape.time); }

// The word's value names the target, so the end has to come from `to`.
const WordInfo Grow::info{.key = "grow", .acts = Acts::Named, .valueIsTarget = true, .keys = {"to"}, .tween = kPouring};
Grow Grow::read(StepReading& r) {
    Grow w;
    w.shape = r.tween(*info.tween);
    // Full size is the end when `to` is left out.
    w.to = {1, 1, 1};
    if (const json* j = r.find("to")) w.to = readPoint(*j, "to", 1);
    return w;
}
Tween Grow::start(Object& o, const StepRun&) const { return tween::scale(o, to, shape.time); }

// Unlike Grow, this word and Slide have no default end, so `to` must be given. The two differ only
// in the local axis they move along.
const WordInfo Lower::info{.key = "lower", .acts = Acts::Named, .valueIsTarget = true, .keys = {"to"}, .tween = kPouring};
Lower Lower::read(StepReading& r) { return toNumberAt<Lower>(r); }
Tween Lower::start(Object& o, const StepRun&) const { return tween::localMoveY(o, to, shape.time); }

const WordInfo Slide::info{.key = "slide", .acts = Acts::Named, .valueIsTarget = true, .keys = {"to"}, .tween = kPouring};
Slide Slide::read(StepReading& r) { return toNumberAt<Slide>(r); }
Tween Slide::start(Object& o, const StepRun&) const { return tween::localMoveX(o, to, shape.time); }

namespace {
// Shared reader for the punch words. It needs `vibrato` and `elasticity` in W besides the shape
// and end, and both keys must be listed in the word's `info.keys`.
template <class W>
W punch(StepReading& r) {
    W w;
    w.shape = r.tween(*W::info.tween);
    // A bare number goes to z: punchRotation 15 becomes {0, 0, 15}, a turn in the picture plane.
    w.to = r.value.is_number() ? Vec3{0, 0, readNumber(r.value, W::info.key)} : readPoint(r.value, W::info.key);
    if (const json* j = r.find("vibrato")) w.vibrato = readInt(*j, "vibrato");
    w.elasticity = r.number("elasticity", 1);
    // Both ends of the range are allowed. The value is tested while reading because `start` passes
    // it on as it is.
    if (w.elasticity < 0 || w.elasticity > 1) throw FieldError("elasticity: expected 0 to 1");
    return w;
}
}  // namespace

const WordInfo PunchScale::info{.key = "punchScale", .keys = {"vibrato", "elasticity"}, .tween = kTimed};
PunchScale PunchScale::read(StepReading& r) { return punch<PunchScale>(r); }
Tween PunchScale::start(Object& o, const StepRun&) const { return tween::punchScale(o, to, shape.time, vibrato, elasticity); }

const WordInfo PunchRotation::info{.key = "punchRotation", .keys = {"vibrato", "elasticity"}, .tween = kTimed};
PunchRotation PunchRotation::read(StepReading& r) { return punch<PunchRotation>(r); }
Tween PunchRotation::start(Object& o, const StepRun&) const {
    return tween::punchRotation(o, to, shape.time, vibrato, elasticity);
}

const WordInfo Fade::info{.key = "fade", .tween = kTimed};
Fade Fade::read(StepReading& r) { return toNumber<Fade>(r); }
void Fade::check(Object& o, const StepReading&) const {
    // Requires a SpriteRenderer in particular; an object that has only a UIImage is refused.
    // `start` makes no such test itself.
    if (!o.getComponent<SpriteRenderer>()) throw FieldError("\"" + o.path() + "\" has no SpriteRenderer");
}
Tween Fade::start(Object& o, const StepRun&) const { return tween::fade(o, to, shape.time); }

const WordInfo Leave::info{.key = "leave", .tween = kStage};
Leave Leave::read(StepReading& r) { return toNumber<Leave>(r); }
// Moves along world x, so the end does not depend on where the parent stands.
Tween Leave::start(Object& o, const StepRun&) const { return tween::moveX(o, to, shape.time); }

const WordInfo SlideIn::info{.key = "slideIn", .acts = Acts::Named, .valueIsTarget = true, .keys = {"to"}, .tween = kStage};
SlideIn SlideIn::read(StepReading& r) {
    SlideIn w;
    w.shape = r.tween(*info.tween);
    // `to` may be left out, and the arrow then ends at the shared kNextArrowX. Like Leave, and
    // unlike Slide, this is a world position.
    w.to = r.number("to", kNextArrowX);
    return w;
}
Tween SlideIn::start(Object& o, const StepRun&) const { return tween::moveX(o, to, shape.time); }

// Acts on a named object, but the word's value is the fill amount and not the name, unlike Grow or
// SlideIn.
const WordInfo FillImage::info{.key = "fillImage", .acts = Acts::Named, .tween = kTimed};
FillImage FillImage::read(StepReading& r) { return toNumber<FillImage>(r); }
void FillImage::check(Object& o, const StepReading&) const {
    if (!o.getComponent<UIImage>()) throw FieldError("\"" + o.path() + "\" has no UIImage");
}
Tween FillImage::start(Object& o, const StepRun&) const { return tween::fill(o, to, shape.time); }

}  // namespace khana
