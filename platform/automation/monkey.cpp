/*
 * Plays seeded random input on a world until the events are used up, a fault turns up or the alarm
 * goes off. The events are shared out over the scenes; each one notes a line for the replay and
 * feeds touches, the back key or plain frames to the world. The world's onFault hook puts the
 * first fault in fault_, which stops further frames and is looked at after the event. The random
 * choices all come from one generator, so adding, dropping or reordering a draw changes what an
 * old seed plays.
 */
#include "platform/automation/monkey.hpp"

#include <csignal>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <ostream>
#include <random>
#include <sstream>
#include <unistd.h>

#include "platform/automation/data_dir.hpp"
#include "platform/automation/engine_setup.hpp"
#include "platform/automation/script_pointer.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"

namespace khana::automation {

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr std::size_t kReplayLines = 60;

// What an alarm prints when an event never ends; written before each event.
char gHangNote[512];

// Runs as a signal handler in the middle of whatever hung, so it uses no streams and formats
// nothing: the note was made ready when the alarm was set.
void onHang(int) {
    const char head[] = "khana monkey: an event did not end (hung)\n";
    ssize_t ignored = write(2, head, sizeof head - 1);
    ignored = write(2, gHangNote, strnlen(gHangNote, sizeof gHangNote));
    (void)ignored;
    // Ends at once with status 4, running no destructors or exit handlers, which could wait on
    // what the hung event holds.
    _exit(4);
}

// The state of one run. A quit replaces only the world; the generator, the finger counter, the
// replay lines and the totals carry on, so the new world gets fresh events and not the same ones
// again.
class Monkey {
public:
    Monkey(const MonkeyOptions& o, std::ostream& out, std::ostream& err) : o_(o), out_(out), err_(err), rng_(o.seed) {}

    int run() {
        std::optional<TempDir> scratch;
        dataDir_ = o_.dataDir;
        if (dataDir_.empty()) {
            scratch.emplace();
            dataDir_ = scratch->path();
        }
        // The alarm is set before the game is set up and before every scene loads, so a hang
        // there is caught as one in an event is.
        armAlarm("while the game is set up");
        makeWorld();
        std::vector<int> scenes = scenesToPlay();
        if (scenes.empty()) {
            err_ << "khana monkey: no built scene to play\n";
            return 2;
        }
        // Rounded up so that no event is lost: 1000 events over 3 scenes give (1000 + 2) / 3 =
        // 334, and the check on done cuts the last scene to 332. With fewer events than scenes,
        // the later scenes are only loaded.
        long perScene = (o_.events + static_cast<long>(scenes.size()) - 1) / static_cast<long>(scenes.size());
        long done = 0;
        for (int scene : scenes) {
            scene_ = scene;
            if (!startScene()) return 3;
            for (long i = 0; i < perScene && done < o_.events; ++i, ++done) {
                armAlarm(done);
                event();
                // Looked at before the quit, so an event that causes both counts as a fault.
                if (!fault_.empty()) return failed(done);
                // Once a quit is asked for, frames() runs nothing more on this world, so a new one
                // has to take its place. The event that quit still counts.
                if (world_->quitRequested()) {
                    note("# the game quit; it starts again");
                    ++restarts_;
                    makeWorld();
                    if (!startScene()) return 3;
                }
            }
        }
        alarm(0);
        out_ << "khana monkey: " << done << " events over " << scenes.size() << " scenes, seed " << o_.seed
             << " (" << frames_ << " frames, " << restarts_ << " quits started again): no fault, no crash, no hang\n";
        return 0;
    }

private:
    void makeWorld() {
        // The old world lives until the assignment below replaces it; without its hook, a fault
        // raised while it goes away is not blamed on the run.
        if (world_) world_->onFault = nullptr;
        world_ = khana::makeWorld({o_.sourceDir, dataDir_, o_.seed, true, o_.modules, std::nullopt});
        if (o_.prepareWorld) o_.prepareWorld(*world_);
        world_->onFault = [this](const std::string& text) {
            // Keeps the first fault, as later ones may only follow from it.
            if (fault_.empty()) fault_ = text;
        };
        // Fetched again for each world, since the old pointer dies with the old world.
        input_ = world_->system<InputSystem>();
    }

    std::vector<int> scenesToPlay() const {
        // A scene asked for by number is taken as it is; if it can't be loaded, startScene reports
        // it.
        if (o_.scene) return {*o_.scene};
        std::vector<int> out;
        const auto& order = world_->buildOrder;
        // Keeps places in the build order, not a running count: if the second of three files is
        // missing, the result is 0 and 2.
        for (std::size_t i = 0; i < order.size(); ++i)
            if (!order[i].file.empty() && std::filesystem::is_regular_file(order[i].file)) out.push_back(static_cast<int>(i));
        return out;
    }

