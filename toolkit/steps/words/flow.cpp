/*
 * Turns JSON step values into small typed words that wait, call operations, arm buttons, leave the
 * scene or log. A word passes through the same stages: `info` declares its key, extra keys and
 * what it acts on, `read` builds the value or throws FieldError, `check`, where there is one,
 * tests the target object, and `run` acts using what was read. `run` is const and leaves the word
 * unchanged, so its effects land on scene objects, the StirringState or the log.
 */
#include "toolkit/steps/words/flow.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "toolkit/StirringState.hpp"
#include "toolkit/ActionButton.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana {

namespace {
using json = nlohmann::json;
using Acts = WordInfo::Acts;
}  // namespace

const WordInfo WaitStep::info{.key = "wait", .acts = Acts::None};
WaitStep WaitStep::read(StepReading& r) {
    WaitStep w{readNumber(r.value, info.key)};
    if (w.seconds < 0) throw FieldError("wait: expected seconds of 0 or more");
    return w;
}
WaitAwaiter WaitStep::run(StepRun&) const { return wait(seconds); }

const WordInfo Call::info{.key = "call", .acts = Acts::Self, .keys = {"arg"}};
Call Call::read(StepReading& r) {
    // The name is only stored here. `check` matches it to the target, and `run` looks it up by
    // name on each pass.
    Call c{readText(r.value, info.key), std::nullopt};
    if (const json* j = r.find("arg")) c.arg = readInt(*j, "arg");
    return c;
}
void Call::check(Object& o, const StepReading& r) const { r.needOperation(o, op); }
void Call::run(StepRun& r) const {
    CallResult result = callOperation(*r.on, op, arg);
    // callOperation reports trouble as text, and an empty text means success. The fault adds who
    // asked, so the row can be found.
    if (!result.problem.empty()) throw SceneFault(result.problem + " (asked by " + r.who + ")");
}

const WordInfo Arm::info{.key = "arm", .acts = Acts::Named, .valueIsTarget = true, .keys = {"with"}};
Arm Arm::read(StepReading& r) { return {r.needText("with", "the operation its next press calls")}; }
void Arm::check(Object& o, const StepReading& r) const {
    auto* button = o.getComponent<ActionButton>();
    if (!button) throw FieldError("\"" + o.path() + "\" has no ActionButton");
    // The press calls the button's target: the row's owner, which tools usually name, while
    // the button's own fields are not read yet.
    Object* target = r.target.kind == StepTarget::Kind::Object && button->targetObject ? button->targetObject.get() : r.self;
    // With neither a button target nor an owner, the name goes unchecked.
    if (target) r.needOperation(*target, with);
}
// Nothing is called yet. The name is overwritten, so a second arm before the press replaces the
// first.
void Arm::run(StepRun& r) const { partOf<ActionButton>(*r.on, r.who).ActionDown = with; }

const WordInfo NewStirring::info{.key = "newStirring", .acts = Acts::None};
NewStirring NewStirring::read(StepReading& r) {
    // The type is tested first because get<bool> throws the JSON library's own error on other
    // types. False is refused, as the word has no off state.
    if (!r.value.is_boolean() || !r.value.get<bool>()) throw FieldError("newStirring: expected true");
    return {};
}
void NewStirring::run(StepRun& r) const { StirringState::of(r.world).Anim = false; }

const WordInfo ThroughOverlay::info{.key = "throughOverlay", .acts = Acts::Named, .valueIsTarget = true, .keys = {"to"}};
ThroughOverlay ThroughOverlay::read(StepReading& r) { return {r.needNumber("to", "where the overlay sends the game")}; }
void ThroughOverlay::check(Object& o, const StepReading&) const {
    // An overlay is recognised by its number field, not by its type.
    if (!hasNumberField(o, "to")) throw FieldError("\"" + o.path() + "\" is no loading overlay (it has no number field to)");
}
void ThroughOverlay::run(StepRun& r) const {
    // The destination is set before the overlay is shown, so code that runs on activation already
    // sees it.
    setFieldNumber(numberHolder(*r.on, "to", r.who), "to", to);
    r.on->setActive(true);
}

const WordInfo LogStep::info{.key = "log", .acts = Acts::None, .keys = {"of"}};
LogStep LogStep::read(StepReading& r) {
    LogStep l;
    if (const json* j = r.find("of")) l.of = readText(*j, "of");
    // A count may be logged alone: {"log": "", "of": "A"}.
    if (l.of.empty() || r.value != "") l.text = readText(r.value, info.key);
    return l;
}
void LogStep::run(StepRun& r) const {
    if (of.empty()) return Log::info(text);
    // With text "Cuts" and a counter at 3 the line is "Cuts 3"; with empty text it is "3".
    std::string n = std::to_string(r.counter(of));
    Log::info(text.empty() ? n : text + " " + n);
}

}  // namespace khana
