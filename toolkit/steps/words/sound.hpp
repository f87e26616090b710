#pragma once
// Sound, particles and the answers a child hears and sees.
#include "toolkit/steps/word.hpp"

namespace khana {

// The particles and the sound of the target's child 0, its spout.
struct Pour {
    static const WordInfo info;
    static Pour read(StepReading&) { return {}; }
    void check(Object& o, const StepReading&) const;
    void run(StepRun& r) const;
};

// The target's sound and / or particles; `unlessPlaying` leaves what already plays as it is.
struct Play {
    static const WordInfo info;
    bool unlessPlaying = false;
    static Play read(StepReading& r);
    void check(Object& o, const StepReading&) const;
    void run(StepRun& r) const;
};
struct Stop {
    static const WordInfo info;
    static Stop read(StepReading&) { return {}; }
    void check(Object& o, const StepReading&) const;
    void run(StepRun& r) const;
};

// The target's sound pauses where it is.
struct PauseSound {
    static const WordInfo info;
    static PauseSound read(StepReading&) { return {}; }
    void check(Object& o, const StepReading&) const;
    void run(StepRun& r) const;
};

// A random voice of the praise group.
struct Praise {
    static const WordInfo info;
    static Praise read(StepReading& r);
    void run(StepRun& r) const;
};

// One of the feedback helpers by name; "hit" bursts on the target, the others need none.
struct Feedback {
    static const WordInfo info;
    std::string name;
    static Feedback read(StepReading& r);
    bool actsOnTarget() const { return name == "hit"; }
    void run(StepRun& r) const;
};

}  // namespace khana
