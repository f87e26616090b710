/*
 * Plays a parsed script against a running World, one frame at a time. The caller alternates
 * beforeFrame() and world_.frame(), as run() does: beforeFrame() first judges what the last frame
 * brought, then resumes the coroutine task_, which runs until a step waits for the next frame.
 * playAll awaits play for each line in turn, and play awaits the routine for that kind of step;
 * these share the pointer, the recorder and the world's unscaled clock. The first failure, or the
 * end of the script, sets result_, and from then on beforeFrame() returns false and drives nothing
 * more.
 */
#include "platform/automation/script_runner.hpp"

#include <cmath>
#include <iostream>

#include "platform/automation/conditions.hpp"
#include "platform/automation/game_state.hpp"
#include "platform/automation/script_parser.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/services/services.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"

namespace khana::automation {

namespace {
// Slack for time added up frame by frame: sixty frames of 1/60 s may sum to a hair under 1, and
// without the slack a wait of 1 s would then run one frame too long.
constexpr double kEpsilon = 1e-9;
constexpr double kApproachSeconds = 0.4;
constexpr float kStirRadius = 0.3f;
constexpr double kStirTurnSeconds = 0.5;
constexpr int kDragHoldFrames = 2;
constexpr double kGrownUpWaitSeconds = 1;
constexpr double kKeyAgainSeconds = 0.15;  // `key NAME until`: between two presses
constexpr double kCircleQuarterSeconds = 0.125;  // `key circle`: each arrow's turn
constexpr float kFollowSlack = 0.1f;  // `follow ... by keys`: near enough, in world units

NavKey navKeyNamed(const std::string& name) {
    static const std::pair<const char*, NavKey> keys[] = {
        {"Up", NavKey::Up},   {"Down", NavKey::Down},   {"Left", NavKey::Left},   {"Right", NavKey::Right},
        {"Tab", NavKey::Tab}, {"Enter", NavKey::Enter}, {"Space", NavKey::Space}, {"Shift", NavKey::Shift}};
    for (auto& [n, k] : keys)
        if (name == n) return k;
    return NavKey::Enter;  // the parser lets no other name through
}

void hexByte(std::string& out, const char* prefix, unsigned char b) {
    static const char* digits = "0123456789abcdef";
    out += prefix;
    out += digits[b >> 4];
    out += digits[b & 15];
}

// The length of the well-formed UTF-8 sequence starting at text[i], or 0.
std::size_t utf8Length(std::string_view text, std::size_t i) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b = at(i);
    // The lead byte gives the length. 0xc0, 0xc1 and anything over 0xf4 start no valid sequence,
    // and ASCII gives 0 as well, so the caller has to deal with it first.
    std::size_t n = b >= 0xf0 && b <= 0xf4 ? 4 : b >= 0xe0 && b < 0xf0 ? 3 : b >= 0xc2 && b < 0xe0 ? 2 : 0;
    // From here on n is at least 2 and the sequence fits in the text, which keeps the reads of the
    // bytes after b in bounds.
    if (n == 0 || i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((at(i + k) & 0xc0) != 0x80) return 0;
    unsigned char c = at(i + 1);
    if (b == 0xe0 && c < 0xa0) return 0;   // overlong
    if (b == 0xed && c >= 0xa0) return 0;  // a surrogate
    if (b == 0xf0 && c < 0x90) return 0;   // overlong
    if (b == 0xf4 && c >= 0x90) return 0;  // past U+10FFFF
    return n;
}

}  // namespace

// Makes control bytes and broken UTF-8 visible, so echoed text cannot send commands to a terminal:
// ESC comes out as \x1b, while tabs and well-formed printable characters go through unchanged.
std::string printableEcho(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            if ((b < 0x20 && b != '\t') || b == 0x7f)
                hexByte(out, "\\x", b);
            else
                out += static_cast<char>(b);
            ++i;
            continue;
        }
        std::size_t n = utf8Length(text, i);
        if (n == 0) {
            hexByte(out, "\\x", b);
            ++i;
        } else if (n == 2 && b == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0) {
            hexByte(out, "\\u00", static_cast<unsigned char>(text[i + 1]));  // a C1 control
            i += 2;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

ScriptRunner::ScriptRunner(World& world, Recorder& recorder, Script script, RunOptions options)
    : world_(world), recorder_(recorder), script_(std::move(script)), options_(std::move(options)), pointer_(world) {
    // Written as a negation so that NaN is replaced as well as 0 and negatives; stepsFor divides
    // by this value.
    if (!(options_.frameSeconds > 0)) options_.frameSeconds = 1.0 / 60;
}

ScriptRunner::~ScriptRunner() = default;

// Finds the mistakes that need the world but no playing: unknown component classes and GameManager
// fields. Quoted object names are not checked, since such an object may appear later. Errors are
// gathered from the whole script instead of stopping at the first.
std::vector<ScriptError> ScriptRunner::checkNames() const {
    std::vector<ScriptError> errors;
    auto checkRef = [&](int line, const ObjectRef& r) {
        if (r.kind == ObjectRef::Kind::Class && !world_.classNamed(r.text))
            errors.push_back({line, "no component class named " + r.text});
    };
    auto checkCondition = [&](int line, const Condition& c) {
        if (c.kind == Condition::Kind::Gm && !gameState(world_).find(c.text)) {
            std::string known;
            for (auto& f : gameState(world_).fields()) known += (known.empty() ? "" : ", ") + f;
            errors.push_back({line, "no GameManager field " + c.text + (known.empty() ? "" : " (known: " + known + ")")});
        }
        if (c.kind != Condition::Kind::Gm) checkRef(line, c.object);
    };
    for (const Line& l : script_.lines) {
        std::visit(
            [&](const auto& s) {
                using S = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<S, TapStep>) {
                    if (s.at.object) checkRef(l.number, *s.at.object);
                } else if constexpr (std::is_same_v<S, DragStep>) {
                    checkRef(l.number, s.from);
                    if (s.to.object) checkRef(l.number, *s.to.object);
                } else if constexpr (std::is_same_v<S, StirStep>) {
                    checkRef(l.number, s.object);
                    if (s.on) checkRef(l.number, *s.on);
                    if (s.until) checkCondition(l.number, *s.until);
                } else if constexpr (std::is_same_v<S, HoldStep>) {
                    checkRef(l.number, s.object);
                } else if constexpr (std::is_same_v<S, FollowStep>) {
                    checkRef(l.number, s.object);
                    checkRef(l.number, s.target);
                } else if constexpr (std::is_same_v<S, KeyStep> || std::is_same_v<S, PadStep>) {
                    if (s.until) checkCondition(l.number, *s.until);
                } else if constexpr (std::is_same_v<S, UntilStep> || std::is_same_v<S, ExpectStep>) {
                    checkCondition(l.number, s.condition);
                }
            },
            l.step);
    }
    return errors;
}

// ---- driving ---------------------------------------------------------------------------

bool ScriptRunner::beforeFrame() {
    // True means the caller should run a frame and call again; false means result_ is set, and it
    // stays so on later calls.
    if (result_) return false;
    if (!started_) {
        started_ = true;
        auto errors = checkNames();
        if (!errors.empty()) {
            std::string message;
            for (auto& e : errors) {
                if (!message.empty()) message += '\n';
                message += formatError(script_.file, e);
            }
            result_ = RunResult{kScriptError, message};
            return false;
        }
        task_ = playAll();
    }
    // What happened since the last call: the start-up load, or the frame just run.
    if (!checkAfterFrame()) return false;
    try {
        task_.resume();
    } catch (const std::exception& e) {
        fail(kFailed, e.what());
    }
    // Looked at before done(): a failing step also lets the task run to its end, and the lines
    // below would then overwrite the failure with a success.
    if (result_) return false;
    if (task_.done()) {
        result_ = RunResult{};
        return false;
    }
    return true;
}

RunResult ScriptRunner::run() {
    while (beforeFrame()) world_.frame(options_.frameSeconds);
    return result();
}

bool ScriptRunner::checkAfterFrame() {
    recorder_.poll();
    const auto& faults = recorder_.faults();
    // faultsSeen_ counts the faults already looked at, so the index names the first new one.
    // Outside strict runs the count moves on and playing continues.
    if (options_.strict && faults.size() > faultsSeen_) {
        fail(kFaulted, "scene-data fault: " + faults[faultsSeen_]);
        return false;
    }
    faultsSeen_ = faults.size();
    if (world_.quitRequested()) {
        // A quit during the last line is a good end, as when that line taps a quit button; earlier
        // it is a failure. current_ is compared by address, so script_.lines must not change while
        // playing.
        bool last = script_.lines.empty() || current_ == &script_.lines.back();
        if (last)
            result_ = RunResult{};
        else
            fail(kFailed, "the game quit");
        return false;
    }
    return true;
}

// Records the first failure and ignores later ones. It does not stop the running step: the caller
// has to return, or the step goes on until beforeFrame() sees result_. Before a line is current,
// the message carries the first line's number, or 0 for an empty script.
void ScriptRunner::fail(int status, const std::string& message) {
    if (result_) return;
    int line = current_ ? current_->number : script_.lines.empty() ? 0 : script_.lines.front().number;
    result_ = RunResult{status, formatError(script_.file, {line, message})};
}

void ScriptRunner::failExpected(const Condition& c, const std::string& found) { fail(kFailed, "expected " + c.source + ", found " + found); }

Object* ScriptRunner::require(const ObjectRef& ref) {
    Object* o = resolve(world_, ref);
    if (!o) fail(kFailed, "no active object " + ref.display());
    return o;
}

std::optional<Vec2> ScriptRunner::uiPoint(const Object& o) {
    // A UI element (a RectTransform inside a canvas) is pressed where it is drawn; a sprite
    // object, even one parented under a canvas, where it stands in the world.
    if (!o.getComponent<RectTransform>()) return std::nullopt;
    return uiScreenPoint(o);
}

// Depth first: a child is tested, then its whole subtree, before its next sibling. root itself is
// not a candidate, and an inactive object of that name is passed over.
Object* ScriptRunner::findInside(Object& root, const std::string& name) {
    for (Object* c : root.children()) {
        if (c->name == name && c->activeInHierarchy()) return c;
        if (Object* deeper = findInside(*c, name)) return deeper;
    }
    return nullptr;
}

double ScriptRunner::now() const { return world_.clock().unscaledTime; }

double ScriptRunner::elapsedSince(double start) const { return now() - start; }

// At least 1, since glide divides by it. At 1/60 s a frame, 0.6 s gives 36 and 0 s gives 1.
int ScriptRunner::stepsFor(double seconds) const {
    return static_cast<int>(std::max(1.0, std::round(seconds / options_.frameSeconds)));
}

// ---- the steps -------------------------------------------------------------------------

PlayTask ScriptRunner::playAll() {
    for (const Line& line : script_.lines) {
        // Set before the step runs, because fail() takes the line number from it and
        // checkAfterFrame() asks it whether a quit came on the last line.
        current_ = &line;
        co_await play(line);
        if (result_) co_return;
    }
}

// Hands the step to its routine. Expect, screenshot, focus and echo await nothing, so they take no
// frame of their own and the next line starts before another frame is run.
PlayTask ScriptRunner::play(const Line& line) {
    const Step& st = line.step;
    if (auto* s = std::get_if<WaitStep>(&st)) {
        co_await wait(s->seconds);
    } else if (auto* f = std::get_if<FramesStep>(&st)) {
        co_await frames(f->frames);
    } else if (auto* t = std::get_if<TapStep>(&st)) {
        co_await tap(*t);
    } else if (auto* d = std::get_if<DragStep>(&st)) {
        co_await drag(*d);
    } else if (auto* r = std::get_if<StirStep>(&st)) {
        co_await stir(*r);
    } else if (auto* h = std::get_if<HoldStep>(&st)) {
        co_await hold(*h);
    } else if (auto* f = std::get_if<FollowStep>(&st)) {
        if (f->byKeys || f->byPad)
            co_await followByKeys(*f);
        else
            co_await follow(*f);
    } else if (auto* ks = std::get_if<KeyStep>(&st)) {
        co_await key(*ks);
    } else if (auto* ps = std::get_if<PadStep>(&st)) {
        co_await pad(*ps);
    } else if (auto* k = std::get_if<KeyBackStep>(&st)) {
        co_await keyBack(*k);
    } else if (auto* u = std::get_if<UntilStep>(&st)) {
        co_await until(u->condition, u->within);
    } else if (auto* e = std::get_if<ExpectStep>(&st)) {
        expect(e->condition);
    } else if (auto* p = std::get_if<ScreenshotStep>(&st)) {
        screenshot(*p);
    } else if (auto* g = std::get_if<GrownUpStep>(&st)) {
        co_await grownUp(*g);
    } else if (auto* fs = std::get_if<FocusStep>(&st)) {
        world_.setFocus(fs->focused);
    } else if (auto* m = std::get_if<EchoStep>(&st)) {
        std::ostream& out = options_.echo ? *options_.echo : std::cout;
        out << printableEcho(m->text) << std::endl;
    }
}

PlayTask ScriptRunner::wait(double seconds) {
    // The first test comes before the loop: clang 14 crashes optimising a bare
    // `while (elapsed < seconds) co_await frame();`.
    if (seconds <= kEpsilon) co_return;
    double begin = now();
    do co_await frame();
    while (elapsedSince(begin) < seconds - kEpsilon);
}

PlayTask ScriptRunner::frames(long n) {
    for (long i = 0; i < n; ++i) co_await frame();
}

// One frame with the pointer down, one with it up: a press and release inside one frame might go
// unseen by the input system. The position is read once, before the press, so an object that moves
// is not followed.
PlayTask ScriptRunner::tap(const TapStep& s) {
    Vec2 at = s.at.point;
    std::optional<Vec2> onScreen;
    if (s.at.object) {
        Object* o = require(*s.at.object);
        if (!o) co_return;
        at = o->position().xy();
        onScreen = uiPoint(*o);
    }
    if (onScreen)
        pointer_.pressOnScreen(*onScreen);
    else
        pointer_.press(at);
    co_await frame();
    pointer_.release();
    co_await frame();
}

// Moves the pointer in equal shares of the way from a fixed start. A target object is read again
// before each move, so the path bends after a moving one; if it is destroyed, the last point read
// stands. With no object, target is empty and point stays as given.
PlayTask ScriptRunner::glide(Ref<Object> target, Vec2 point, double seconds) {
    Vec2 start = pointer_.position();
    int n = stepsFor(seconds);
    for (int k = 1; k <= n; ++k) {
        if (Object* t = target.get()) point = t->position().xy();
        pointer_.moveTo(start + (point - start) * (static_cast<float>(k) / static_cast<float>(n)));
        co_await frame();
    }
}

PlayTask ScriptRunner::drag(const DragStep& s) {
    Object* from = require(s.from);
    if (!from) co_return;
    // A Ref, not a raw pointer, since frames run in between and the object may be destroyed in
    // one. Both ends are looked up before the press, so a missing target fails with the pointer
    // still up.
    Ref<Object> target;
    Vec2 point = s.to.point;
    if (s.to.object) {
        Object* t = require(*s.to.object);
        if (!t) co_return;
        target = t->ref();
        point = t->position().xy();
    }
    pointer_.press(from->position().xy());
    co_await frame();
    co_await glide(target, point, s.seconds);
    for (int i = 0; i < kDragHoldFrames; ++i) co_await frame();
    pointer_.release();
    co_await frame();
}

PlayTask ScriptRunner::stir(const StirStep& s) {
    Object* o = require(s.object);
    if (!o) co_return;
    Ref<Object> stirred = o->ref();
    Ref<Object> over;
    Vec2 overPoint{};
    if (s.on) {
        Object* t = require(*s.on);
        if (!t) co_return;
        over = t->ref();
        overPoint = t->position().xy();
    }
    pointer_.press(o->position().xy());
    co_await frame();
    if (s.on) co_await glide(over, overPoint, kApproachSeconds);

    // The circle is centred where the pointer is now, at the object or, after the glide, over
    // `on`. The time starts here too, so the approach does not use it up.
    Vec2 centre = pointer_.position();
    double begin = now();
    bool gone = false;
    for (long k = 1;; ++k) {
        if (s.until) {
            Verdict v = evaluate(*s.until, world_, recorder_);
            if (v.holds) break;
            if (elapsedSince(begin) >= s.seconds - kEpsilon) {
                pointer_.release();
                failExpected(*s.until, v.found);
                co_return;
            }
        } else if (elapsedSince(begin) >= s.seconds - kEpsilon) {
            break;
        }
        Object* cur = stirred.get();
        // The object can vanish or be switched off by the very stirring. With `for` that ends the
        // step early and without a failure; with `until` the wait goes on after the release.
        if (!cur || !cur->activeInHierarchy()) {
            gone = true;
            break;
        }
        // The angle comes from the frame count, not the clock. At 1/60 s a frame, a turn of 0.5 s
        // takes 30 frames, 12 degrees each; k starts at 1, so the first point is at 12 degrees.
        double turn = 2 * kPi * static_cast<double>(k) * options_.frameSeconds / kStirTurnSeconds;
        pointer_.moveTo(centre + Vec2{kStirRadius * static_cast<float>(std::cos(turn)), kStirRadius * static_cast<float>(std::sin(turn))});
        co_await frame();
    }
    pointer_.release();
    co_await frame();
    // The stirred thing went away first (its gesture ended it): the condition still has the
    // rest of its time to come true.
    if (gone && s.until) co_await until(*s.until, std::max(0.0, s.seconds - elapsedSince(begin)));
}

PlayTask ScriptRunner::hold(const HoldStep& s) {
    Object* o = require(s.object);
    if (!o) co_return;
    Vec2 at = o->position().xy();
    std::optional<Vec2> onScreen = uiPoint(*o);
    double begin = now();
    if (onScreen)
        pointer_.pressOnScreen(*onScreen);
    else
        pointer_.press(at);
    do {
        co_await frame();
    } while (elapsedSince(begin) < s.seconds - kEpsilon);
    pointer_.release();
    co_await frame();
}

PlayTask ScriptRunner::follow(const FollowStep& s) {
    Object* o = require(s.object);
    if (!o) co_return;
    const float most = static_cast<float>(s.speed * options_.frameSeconds);
    double begin = now();
    pointer_.press(o->position().xy());
    co_await frame();
    while (elapsedSince(begin) < s.seconds - kEpsilon) {
        // Looked up afresh each frame: the one followed may be gone and the next one there.
        if (Object* t = resolve(world_, s.target)) {
            Vec2 at = pointer_.position(), to = t->position().xy();
            float d = (to - at).length();
            // Within reach the pointer lands on the target, which also keeps d = 0 away from the
            // division. Farther off it goes `most` units along the straight line.
            pointer_.moveTo(d <= most ? to : at + (to - at) * (most / d));
        }
        co_await frame();
    }
    pointer_.release();
    co_await frame();
}

PlayTask ScriptRunner::keyBack(const KeyBackStep& s) {
    pointer_.setBackKey(true);
    double begin = now();
    do {
        co_await frame();
    } while (s.seconds && elapsedSince(begin) < *s.seconds - kEpsilon);
    pointer_.setBackKey(false);
}

void ScriptRunner::setKey(NavKey k, bool held) {
    if (auto* input = world_.system<InputSystem>()) input->setKey(k, held);
}

PlayTask ScriptRunner::pressKey(NavKey k) {
    setKey(k, true);
    co_await frame();
    setKey(k, false);
    co_await frame();
}

// A key (or, without one, a pad button) pressed again every kKeyAgainSeconds until the
// condition holds; a failed expectation once `seconds` have gone by without it.
PlayTask ScriptRunner::pressUntil(const Condition& until, double seconds, std::optional<NavKey> key,
                                  const std::string& button) {
    double begin = now();
    for (;;) {
        // Tested before the first press, so a condition that already holds gets no press.
        Verdict v = evaluate(until, world_, recorder_);
        if (v.holds) co_return;
        if (elapsedSince(begin) >= seconds - kEpsilon) {
            failExpected(until, v.found);
            co_return;
        }
        // The gap is counted from the start of a press and takes in its two frames: 0.15 s at 1/60
        // s is 9 frames from one press to the next.
        double pressed = now();
        if (key)
            co_await pressKey(*key);
        else
            co_await pressPad(button);
        if (result_) co_return;
        while (elapsedSince(pressed) < kKeyAgainSeconds - kEpsilon) co_await frame();
    }
}

PlayTask ScriptRunner::key(const KeyStep& s) {
    switch (s.kind) {
        case KeyStep::Kind::Down:
            setKey(navKeyNamed(s.key), true);
            co_await frame();
            co_return;
        case KeyStep::Kind::Up:
            setKey(navKeyNamed(s.key), false);
            co_await frame();
            co_return;
        case KeyStep::Kind::Press:
            if (!s.until) {
                co_await pressKey(navKeyNamed(s.key));
                co_return;
            }
            break;
        case KeyStep::Kind::Circle: break;
    }
    if (s.kind == KeyStep::Kind::Press) {
        co_await pressUntil(*s.until, s.seconds, navKeyNamed(s.key), {});
        co_return;
    }
    double begin = now();
    // Round and round: each arrow held for a quarter of a turn, the next one down before it
    // is let go.
    static const NavKey round[] = {NavKey::Up, NavKey::Right, NavKey::Down, NavKey::Left};
    // Counts quarters from the start; % 4 picks the arrow. The swap comes at the first check at or
    // past 0.125 s: at 1/60 s that is after 8 frames, since 7 make 0.117.
    int quarter = 0;
    double quarterStart = now();
    setKey(round[0], true);
    for (;;) {
        if (s.until) {
            Verdict v = evaluate(*s.until, world_, recorder_);
            if (v.holds) break;
            if (elapsedSince(begin) >= s.seconds - kEpsilon) {
                setKey(round[quarter % 4], false);
                failExpected(*s.until, v.found);
                co_return;
            }
        } else if (elapsedSince(begin) >= s.seconds - kEpsilon) {
            break;
        }
        if (elapsedSince(quarterStart) >= kCircleQuarterSeconds - kEpsilon) {
            setKey(round[(quarter + 1) % 4], true);
            setKey(round[quarter % 4], false);
            ++quarter;
            quarterStart = now();
        }
        co_await frame();
    }
    setKey(round[quarter % 4], false);
    co_await frame();
}

// The arrows of the object's line, held towards the next target as a child would hold them;
// the keyboard focus moves the object.
PlayTask ScriptRunner::followByKeys(const FollowStep& s) {
    // The object has to be there at the start. Later, if either it or the target is missing in a
    // frame, both directions are let go for that frame.
    if (!require(s.object)) co_return;
    double begin = now();
    while (elapsedSince(begin) < s.seconds - kEpsilon) {
        Object* o = resolve(world_, s.object);
        Object* t = resolve(world_, s.target);
        // Inside the slack neither direction is held; otherwise the object could overshoot and
        // swing left and right about the target.
        bool left = false, right = false;
        if (o && t) {
            float dx = t->position().x - o->position().x;
            right = dx > kFollowSlack;
            left = dx < -kFollowSlack;
        }
        if (s.byPad) {
            if (!padStick({right ? 1.0f : left ? -1.0f : 0.0f, 0})) co_return;
        } else {
            setKey(NavKey::Left, left);
            setKey(NavKey::Right, right);
        }
        co_await frame();
    }
    // Let go at the end: a held key or tilted stick would last into the following lines.
    if (s.byPad) {
        padStick({});
    } else {
        setKey(NavKey::Left, false);
        setKey(NavKey::Right, false);
    }
    co_await frame();
}

// Having no pad in the options ends the run with kScriptError; a pad that refuses ends it with
// kFailed. In both cases the failure is recorded before false comes back, so callers need not
// report it.
bool ScriptRunner::padButton(const std::string& button, bool down) {
    if (!options_.pad) {
        fail(kScriptError, "no gamepad to press here (pads are SDL's, in the desktop build)");
        return false;
    }
    if (!options_.pad->setButton(button, down)) {
        fail(kFailed, "the gamepad could not be plugged in");
        return false;
    }
    return true;
}

bool ScriptRunner::padStick(Vec2 stick) {
    if (!options_.pad) {
        fail(kScriptError, "no gamepad to press here (pads are SDL's, in the desktop build)");
        return false;
    }
    if (!options_.pad->setStick(stick)) {
        fail(kFailed, "the gamepad could not be plugged in");
        return false;
    }
    return true;
}

PlayTask ScriptRunner::pressPad(const std::string& button) {
    if (!padButton(button, true)) co_return;
    co_await frame();
    padButton(button, false);
    co_await frame();
}

PlayTask ScriptRunner::pad(const PadStep& s) {
    switch (s.kind) {
        case PadStep::Kind::Down:
        case PadStep::Kind::Up:
            if (padButton(s.button, s.kind == PadStep::Kind::Down)) co_await frame();
            co_return;
        case PadStep::Kind::Stick:
            if (padStick(s.stick)) co_await frame();
            co_return;
        case PadStep::Kind::Unplug:
        case PadStep::Kind::Plug:
            if (!options_.pad) {
                fail(kScriptError, "no gamepad to press here (pads are SDL's, in the desktop build)");
                co_return;
            }
            if (!options_.pad->plug(s.kind == PadStep::Kind::Plug)) fail(kFailed, "the gamepad could not be plugged in");
            co_await frame();
            co_return;
        case PadStep::Kind::Press:
            if (!s.until) {
                co_await pressPad(s.button);
                co_return;
            }
            break;
        case PadStep::Kind::Circle: break;
    }
    if (s.kind == PadStep::Kind::Press) {
        co_await pressUntil(*s.until, s.seconds, std::nullopt, s.button);
        co_return;
    }
    double begin = now();
    // The stick round and round, a turn in kStirTurnSeconds, as a thumb circling.
    for (long k = 0;; ++k) {
        if (s.until) {
            Verdict v = evaluate(*s.until, world_, recorder_);
            if (v.holds) break;
            if (elapsedSince(begin) >= s.seconds - kEpsilon) {
                padStick({});
                failExpected(*s.until, v.found);
                co_return;
            }
        } else if (elapsedSince(begin) >= s.seconds - kEpsilon) {
            break;
        }
        // Starts straight up and goes clockwise: k = 0 gives (0, 1), and with 30 frames to a turn
        // k = 15 gives (0, -1). The minus sign sets the direction, the same as the arrows take in
        // `key circle`.
        double turn = kPi / 2 - 2 * kPi * static_cast<double>(k) * options_.frameSeconds / kStirTurnSeconds;
        if (!padStick({static_cast<float>(std::cos(turn)), static_cast<float>(std::sin(turn))})) co_return;
        co_await frame();
    }
    padStick({});
    co_await frame();
}

PlayTask ScriptRunner::until(const Condition& c, double within) {
    double begin = now();
    // The first test comes before a frame, so a condition that holds already costs no time, and
    // `within 0` makes one test.
    for (;;) {
        Verdict v = evaluate(c, world_, recorder_);
        if (v.holds) {
            checkHintDrawn(c);
            co_return;
        }
        if (elapsedSince(begin) >= within - kEpsilon) {
            failExpected(c, v.found);
            co_return;
        }
        co_await frame();
    }
}

PlayTask ScriptRunner::grownUp(const GrownUpStep& s) {
    auto* services = world_.system<Services>();
    double begin = now();
    // Missing services count as no question showing. Past the loop services is not null, which the
    // call of gate() below relies on.
    while (!services || !services->gate().isShowing()) {
        if (elapsedSince(begin) >= kGrownUpWaitSeconds - kEpsilon) {
            fail(kFailed, "expected the grown-ups' question, found none up");
            co_return;
        }
        co_await frame();
    }
    // A grown-up reads the question and presses the answer where it is drawn, as a finger
    // would: whatever covers the button, or a press that goes astray, shows here.
    ParentGate& gate = services->gate();
    Object* button = nullptr;
    std::string number;
    const auto& answers = gate.answers();
    for (std::size_t i = 0; i < answers.size() && !button; ++i) {
        // Skips answers of the other sort, so the first right or first wrong one is taken. Buttons
        // are named from 1: answers[0] is on "Answer1".
        if ((answers[i] == gate.rightAnswer()) != s.yes) continue;
        button = findInside(*gate.panel(), "Answer" + std::to_string(i + 1));
        number = std::to_string(answers[i]);
    }
    std::optional<Vec2> at = button ? uiScreenPoint(*button) : std::nullopt;
    if (!at) {
        fail(kFailed, std::string("the grown-ups' question shows no ") + (s.yes ? "right" : "wrong") + " answer to press");
        co_return;
    }
    // The question's panel, kept to see whether the press worked: if it still exists after the
    // press and the release, the answer did not take. This goes for a wrong answer too.
    Ref<Object> asked = gate.panel()->ref();
    pointer_.pressOnScreen(*at);
    co_await frame();
    pointer_.release();
    co_await frame();
    if (asked) fail(kFailed, "the answer " + number + " of the grown-ups' question did not take the press");
}

void ScriptRunner::expect(const Condition& c) {
    Verdict v = evaluate(c, world_, recorder_);
    if (!v.holds)
        failExpected(c, v.found);
    else
        checkHintDrawn(c);
}

// Strict: a hint the script waited for is drawn where it says (a hand shown away from its
// thing still answers `hint on`, and a child would press the wrong thing).
void ScriptRunner::checkHintDrawn(const Condition& c) {
    if (!options_.strict) return;
    if (auto away = hintDrawnAway(c, world_)) fail(kFaulted, *away);
}

void ScriptRunner::screenshot(const ScreenshotStep& s) {
    // Without a folder or a function to take the picture the step does nothing, so the same script
    // also plays where no screenshots are set up.
    if (options_.screenshotDir.empty() || !options_.screenshot) return;
    std::string path = options_.screenshotDir + "/" + s.name + ".png";
    // A picture that cannot be written is logged and the script goes on; it does not change the
    // result.
    if (!options_.screenshot(world_, path)) Log::error("cannot write the screenshot " + path);
}

}  // namespace khana::automation
