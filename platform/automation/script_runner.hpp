#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/play_task.hpp"
#include "platform/automation/recorder.hpp"
#include "platform/automation/script.hpp"
#include "platform/automation/script_pointer.hpp"
#include "platform/core/ref.hpp"
#include "platform/input/input_system.hpp"

namespace khana {
class World;
class Object;
}  // namespace khana

namespace khana::automation {

// Exit statuses of a run.
enum RunStatus { kPassed = 0, kFailed = 1, kScriptError = 2, kFaulted = 3 };

struct RunResult {
    int status = kPassed;
    std::string message;  // "FILE:LINE: ..." (several lines for script errors); empty when passed
};

// A gamepad a script holds (`pad` lines): the desktop build's is SDL's virtual joystick,
// played through the same controller code as a real pad.
class VirtualPad {
public:
    virtual ~VirtualPad() = default;
    // A button by its script name (A, B, X, Y, Start, Back, Up, Down, Left, Right); false when
    // the pad cannot be plugged in.
    virtual bool setButton(const std::string& name, bool down) = 0;
    virtual bool setStick(Vec2 stick) = 0;  // -1..1 each way, y up
    // In, or out; the first button or stick plugs it in.
    virtual bool plug(bool in) = 0;
};

// Writes the world's current picture as a PNG; false when it cannot.
using ScreenshotWriter = std::function<bool(World&, const std::string& pngPath)>;

struct RunOptions {
    bool strict = false;          // a scene-data fault ends the run with status 3
    std::string screenshotDir;    // empty: `screenshot` lines do nothing
    ScreenshotWriter screenshot;
    std::ostream* echo = nullptr;  // where `echo` prints (stdout when unset)
    // The frame length that motions are laid out in (drag steps, stirring circles).
    double frameSeconds = 1.0 / 60;
    // The pad of `pad` lines; none: they fail.
    std::shared_ptr<VirtualPad> pad;
};

// Plays a parsed script against a world. The runner never calls World::frame itself except
// in run(): before each frame the owner calls beforeFrame(), which checks what the last frame
// did, plays the script up to its next frame (feeding the pointer and keys) and says whether
// a frame should follow. That serves the headless loop and a window playing a demo alike.
class ScriptRunner {
public:
    ScriptRunner(World& world, Recorder& recorder, Script script, RunOptions options = {});
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Names the script relies on that the game does not have: unknown @Class names and
    // GameManager fields. Each is a script error; the first beforeFrame() checks them.
    std::vector<ScriptError> checkNames() const;

    bool beforeFrame();
    bool finished() const { return result_.has_value(); }
    RunResult result() const { return result_.value_or(RunResult{}); }

    // Checks the names, then runs frames of frameSeconds until the script ends.
    RunResult run();

private:
    PlayTask playAll();
    PlayTask play(const Line& line);
    PlayTask wait(double seconds);
    PlayTask frames(long n);
    PlayTask tap(const TapStep& s);
    PlayTask drag(const DragStep& s);
    PlayTask stir(const StirStep& s);
    PlayTask hold(const HoldStep& s);
    PlayTask follow(const FollowStep& s);
    PlayTask keyBack(const KeyBackStep& s);
    PlayTask key(const KeyStep& s);
    PlayTask pressKey(NavKey k);
    PlayTask followByKeys(const FollowStep& s);
    PlayTask pad(const PadStep& s);
    PlayTask pressPad(const std::string& button);
    PlayTask pressUntil(const Condition& until, double seconds, std::optional<NavKey> key, const std::string& button);
    bool padButton(const std::string& button, bool down);
    bool padStick(Vec2 stick);
    void setKey(NavKey k, bool held);
    PlayTask grownUp(const GrownUpStep& s);
    PlayTask until(const Condition& c, double within);
    // Moves the held pointer in a straight line to the target over `seconds`, one step a frame.
    PlayTask glide(Ref<Object> target, Vec2 point, double seconds);
    void expect(const Condition& c);
    void checkHintDrawn(const Condition& c);
    void screenshot(const ScreenshotStep& s);

    Object* require(const ObjectRef& ref);
    // Where a UI element is drawn in the game view; nothing for an object of the world.
    static std::optional<Vec2> uiPoint(const Object& o);
    // The first active object of that name below `root`.
    static Object* findInside(Object& root, const std::string& name);
    void fail(int status, const std::string& message);
    void failExpected(const Condition& c, const std::string& found);
    bool checkAfterFrame();
    double elapsedSince(double start) const;
    double now() const;
    int stepsFor(double seconds) const;

    World& world_;
    Recorder& recorder_;
    Script script_;
    RunOptions options_;
    ScriptPointer pointer_;
    PlayTask task_;
    const Line* current_ = nullptr;
    std::size_t faultsSeen_ = 0;
    bool started_ = false;
    std::optional<RunResult> result_;
};

// What `echo` prints: the text with terminal escapes and other control characters (C0 but
// the tab, DEL, C1) and bytes that are not UTF-8 written as \xHH (\u00HH for a C1 character),
// so a script cannot drive the terminal it prints to.
std::string printableEcho(std::string_view text);

}  // namespace khana::automation
