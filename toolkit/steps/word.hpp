#pragma once
// What every step word is made of. A word is one argument struct (words/*.hpp) holding:
//
//   static const WordInfo info;          its key, what its target defaults to, its other keys,
//                                        its tween defaults
//   static W read(StepReading&);         its arguments, read and checked from scene data
//   void check(Object&, StepReading&)    (optional) what the target known at load must carry
//   how it runs, one of:
//     void run(StepRun&) const           at once
//     Flow run(StepRun&) const           at once, and it may end the row or skip steps
//     WaitAwaiter run(StepRun&) const    the row waits for what it returns
//     Routine run(StepRun&) const        the row waits until the routine ends
//     Tween start(Object&, const StepRun&) const   a tween (with a `TweenShape shape`)
//
// and, where it reads scene lists by fixed index or holds object references:
//   void needs(const Object* self, const StepTarget&, const std::string& who, std::vector<ListNeed>&) const
//   void remap(const CloneMap&)
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/fault.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/time/routine.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/tween_system.hpp"

namespace khana {

class Component;
class Object;
class Tween;
class World;
struct ListNeed;
struct OperationNeed;

// What a step acts on.
struct StepTarget {
    enum class Kind { Item, ItemChild, Self, Object };
    Kind kind = Kind::Item;
    std::size_t child = 0;  // ItemChild: index of the item's child
    Ref<Object> object;     // Object: resolved when the scene loads
    std::string text;       // as written, for fault lines
};

// The defaults of a tween word; a step may change each with `time`, `delay`, `ease`, ...
struct TweenDefaults {
    float time = 0;
    Ease ease = Ease::OutQuad;
    float delay = 0;
    bool timeRequired = false;
};

struct WordInfo {
    // What the word acts on when a step names nothing: the row's item (the owner in an op
    // row), the owner, nothing at all; or it must name its object.
    enum class Acts { Item, Self, Named, None };

    const char* key;
    Acts acts = Acts::Item;
    bool valueIsTarget = false;  // {"hide": T}: its value names the target; else "target" does
    // A target-valued word whose value may instead be an object of its own arguments (clone's
    // {"oneOf": LIST}); it then acts on the owner.
    bool objectValue = false;
    std::vector<const char*> keys{};  // the step's keys beyond its own, "target" and a tween's
    std::optional<TweenDefaults> tween{};
};

// A tween's timing, read from a step: `time`, `delay`, `ease`, `loops`, `loopType`, `await`.
struct TweenShape {
    float time = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    bool await = false;  // the row waits for the tween to end
    int loops = 0;       // 0: once; -1 endless
    LoopType loopType = LoopType::Restart;
};

// Counters of `count` and `add` steps that are not number fields of the owner, and the resting
// places `rest` steps noted, kept by the owner.
struct StepCounters : std::map<std::string, int> {
    std::map<std::string, Vec3> places;
};

// What the row does after a step.
struct Flow {
    enum class Then { Next, EndRow, Skip, EndAfter };
    Then then = Then::Next;
    std::size_t steps = 0;  // Skip: the steps after this one passed over; EndAfter: run before the row ends
};

// A step being read from scene data, with what its word's read needs.
struct StepReading {
    FieldContext& ctx;
    bool rowHasItem;
    Object* item;  // the scene's object of an item row's item; nullptr for the others
    Object* self;  // the table's owner (nullptr outside a scene load)
    const nlohmann::json& step;
    const nlohmann::json& value;  // the word's own value
    StepTarget target;            // read before the word's arguments
    std::string where;            // "row \"Salt\": steps[4] (call)"
    std::vector<OperationNeed>* calls;  // the operations the table's steps call

    // Notes that the step calls `op` on `o`, for the check once the scene is loaded.
    void needOperation(const Object& o, const std::string& op) const;

    const nlohmann::json* find(const char* key) const;  // one of the step's keys, or nullptr
    // Each of these throws a FieldError naming the key.
    float number(const char* key, float fallback) const;
    float needNumber(const char* key, const char* why) const;  // "needs \"to\" (why)" when missing
    std::string needText(const char* key, const char* why) const;
    Object& object(const std::string& path) const;  // an object of the scene, by path
    StepTarget targetOf(const nlohmann::json& j, WordInfo::Acts acts) const;
    // The object a target stands for while loading, when it is known (an item row's item, a
    // named object, the owner); nullptr when only the running row will know it.
    Object* known(const StepTarget& t) const;
    TweenShape tween(const TweenDefaults& d) const;
};

// Readers of one JSON value, their errors naming `what`.
float readNumber(const nlohmann::json& j, const char* what);
Vec3 readPoint(const nlohmann::json& j, const char* what, float defaultZ = 0);
std::string readText(const nlohmann::json& j, const char* what);
bool readFlag(const nlohmann::json& j, const char* what);
int readInt(const nlohmann::json& j, const char* what);
std::size_t readIndex(const nlohmann::json& j, const char* what);  // a whole number of 0 or more
// Whether some part of the object has a field of that kind under the name.
bool hasNumberField(const Object& o, const std::string& field);
bool hasListOfPoints(const Object& o, const std::string& field);
bool hasListOfObjects(const Object& o, const std::string& field);
bool hasSpriteField(const Object& o, const std::string& field);

// A step running as part of a row.
struct StepRun {
    Component& owner;
    World& world;
    const Ref<Object>& item;
    StepCounters& counters;
    const StepTarget& target;
    std::string who;      // "BowlCol row "Salt" steps[4] (hop)", for fault lines
    Object* on = nullptr;  // the target, found by the row before the step runs

    // The target now, or nullptr when it has gone for good: every path of a table was found
    // at load, so an object missing now went because of what the child did.
    Object* targetNow() const;
    // The owner's counter of that name: its number field when it has one, else its own count.
    int counter(const std::string& name) const;
    std::size_t index(const std::string& counterName, const std::string& list) const;  // a counter as a list index
};

// Scene-data lookups of a running step; a missing one is a SceneFault naming `who`.
Component& partNamed(Object& o, const std::string& className, const std::string& who);
Component& numberHolder(Object& o, const std::string& field, const std::string& who);
std::vector<Vec2> pointsOf(const Object& o, const std::string& field, const std::string& who);
std::vector<Object*> objectsOf(const Object& o, const std::string& field, const std::string& who);

template <class T>
const T& element(const std::vector<T>& list, std::size_t i, const std::string& field, const std::string& who) {
    if (i < list.size()) return list[i];
    throw SceneFault(field + " has no element " + std::to_string(i) + " (asked by " + who + ")");
}

}  // namespace khana
