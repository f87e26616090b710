#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/math.hpp"

namespace khana::automation {

// `"NAME"`: the first active object of that exact name; `@Class`: the first active object
// carrying a component of that class.
struct ObjectRef {
    enum class Kind { Name, Class };
    Kind kind = Kind::Name;
    std::string text;
    // As written in the script, for messages: "\"Pot\"" or "@BowlCol".
    std::string display() const;
};

// An object whose position is read on every frame, or a fixed world point.
struct Target {
    std::optional<ObjectRef> object;
    Vec2 point{};
};

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };

struct Condition {
    enum class Kind {
        Scene, SceneName, Active, Exists,
        X, Y, LocalY, Scale, Rotation, Alpha, Fill,
        Sprite, Visible, Collider, Button, Text,
        Pref, Gm, TimeScale,
        Playing, Played, Log, Url, Shared,
        Volume, Gate, Hint, Focus,
    };
    Kind kind = Kind::Scene;
    bool negated = false;
    ObjectRef object;  // for the kinds about one object
    std::string text;  // scene name, object name, key, field, sprite, text, prefix; `hint on`, `focus on`: the object
    std::string shareKind;  // `shared`: "text" or "picture"
    CompareOp op = CompareOp::Eq;
    double value = 0;
    std::string source;  // the condition as written, for messages
};

// The steps, one per script line.
struct WaitStep { double seconds = 0; };
struct FramesStep { long frames = 0; };
struct TapStep { Target at; };
struct DragStep {
    ObjectRef from;
    Target to;
    double seconds = 0.6;
};
// Circling starts once the pointer is down (and, with `on`, has moved over that object in
// 0.4 s); `seconds` counts from there: how long to stir, or the limit of `until`.
struct StirStep {
    ObjectRef object;
    std::optional<ObjectRef> on;
    double seconds = 0;
    std::optional<Condition> until;  // stir until this holds
};
struct HoldStep {
    ObjectRef object;
    double seconds = 0;
};
// Presses the object, then every frame heads the pointer for the first active object that
// `target` names then (a catching game's next falling thing), at most `speed` world units a
// second; holds still while there is none; lets go after `seconds`.
struct FollowStep {
    ObjectRef object;
    ObjectRef target;
    double seconds = 0;
    double speed = 10;
    bool byKeys = false;  // `by keys`: Left and Right move it, not a finger
    bool byPad = false;   // `by pad`: the gamepad's stick moves it
};
// The gamepad (SDL's virtual joystick): `pad A` presses a button for a frame and lets go
// (A, B, X, Y, Start, Back, and Up, Down, Left, Right of the D-pad); `pad down A` / `pad up A`
// hold it and let it go; `pad A until CONDITION [within N]` presses it again every so often;
// `pad stick X Y` holds the left stick there (-1..1, y up; `pad stick 0 0` lets it go back);
// `pad circle for N` / `pad circle until CONDITION [within N]` turns the stick round;
// `pad unplug` / `pad plug` take the pad away and bring it back.
struct PadStep {
    enum class Kind { Press, Down, Up, Stick, Circle, Unplug, Plug };
    Kind kind = Kind::Press;
    std::string button;
    Vec2 stick{};
    std::optional<Condition> until;
    double seconds = 0;
};
struct KeyBackStep { std::optional<double> seconds; };  // none: one frame
// A key of the keyboard focus (Up, Down, Left, Right, Tab, Enter, Space, Shift):
// `key NAME` presses it for a frame and lets go; `key down NAME` / `key up NAME` hold it and
// let it go; `key NAME until CONDITION [within N]` presses it again every so often until the
// condition holds (at most N seconds, 10 when not given); `key circle for N` / `key circle
// until CONDITION [within N]` holds the arrows in turn, Up, Right, Down, Left, as a stir by
// keys goes round.
struct KeyStep {
    enum class Kind { Press, Down, Up, Circle };
    Kind kind = Kind::Press;
    std::string key;
    std::optional<Condition> until;
    double seconds = 0;
};
struct UntilStep {
    Condition condition;
    double within = 30;
};
struct ExpectStep { Condition condition; };
struct ScreenshotStep { std::string name; };
struct EchoStep { std::string text; };
// `grown-up yes` presses the right answer of the grown-ups' question where it is drawn,
// `grown-up no` a wrong one; waits up to a second for the question to come up, and fails when
// none does or the press does not reach the answer.
struct GrownUpStep { bool yes = true; };
// `focus lost` / `focus back`: the window loses the focus or gets it back (the game pauses).
struct FocusStep { bool focused = true; };

using Step = std::variant<WaitStep, FramesStep, TapStep, DragStep, StirStep, HoldStep, FollowStep, KeyBackStep,
                          UntilStep, ExpectStep, ScreenshotStep, EchoStep, GrownUpStep, FocusStep, KeyStep, PadStep>;

struct Line {
    int number = 0;  // 1-based line in the file
    Step step;
};

struct Script {
    std::string file;  // as given, for messages
    std::vector<Line> lines;
};

// What is wrong with one line of a script.
struct ScriptError {
    int line = 0;
    std::string message;
};

}  // namespace khana::automation
