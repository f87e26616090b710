#pragma once
// Counters and number fields: counting passes, filling a bar, setting and adding, and the
// row's `when`.
#include "toolkit/steps/word.hpp"

namespace khana {

// Counts the passes of the row in the owner's counter `name` (its number field of that name
// when it has one); the row goes on only from the `of`th (`reset`: the count starts again).
// `before`: on the passes before, the steps after it run and the row ends there; from the
// `of`th they are skipped.
struct Count {
    static const WordInfo info;
    std::string name;
    int of = 1;
    bool reset = false;
    std::string logAs;  // writes "TEXT n"
    std::size_t before = 0;
    static Count read(StepReading& r);
    Flow run(StepRun& r) const;
};

// `steps` times: the target's number field grows by `step`, the UI image `bar` shows it, wait
// `every`.
struct Fill {
    static const WordInfo info;
    std::string field = "BarNumber";
    float step = 0;
    int steps = 0;
    float every = 0;
    Ref<Object> bar;
    static Fill read(StepReading& r);
    void check(Object& o, const StepReading&) const;
    Routine run(StepRun& r) const;
    void remap(const CloneMap& map);
};

// Sets a number field of the target.
struct SetNumber {
    static const WordInfo info;
    std::string field;
    float to = 0;
    static SetNumber read(StepReading& r);
    void check(Object& o, const StepReading&) const;
    void run(StepRun& r) const;
};

// Adds to the owner's counter `to` (its number field when it has one).
struct Add {
    static const WordInfo info;
    float amount = 0;
    std::string to;
    static Add read(StepReading& r);
    void run(StepRun& r) const;
};

// The row goes on only while every number named has the value `is` (without it, any but 0):
// the owner's counters, or the number fields of the object `target` names.
struct When {
    static const WordInfo info;
    std::vector<std::string> names;
    bool anyValue = true;
    float is = 0;
    static When read(StepReading& r);
    void check(Object& o, const StepReading& r) const;
    Flow run(StepRun& r) const;
    bool ownCounters = true;  // the target is the owner: its counters, fields or not
    bool actsOnTarget() const { return !ownCounters; }
};

}  // namespace khana
