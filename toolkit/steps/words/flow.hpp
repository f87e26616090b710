#pragma once
// Waiting, calling operations, arming buttons, and the rest of a row's flow.
#include "toolkit/steps/word.hpp"

namespace khana {

// The row pauses, in game seconds.
struct WaitStep {
    static const WordInfo info;
    float seconds = 0;
    static WaitStep read(StepReading& r);
    WaitAwaiter run(StepRun& r) const;
};

// An operation by name on the target (checked at load), with an optional int argument.
struct Call {
    static const WordInfo info;
    std::string op;
    std::optional<int> arg;
    static Call read(StepReading& r);
    void check(Object& o, const StepReading&) const;
    void run(StepRun& r) const;
};

// The next press of the target's button calls `with` (its ActionDown), on the button's target.
struct Arm {
    static const WordInfo info;
    std::string with;
    static Arm read(StepReading& r);
    void check(Object& o, const StepReading& r) const;
    void run(StepRun& r) const;
};

// The next stroke of a stirring tool starts a new stirring.
struct NewStirring {
    static const WordInfo info;
    static NewStirring read(StepReading& r);
    void run(StepRun& r) const;
};

// Leaves through the loading overlay: sets the overlay's `to` (where it sends the game) and
// shows it; the overlay fills its bar and loads that scene.
struct ThroughOverlay {
    static const WordInfo info;
    float to = 0;
    static ThroughOverlay read(StepReading& r);
    void check(Object& o, const StepReading&) const;
    void run(StepRun& r) const;
};

// A debug log line; `of` adds the owner's counter ("TEXT n", or the count alone for TEXT "").
struct LogStep {
    static const WordInfo info;
    std::string text;
    std::string of;
    static LogStep read(StepReading& r);
    void run(StepRun& r) const;
};

}  // namespace khana
