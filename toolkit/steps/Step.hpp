#pragma once
#include <string>
#include <variant>
#include <vector>

#include "platform/core/field_codec.hpp"
#include "platform/core/registry.hpp"
#include "toolkit/steps/words/flow.hpp"
#include "toolkit/steps/words/motion.hpp"
#include "toolkit/steps/words/numbers.hpp"
#include "toolkit/steps/words/parts.hpp"
#include "toolkit/steps/words/sound.hpp"

namespace khana {

class Component;

// Every word a step table is written in: one argument struct each, which is the word's whole
// definition (its key, defaults and what it needs in `info`, how it reads, what it checks,
// how it runs). A new word is a struct in one of words/, a place in this list and a row of
// steps/README.md.
using StepArgs = std::variant<
    // motion.hpp: tweens
    Hop, Move, MoveX, MoveY, LocalMove, LocalMoveX, LocalMoveY, Rotate, Tilt, Scale, Grow, Lower, Slide,
    PunchScale, PunchRotation, Fade, Leave, SlideIn, FillImage,
    // parts.hpp: objects and their parts
    Take, Hide, Show, BringOn, SpriteStep, Release, Enable, Disable, Activate, Deactivate, Destroy, Clone, Parent,
    Attach, PauseTweens, Rest,
    // sound.hpp: sound, particles and praise
    Pour, Play, Stop, PauseSound, Praise, Feedback,
    // numbers.hpp: counters and number fields
    Count, Fill, SetNumber, Add, When,
    // flow.hpp: waiting, calling, the rest
    WaitStep, Call, Arm, NewStirring, ThroughOverlay, LogStep>;

// One step of a row: what it acts on and its word's arguments.
struct Step {
    std::string label;  // "steps[3] (lower)", for fault lines
    StepTarget target;
    StepArgs args;

    const WordInfo& word() const;
};

// Every word's definition, in the order of StepArgs.
const std::vector<const WordInfo*>& stepWords();

// One row: when it runs, and its steps.
struct StepRow {
    enum class Match { Item, Tag, Op };
    Match match = Match::Item;
    std::string key;  // the item's name, the tag, or the operation name
    std::vector<Step> steps;

    bool hasItem() const { return match != Match::Op; }
    std::string label() const;  // row "CuminSeedBowl"
};

// A scene-data table of rows, as a component field:
//
//     "accepts": [ { "item": "CuminSeedBowl", "steps": [ {"take": true}, {"wait": 1}, ... ] } ]
//
// Its op rows are operations of the component that holds it, called by name like those its
// class binds (`{"op": "StopAni1", ...}` answers an animation event calling StopAni1).
struct StepTable {
    std::vector<StepRow> rows;
    // What the rows count and the resting places they note, kept while the owner lives.
    StepCounters counters;
    // The operations its steps call, noted while reading, checked once the scene is loaded.
    std::vector<OperationNeed> calls;

    // The first row for an item of that name or tag, or nullptr.
    const StepRow* forItem(const Object& item) const;
    const StepRow* forOp(const std::string& op) const;
    bool hasOp(const std::string& op) const { return forOp(op) != nullptr; }
    // Runs the op row as a routine of the owner, which holds this table.
    void runOp(Component& owner, const std::string& op);
    void operationNeeds(std::vector<OperationNeed>& out) const { out.insert(out.end(), calls.begin(), calls.end()); }
    // The lists the steps read by fixed index (a point or a sprite by number, the places of a
    // bringOn, the list a clone picks from), for the load check of their lengths.
    void listNeeds(const Component& owner, std::vector<ListNeed>& out) const;
};

template <>
struct FieldCodec<StepTable> {
    static std::string typeName() { return "steps"; }
    static StepTable load(const nlohmann::json& j, FieldContext& ctx);
    static StepTable clone(const StepTable& v, const CloneMap& map);
};

}  // namespace khana
