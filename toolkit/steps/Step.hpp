#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/field_codec.hpp"
#include "platform/core/math.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/tween_system.hpp"

namespace khana {

class Component;
struct ListNeed;

// The words a scene's step tables are written in. A row of a table is what a receiver does
// with one item it accepts (or what one operation does); each step of the row is one of
// these, read from scene data and checked when the scene loads. toolkit/steps/README.md
// lists every word with its arguments and defaults.
enum class Verb {
    Take,           // the item can no longer be dragged or enter again
    Hide,           // switch a sprite off
    Show,           // switch a sprite on
    Hop,            // jump tween to a point
    BringOn,        // hop the objects of a list field to the places of another, one after another
    Move,           // world move
    MoveX,
    MoveY,
    LocalMove,
    LocalMoveX,
    LocalMoveY,
    Rotate,
    Tilt,           // rotate with the pouring defaults
    Scale,
    Grow,           // scale a layer up with the pouring defaults
    Lower,          // local move Y of a mask with the pouring defaults
    Slide,          // local move X of a mask with the pouring defaults
    PunchScale,
    PunchRotation,
    Fade,
    Leave,          // move X off stage
    SlideIn,        // move X of an arrow onto the stage
    Wait,
    Pour,           // the particles and sound of a child
    Play,           // an object's sound and / or particles
    Stop,
    PauseSound,     // pause an object's sound where it is
    FillImage,      // tween the fill amount of a UI image
    Sprite,         // set a sprite
    Praise,         // a random voice of the praise group
    Feedback,       // one of the feedback helpers by name
    Release,        // collider and animator on: the next item is live
    Enable,         // switch one part of an object on
    Disable,
    Activate,
    Deactivate,
    Destroy,        // an object, or one part of it
    Clone,          // a copy in place, shown
    Parent,         // make the target a child of another object
    Call,           // an operation by name, for what is particular to a scene
    Count,          // go on only once this step has been reached N times
    Fill,           // a progress bar filled in small steps
    SetNumber,      // set a number field of the target's component
    PauseTweens,    // pause every tween of the target
    NewStirring,    // the next stroke of a stirring tool starts a new stirring
    Log,
    Rest,           // note where a tool rests, once it stands still
    Add,            // add to a counter
    When,           // go on only while numbers have a value
    Arm,            // the next press of a button calls another operation
    Attach,         // give an object a new part
};

// What a step acts on.
struct StepTarget {
    enum class Kind { Item, ItemChild, Self, Object };
    Kind kind = Kind::Item;
    std::size_t child = 0;  // ItemChild: index of the item's child
    Ref<Object> object;     // Object: resolved when the scene loads
    std::string text;       // as written, for fault lines
};

struct Step {
    Verb verb = Verb::Wait;
    std::string label;  // "steps[3] (lower)", for fault lines
    StepTarget target;

    // Arguments; which of them a verb reads is in the verb table (step_reader.cpp).
    Vec3 point{};            // hop / move / scale / punch ends
    float number = 0;        // the single number of a verb (angle, x, y, alpha, seconds, ...)
    bool on = true;          // take: false keeps the animator; play: false leaves what already plays
    bool local = false;      // hop: in the parent's frame
    float time = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    bool await = false;      // the row waits for the tween to end
    float power = 1;
    int jumps = 1;
    int vibrato = 10;
    float elasticity = 1;
    int loops = 0;           // 0: once; -1 endless
    LoopType loopType = LoopType::Restart;
    SpriteName sprite;
    std::string text;        // operation, counter, feedback or log text, part class name (also destroy's)
    std::optional<int> arg;  // call: the int argument
    int count = 0;           // count: how many; fill: how many small steps
    bool reset = false;      // count: start again once reached
    std::size_t before = 0;  // count: the steps after it that run (alone) on the passes before the Nth
    Ref<Object> other;       // parent: the new parent; fill: the bar image; sprite: the field's holder
    std::string field = "BarNumber";  // fill: the number field of the target that holds progress
    // hop: the point is element `index` of the owner's list-of-points field `pointField`
    // (read when the step runs); bringOn: the two list fields of the target; clone: the
    // owner's list of objects one of which is copied.
    std::string pointField;
    std::size_t index = 0;
    std::string listField;
    // sprite: the picture is the sprite field `spriteField` of `other` (none: of the owner),
    // element `index` of a list, or the element the owner's counter `indexField` names.
    std::string spriteField;
    std::string indexField;
    // hop / move: the end is the resting place noted under this name by a `rest` step;
    // rest: the name it notes the place under.
    std::string placeName;
    // rotate: also the angle about the vertical axis, which only squeezes the drawn width
    // (a spoon turned to tip its contents out).
    std::optional<float> turnY;
    // when: the numbers that must have the value (log: `of`, the counter written after the text).
    std::vector<std::string> names;
    bool anyValue = true;  // when: any value but 0 will do (else `number`)
};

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
struct StepTable {
    std::vector<StepRow> rows;

    // The first row for an item of that name or tag, or nullptr.
    const StepRow* forItem(const Object& item) const;
    const StepRow* forOp(const std::string& op) const;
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
