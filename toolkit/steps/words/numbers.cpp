/*
 * Counts passes, fills bars, and sets, adds to or tests numbers while a row runs. Count and Add
 * resolve a name the same way, first as a writable number field of the owner and otherwise as an
 * entry in `r.counters`, so they can share one count. Fill and SetNumber write fields of the
 * target object instead. Count and When steer the row through the Flow they return, while Fill is
 * a coroutine that waits between its additions.
 */
#include "toolkit/steps/words/numbers.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/saturating_cast.hpp"
#include "platform/ui/ui_image.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana {

namespace {

using json = nlohmann::json;
using Acts = WordInfo::Acts;

// The owner's number field of that name that steps may write, or nullptr.
const FieldInfo* writableNumber(const Component& owner, const std::string& name) {
    // A missing class info, an unknown name, a read-only field and a field that is no number all
    // give nullptr, which sends the caller to the counters. The last test is for the presence of a
    // number, so a field holding 0 still qualifies.
    const FieldInfo* f = owner.classInfo() ? owner.classInfo()->field(name) : nullptr;
    return f && !f->readOnly && f->getNumber(owner) ? f : nullptr;
}

}  // namespace

const WordInfo Count::info{.key = "count", .acts = Acts::None, .keys = {"of", "reset", "logAs", "before"}};
Count Count::read(StepReading& r) {
    Count c;
    c.name = readText(r.value, info.key);
    const json* of = r.find("of");
    if (!of) throw FieldError("needs \"of\" (how many times before the row goes on)");
    c.of = readInt(*of, "of");
    if (c.of < 1) throw FieldError("of: expected 1 or more");
    if (const json* j = r.find("reset")) c.reset = readFlag(*j, "reset");
    if (const json* j = r.find("logAs")) c.logAs = readText(*j, "logAs");
    if (const json* j = r.find("before")) {
        int before = readInt(*j, "before");
        // A given `before` must be at least 1, because 0 is what `run` takes to mean that the key
        // was left out.
        if (before < 1) throw FieldError("before: expected 1 or more (the steps that run on the passes before)");
        c.before = static_cast<std::size_t>(before);
    }
    return c;
}
Flow Count::run(StepRun& r) const {
    const FieldInfo* f = writableNumber(r.owner, name);
    // The sum is made in double and then clamped, so a counter at 2147483647 stays there instead
    // of overflowing.
    int n = saturatingCast<int>((f ? *f->getNumber(r.owner) : r.counters[name]) + 1.0);
    auto store = [&](int v) {
        if (f)
            f->setNumber(r.owner, v);
        else
            r.counters[name] = v;
    };
    // Stored ahead of the log and the reset, so with `reset` the log still shows the full count
    // before it drops to 0.
    store(n);
    if (!logAs.empty()) Log::info(logAs + " " + std::to_string(n));
    // With of 3 and before 2, passes 1 and 2 return EndAfter 2 and pass 3 returns Skip 2. Pass 4
    // skips again, or counts as pass 1 when `reset` is set. Without `before`, Skip 0 passes over
    // nothing.
    if (n >= of) {
        if (reset) store(0);
        return {Flow::Then::Skip, before};  // from the Nth pass on, the steps for the passes before are skipped
    }
    return before > 0 ? Flow{Flow::Then::EndAfter, before} : Flow{Flow::Then::EndRow};
}