    bool startScene() {
        armAlarm("while scene " + std::to_string(scene_) + " loads");
        if (o_.freshRun) o_.freshRun(*world_);
        note("# scene " + std::to_string(scene_));
        if (!world_->loadSceneNow(scene_)) {
            err_ << "khana monkey: scene " << scene_ << " does not load\n";
            return false;
        }
        // A scene that loads but raised a fault counts as not started.
        return fault_.empty();
    }

    // Asks the world for its scene, so it needs a world; the overload below does not and can be
    // used before one exists.
    void armAlarm(long n) { armAlarm("event " + std::to_string(n) + ", scene " + std::to_string(world_->sceneIndex())); }
    void armAlarm(const std::string& where) {
        // A longer note is cut to the buffer and still ends in a null.
        std::snprintf(gHangNote, sizeof gHangNote, "seed %u, %s; replay: khana --headless --monkey %ld --seed %u%s\n", o_.seed,
                      where.c_str(), o_.events, o_.seed, o_.scene ? (" --scene " + std::to_string(*o_.scene)).c_str() : "");
        std::signal(SIGALRM, onHang);
        // A new alarm replaces the pending one, so each event gets the full time. With hangSeconds
        // at 0 no alarm is set.
        alarm(o_.hangSeconds);
    }

    int failed(long n) {
        alarm(0);
        err_ << "khana monkey: scene-data fault at event " << n << " in scene " << world_->sceneIndex() << " (\"" << world_->sceneName()
             << "\"): " << fault_ << "\n"
             << "seed " << o_.seed << "; replay: khana --headless --monkey " << o_.events << " --seed " << o_.seed
             << (o_.scene ? " --scene " + std::to_string(*o_.scene) : "") << "\n"
             << "the last events as a script (one finger; several-finger drags shown as comments):\n";
        for (const std::string& l : replay_) err_ << l << "\n";
        return 3;
    }

    // Drops the oldest line beyond kReplayLines, so a long run holds only its tail. Scene and quit
    // lines take up places too.
    void note(const std::string& line) {
        replay_.push_back(line);
        if (replay_.size() > kReplayLines) replay_.pop_front();
    }

    static std::string num(float v) {
        std::ostringstream s;
        s.precision(3);
        s << std::fixed << v;
        return s.str();
    }

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    // Both ends are included: between(0, 9) has ten outcomes.
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // A point to aim at: mostly the middle (or near it) of a live object that takes presses.
    struct Aim {
        Vec2 screen;
        // Filled only when the aim comes from an object's position; zero otherwise.
        Vec2 world;
        std::string name;
    };
    Aim aim() {
        std::vector<Object*> live;
        world_->forEachObject([&](Object& o) {
            if (!o.activeInHierarchy()) return;
            auto* c = o.getComponent<Collider>();
            auto* b = o.getComponent<UIButton>();
            if ((c && c->enabled()) || (b && b->enabled())) live.push_back(&o);
        });
        // Eight times in ten an object is picked. With no live object the short-circuit skips this
        // draw, so the sequence of draws depends on the scene as well as on the seed.
        if (!live.empty() && between(0, 9) < 8) {
            Object& o = *live[static_cast<std::size_t>(between(0, static_cast<int>(live.size()) - 1))];
            // A button without a collider is aimed at through its place on the screen. If it has
            // no such point, its world position is used as for the others.
            if (o.getComponent<UIButton>() && !o.getComponent<Collider>()) {
                if (auto at = uiScreenPoint(o)) return {*at + Vec2{uniform(-8, 8), uniform(-8, 8)}, {}, o.name};
            }
            Vec2 p = o.position().xy() + Vec2{uniform(-0.15f, 0.15f), uniform(-0.15f, 0.15f)};
            return {ScriptPointer::toScreen(*world_, p), p, o.name};
        }
        // Anywhere, the bars beside the view included.
        Vec2 s{uniform(-60, Canvas::kWidth + 60), uniform(-40, Canvas::kHeight + 40)};
        return {s, {}, ""};
    }

    void frames(int n) {
        // Stops early on a fault or a quit. The calling event still sends the rest of its input,
        // but no frame runs on it.
        for (int i = 0; i < n && fault_.empty() && !world_->quitRequested(); ++i) {
            world_->frame(kFrame);
            ++frames_;
        }
    }

    static Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

    void tap() {
        Aim a = aim();
        // Noted before the touch, so the event that fails is in the replay too.
        note("tap-at-screen " + num(a.screen.x) + " " + num(a.screen.y) + (a.name.empty() ? "" : "  # " + a.name));
        int finger = nextFinger();
        input_->touchDown(finger, a.screen);
        frames(between(1, 3));
        input_->touchUp(finger);
        frames(between(1, 2));
    }

