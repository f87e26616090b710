// The loop of a row and its waits; what each step does is its word's (words/).
#include "toolkit/steps/run_steps.hpp"

#include <type_traits>

#include "platform/core/world.hpp"
#include "platform/tween/tween.hpp"

namespace khana {

namespace {

// What the loop does with a step once the step has begun.
struct Begun {
    bool skipped = false;                // its object has gone: the row goes on without it
    Flow flow{};
    std::optional<WaitAwaiter> waitFor{};  // the row waits for this
    Routine timed{};                       // or until this ends
};

template <class W>
concept TweenWord = requires(const W& w, Object& o, const StepRun& r) {
    { w.start(o, r) } -> std::same_as<Tween>;
    w.shape;
};

template <class W>
bool actsOnTarget(const W& w) {
    if constexpr (requires { w.actsOnTarget(); })
        return w.actsOnTarget();
    else
        return W::info.acts != WordInfo::Acts::None;
}

Tween shaped(Tween t, const TweenShape& s) {
    t.ease(s.ease).delay(s.delay);
    if (s.loops != 0) t.loops(s.loops, s.loopType);
    return t;
}

// Resumes once a `rest` step has noted the place of that name.
WaitAwaiter placeNoted(const StepCounters& counters, std::string name) {
    return waitUntil([&counters, name = std::move(name)] { return counters.places.contains(name); });
}

template <TweenWord W>
const std::string* placeAwaited(const W& w, const StepRun& r) {
    if constexpr (requires { w.to.place; })
        if (!w.to.place.empty() && !r.counters.places.contains(w.to.place)) return &w.to.place;
    return nullptr;
}

// A tween sent to a place its `rest` has not noted yet (pressed before the step that notes
// where the tool rests has run) waits for that place rather than going nowhere.
template <TweenWord W>
Routine tweenOnceNoted(const W& w, StepRun& r, std::string place) {
    co_await placeNoted(r.counters, std::move(place));
    Object* o = r.targetNow();
    if (!o) co_return;
    Tween t = shaped(w.start(*o, r), w.shape);
    if (w.shape.await) co_await t;
}

template <class W>
Begun beginStep(const W& w, StepRun& r) {
    if (actsOnTarget(w)) {
        r.on = r.targetNow();
        if (!r.on) return {.skipped = true};
    }
    if constexpr (TweenWord<W>) {
        if (const std::string* place = placeAwaited(w, r)) return {.timed = tweenOnceNoted(w, r, *place)};
        Tween t = shaped(w.start(*r.on, r), w.shape);
        if (w.shape.await) return {.waitFor = operator co_await(t)};
        return {};
    } else {
        using Result = decltype(w.run(r));
        if constexpr (std::is_same_v<Result, Flow>)
            return {.flow = w.run(r)};
        else if constexpr (std::is_same_v<Result, WaitAwaiter>)
            return {.waitFor = w.run(r)};
        else if constexpr (std::is_same_v<Result, Routine>)
            return {.timed = w.run(r)};
        else {
            static_assert(std::is_void_v<Result>, "a word runs at once, or returns a Flow, a WaitAwaiter or a Routine");
            w.run(r);
            return {};
        }
    }
}

}  // namespace

Routine runSteps(Component& owner, StepRow row, Ref<Object> item, StepCounters& counters) {
    World& w = owner.world();
    std::size_t end = row.steps.size();  // a count before its Nth pass ends the row early
    for (std::size_t n = 0; n < end; ++n) {
        const Step& s = row.steps[n];
        StepRun run{owner, w, item, counters, s.target, owner.className() + " " + row.label() + " " + s.label};
        Begun begun = std::visit([&run](const auto& word) { return beginStep(word, run); }, s.args);
        if (begun.skipped) continue;
        if (begun.waitFor)
            co_await std::move(*begun.waitFor);
        else if (!begun.timed.done())
            co_await begun.timed;
        switch (begun.flow.then) {
            case Flow::Then::Next:
                break;
            case Flow::Then::EndRow:
                co_return;
            case Flow::Then::Skip:
                n += begun.flow.steps;
                break;
            case Flow::Then::EndAfter:
                end = n + 1 + begun.flow.steps;
                break;
        }
    }
}

void StepTable::runOp(Component& owner, const std::string& op) {
    const StepRow* row = forOp(op);
    if (!row) throw SceneFault("\"" + owner.object().path() + "\": " + owner.className() + " has no row op \"" + op + "\"");
    owner.startRoutine(runSteps(owner, *row, {}, counters));
}

}  // namespace khana