const WordInfo Fill::info{.key = "fill", .acts = Acts::Named, .valueIsTarget = true, .keys = {"field", "step", "steps", "every", "bar"}};
Fill Fill::read(StepReading& r) {
    Fill f;
    if (const json* j = r.find("field")) f.field = readText(*j, "field");
    f.step = r.needNumber("step", "added each time");
    const json* steps = r.find("steps");
    if (!steps) throw FieldError("needs \"steps\" (how many times)");
    f.steps = readInt(*steps, "steps");
    if (f.steps < 1 || f.steps > 100000) throw FieldError("steps: expected 1 to 100000");
    f.every = r.number("every", 0);
    if (f.every < 0) throw FieldError("every: expected seconds of 0 or more");
    // The image is resolved once at load and kept as a Ref, which `run` tests again on each round.
    if (const json* j = r.find("bar")) f.bar = r.object(readText(*j, "bar")).ref();
    return f;
}
void Fill::check(Object& o, const StepReading&) const {
    if (!hasNumberField(o, field)) throw FieldError("\"" + o.path() + "\" has no number field " + field);
    // The bar is optional, so its component is tested only when one was named.
    if (bar && !bar.get()->getComponent<UIImage>()) throw FieldError("\"" + bar.get()->path() + "\" has no UIImage");
}
// `r` and this word are used again after each wait, so both must outlive the routine.
Routine Fill::run(StepRun& r) const {
    // A Ref and not a pointer, since the object may be destroyed during a wait.
    Ref<Object> holderRef = r.on->ref();
    for (int i = 0; i < steps; ++i) {
        Object* holder = holderRef.get();
        if (!holder) break;  // the holder went while the row waited
        Component& c = numberHolder(*holder, field, r.who);
        // The field is read afresh each round, so changes made by others during the wait are kept.
        // From 0 with step 0.25 and 4 steps it goes 0.25, 0.5, 0.75, 1.
        float value = static_cast<float>(*getFieldNumber(c, field)) + step;
        setFieldNumber(c, field, value);
        if (Object* image = bar.get()) partOf<UIImage>(*image, r.who).setFill(value);
        // The wait also follows the last addition: 4 steps with every 0.5 take about 2 seconds,
        // not 1.5.
        co_await wait(every);
    }
}
// Passes the reference through the clone map, so a cloned row can refer to the cloned image.
void Fill::remap(const CloneMap& map) { bar = FieldCodec<Ref<Object>>::clone(bar, map); }

const WordInfo SetNumber::info{.key = "set", .acts = Acts::Named, .keys = {"to"}};
SetNumber SetNumber::read(StepReading& r) { return {readText(r.value, info.key), r.needNumber("to", "the new value")}; }
void SetNumber::check(Object& o, const StepReading&) const {
    if (!hasNumberField(o, field)) throw FieldError("\"" + o.path() + "\" has no number field " + field);
}
void SetNumber::run(StepRun& r) const { setFieldNumber(numberHolder(*r.on, field, r.who), field, to); }

const WordInfo Add::info{.key = "add", .acts = Acts::None, .keys = {"to"}};
Add Add::read(StepReading& r) { return {readNumber(r.value, info.key), r.needText("to", "the counter it adds to")}; }
void Add::run(StepRun& r) const {
    if (const FieldInfo* f = writableNumber(r.owner, to)) {
        // A field gets the whole amount, fraction included, while the counter path below cuts it
        // toward zero: 1.5 adds 1.5 to a field but 1 to a counter.
        f->setNumber(r.owner, *f->getNumber(r.owner) + amount);
        return;
    }
    // In doubles, so a counter stops at the end of int's range rather than overflowing.
    r.counters[to] = saturatingCast<int>(static_cast<double>(r.counters[to]) + std::trunc(static_cast<double>(amount)));
}

const WordInfo When::info{.key = "when", .acts = Acts::Self, .keys = {"is"}};
When When::read(StepReading& r) {
    When w;
    if (r.value.is_array()) {
        for (const json& n : r.value) w.names.push_back(readText(n, "when"));
        // An empty list would hold on every pass, as `run` would find nothing to test.
        if (w.names.empty()) throw FieldError("when: expected a name or a list of names, found []");
    } else {
        w.names.push_back(readText(r.value, "when"));
    }
    if (const json* j = r.find("is")) {
        w.is = readNumber(*j, "is");
        // Kept apart from `is`, whose initial value is 0: "is": 0 asks for zero, while leaving it
        // out asks for anything but zero.
        w.anyValue = false;
    }
    // Remembered because `run` gets no StepReading to ask whether the target is the owner.
    w.ownCounters = r.target.kind == StepTarget::Kind::Self;
    return w;
}
void When::check(Object& o, const StepReading&) const {
    if (ownCounters) return;  // counters need not be fields
    for (const std::string& n : names)
        if (!hasNumberField(o, n)) throw FieldError("\"" + o.path() + "\" has no number field " + n);
}
Flow When::run(StepRun& r) const {
    for (const std::string& name : names) {
        double v = ownCounters ? r.counter(name) : *getFieldNumber(numberHolder(*r.on, name, "when"), name);
        // The first name that fails ends the row, and the comparison is exact. With names A and B
        // and is 2, values 2 and 1 end it at B.
        if (anyValue ? v == 0 : v != is) return {Flow::Then::EndRow};
    }
    return {};
}

}  // namespace khana
