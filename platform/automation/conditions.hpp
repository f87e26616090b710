#pragma once
#include <optional>
#include <string>

#include "platform/automation/recorder.hpp"
#include "platform/automation/script.hpp"

namespace khana {
class World;
class Object;
}  // namespace khana

namespace khana::automation {

inline constexpr double kTolerance = 0.001;

// Whether a condition holds now, and what was found, for "expected X, found Y".
struct Verdict {
    bool holds = false;
    std::string found;
};

Verdict evaluate(const Condition& c, World& world, const Recorder& recorder);

// For a `hint on "NAME"` that holds while the game's hand shows NAME: a one-line fault when
// the hand was drawn away from NAME (its fingertip, as the visit began, outside where a press
// reaches NAME: its UI rectangle or one of its colliders on screen). Nothing otherwise.
std::optional<std::string> hintDrawnAway(const Condition& c, const World& world);

// The first active object the reference names, or nullptr.
Object* resolve(const World& world, const ObjectRef& ref);

bool compare(double actual, CompareOp op, double expected);
// Rotations are read in -180..180, and == / != compare the angle the short way round.
bool compareAngle(double actual, CompareOp op, double expected);
double normalizeAngle(double degrees);

}  // namespace khana::automation