    void drag(bool loseFocus) {
        Aim a = aim(), b = aim();
        int steps = between(3, 40);
        note("drag-screen " + num(a.screen.x) + " " + num(a.screen.y) + " to " + num(b.screen.x) + " " + num(b.screen.y) + " over " +
             std::to_string(steps) + " frames" + (loseFocus ? " losing focus" : "") + (a.name.empty() ? "" : "  # " + a.name + " -> " + b.name));
        int finger = nextFinger();
        input_->touchDown(finger, a.screen);
        frames(1);
        // -1 matches no step, as k starts at 1.
        int lose = loseFocus ? between(1, steps) : -1;
        for (int k = 1; k <= steps; ++k) {
            // The last step has k equal to steps, so the finger ends exactly on b.
            input_->touchMove(finger, lerp(a.screen, b.screen, static_cast<float>(k) / static_cast<float>(steps)));
            if (k == lose) {
                world_->setFocus(false);
                // The finger is cancelled and never lifted, which is why this branch returns
                // before touchUp.
                input_->touchCancel(finger);
                frames(between(1, 10));
                world_->setFocus(true);
                return;
            }
            frames(1);
        }
        input_->touchUp(finger);
        frames(1);
    }

    void manyFingers() {
        int n = between(2, 4);
        std::vector<std::pair<int, std::pair<Vec2, Vec2>>> fingers;
        std::string line = "# fingers:";
        for (int i = 0; i < n; ++i) {
            Aim a = aim(), b = aim();
            int f = nextFinger();
            fingers.push_back({f, {a.screen, b.screen}});
            input_->touchDown(f, a.screen);
            line += " " + (a.name.empty() ? "(" + num(a.screen.x) + "," + num(a.screen.y) + ")" : a.name);
            if (between(0, 2) == 0) frames(1);  // not all in the same frame
        }
        // Comes after the presses because the line is put together while the fingers go down.
        note(line);
        int steps = between(5, 30);
        for (int k = 1; k <= steps; ++k) {
            // The fingers all move before the frame runs, so the world sees them move together.
            for (auto& [f, ends] : fingers) input_->touchMove(f, lerp(ends.first, ends.second, static_cast<float>(k) / static_cast<float>(steps)));
            frames(1);
        }
        // Lifts the fingers in an order unrelated to that of the presses.
        std::shuffle(fingers.begin(), fingers.end(), rng_);
        for (auto& [f, ends] : fingers) {
            input_->touchUp(f);
            if (between(0, 1) == 0) frames(1);
        }
        frames(1);
    }

    void stir() {
        Aim a = aim();
        int steps = between(20, 150);
        note("stir-screen " + num(a.screen.x) + " " + num(a.screen.y) + " for " + std::to_string(steps) + " frames" +
             (a.name.empty() ? "" : "  # " + a.name));
        int finger = nextFinger();
        input_->touchDown(finger, a.screen);
        frames(1);
        float radius = uniform(10, 60);
        for (int k = 1; k <= steps; ++k) {
            // 0.2 radians a frame make a full turn in about 31 frames, so 20 to 150 steps give
            // roughly 0.6 to 4.8 turns.
            float t = static_cast<float>(k) * 0.2f;
            input_->touchMove(finger, a.screen + Vec2{radius * std::cos(t), radius * std::sin(t)});
            frames(1);
        }
        input_->touchUp(finger);
        frames(1);
    }

    void back() {
        int n = between(1, 4);
        // The hold is written in seconds: 2 frames are noted as 0.033.
        note("key back for " + num(static_cast<float>(n) * static_cast<float>(kFrame)));
        input_->setBackKey(true);
        frames(n);
        input_->setBackKey(false);
        // One frame with the key up, so that a following back event is a new press.
        frames(1);
    }

    void idle() {
        int n = between(1, 90);
        note("frames " + std::to_string(n));
        frames(n);
    }

    void event() {
        // Out of 100: 34 taps, 23 drags, 5 drags losing focus, 10 with many fingers, 8 stirs, 6
        // back keys and 14 idle.
        int r = between(0, 99);
        if (r < 34)
            tap();
        else if (r < 57)
            drag(false);
        else if (r < 62)
            drag(true);
        else if (r < 72)
            manyFingers();
        else if (r < 80)
            stir();
        else if (r < 86)
            back();
        else
            idle();
    }

    // A new number for each press, so a finger just cancelled or lifted is not reused at once. The
    // numbers run 1 to 999, then 0, then 1 again.
    int nextFinger() { return ++finger_ % 1000; }

    // A reference, so the caller's options must outlive the run.
    const MonkeyOptions& o_;
    std::ostream& out_;
    std::ostream& err_;
    std::mt19937 rng_;
    std::string dataDir_;
    std::unique_ptr<World> world_;
    InputSystem* input_ = nullptr;
    int scene_ = 0;
    int finger_ = 0;
    long frames_ = 0;
    long restarts_ = 0;
    // Empty means no fault so far; it is never cleared, since the first fault ends the run.
    std::string fault_;
    std::deque<std::string> replay_;
};

}  // namespace

int runMonkey(const MonkeyOptions& options, std::ostream& out, std::ostream& err) {
    Log::setQuiet(true);
    return Monkey(options, out, err).run();
}

}  // namespace khana::automation
