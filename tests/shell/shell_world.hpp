#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_world.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/automation/engine_setup.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/services/services.hpp"
#include "platform/store/preferences.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"
#include "shell/GameManager.hpp"
#include "shell/LoadingScene.hpp"
#include "toolkit/tovrel.hpp"

namespace khana::test {

// The game as it starts: the real scenes of the build order in a world set up like the
// game's, on a fresh data folder, with every log line kept with the game time it came at.
class ShellWorld : public ::testing::Test {
protected:
    struct Line {
        LogLevel level;
        std::string text;
        double time;
    };

    ShellWorld() {
        Log::setQuiet(true);
        listener_ = Log::addListener([this](LogLevel level, const std::string& text) {
            lines.push_back({level, text, world_ ? world_->time() : 0.0});
        });
        world_ = make();
    }
    ~ShellWorld() override {
        world_.reset();
        Log::removeListener(listener_);
        Log::setQuiet(false);
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // A new process on the same data folder: the stored keys and the ads consent remain.
    void restart() {
        world_.reset();
        world_ = make();
    }

    World& world() { return *world_; }
    // Whether the scene at this build index has its file yet (the dish scenes land one by one).
    bool built(int index) {
        const auto& order = world().buildOrder;
        return index >= 0 && index < static_cast<int>(order.size()) && !order[static_cast<std::size_t>(index)].file.empty() &&
               std::filesystem::exists(order[static_cast<std::size_t>(index)].file);
    }
    int indexNamed(const std::string& name) {
        const auto& order = world().buildOrder;
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i].name == name) return static_cast<int>(i);
        return -1;
    }
    void start(int scene) { ASSERT_TRUE(world().loadSceneNow(scene)) << "scene " << scene << " does not load"; }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) world().frame(1.0 / 60);
    }
    // Frames until `s` more seconds of game time have passed.
    void seconds(double s) {
        double until = world().time() + s - 1e-9;
        while (world().time() < until) frames();
    }

    Object& object(const std::string& name) {
        Object* o = world().findAny(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    bool active(const std::string& name) {
        Object* o = world().find(name);
        return o && o->activeInHierarchy();
    }
    bool colliderOn(const std::string& name) {
        auto* c = object(name).getComponent<Collider>();
        return c && c->enabled();
    }
    bool pressable(const std::string& name) { return colliderOn(name); }
    int pref(const std::string& key) { return world().system<Preferences>()->getInt(key); }
    void setPref(const std::string& key, int v) { world().system<Preferences>()->setInt(key, v); }
    Services& services() { return *world().system<Services>(); }
    AudioSource& music() { return *object("BGS").getComponent<AudioSource>(); }
    int count(const std::string& name) {
        int n = 0;
        world().forEachObject([&](Object& o) { n += o.name == name; });
        return n;
    }

    // A tap with the mouse on an object, as a finger would: down over it, up a frame later,
    // then frames enough for the press animation (real time) to finish.
    void tap(const std::string& name) {
        Camera* cam = Camera::main(world());
        ASSERT_NE(cam, nullptr);
        Vec2 at = cam->worldToScreen(object(name).position().xy());
        auto& in = *world().system<InputSystem>();
        in.setMouse(at, true);
        frames();
        in.setMouse(at, false);
        frames(15);
    }
    // A tap at a point of the game view (pixels, y down), then frames for what follows.
    void tapScreen(Vec2 at, int after = 15) {
        auto& in = *world().system<InputSystem>();
        in.setMouse(at, true);
        frames();
        in.setMouse(at, false);
        frames(after);
    }
    // Where an object is drawn: a UI element's middle, else where it stands in the world.
    Vec2 drawnAt(const Object& o) {
        if (o.getComponent<RectTransform>())
            if (auto at = uiScreenPoint(o)) return *at;
        return Camera::main(world())->worldToScreen(o.position().xy());
    }
    // A grown-up's answer to the question up: the right one (or a wrong one) pressed where it
    // is drawn, as a finger would.
    void answerGate(bool right = true) {
        ParentGate& gate = services().gate();
        ASSERT_TRUE(gate.isShowing()) << "no grown-ups' question is up";
        const auto& answers = gate.answers();
        for (std::size_t i = 0; i < answers.size(); ++i) {
            if ((answers[i] == gate.rightAnswer()) != right) continue;
            if (Object* button = below(*gate.panel(), "Answer" + std::to_string(i + 1))) return tapScreen(drawnAt(*button));
        }
        FAIL() << "no answer button to press";
    }
    // The first object of that name below `o`.
    static Object* below(Object& o, const std::string& name) {
        for (Object* c : o.children()) {
            if (c->name == name) return c;
            if (Object* d = below(*c, name)) return d;
        }
        return nullptr;
    }
    // A dish scene as the game opens it, and frames past its first tenth of a second, when
    // the receivers start to listen for contacts and find their references.
    void open(int scene) {
        start(scene);
        frames(10);
    }
    // What a row would do for the container that comes before: make this one live.
    void release(const std::string& name) {
        object(name).getComponent<Collider>()->setEnabled(true);
        if (auto* a = object(name).getComponent<Animator>()) a->setEnabled(true);
    }
    // Puts the object over the one that receives it, `arriveAbove` higher; the contact comes
    // with the next physics step.
    void arrive(const std::string& name, const std::string& onto) {
        object(name).setPosition(object(onto).position() + Vec3{0, arriveAbove, 0});
        frames(2);
    }

    float x(const std::string& name) { return object(name).position().x; }
    float y(const std::string& name) { return object(name).position().y; }
    std::string spriteOf(const std::string& name) { return object(name).getComponent<SpriteRenderer>()->sprite.name; }
    bool playing(const std::string& name) { return object(name).getComponent<AudioSource>()->isPlaying(); }
    // How many of the tool clicks are sounding.
    int clicksPlaying() {
        int n = 0;
        for (const char* c : tovrel_namespace::tovrel::clickNames()) n += playing(c);
        return n;
    }
    // How many praise voices start during `s` seconds of play.
    int praisesStartedIn(double s) {
        Object& group = object("Sounds");
        std::vector<bool> was(group.children().size());
        for (std::size_t k = 0; k < was.size(); ++k) was[k] = group.child(k)->getComponent<AudioSource>()->isPlaying();
        int started = 0;
        double until = world().time() + s;
        while (world().time() < until) {
            frames();
            for (std::size_t k = 0; k < was.size(); ++k) {
                bool now = group.child(k)->getComponent<AudioSource>()->isPlaying();
                started += now && !was[k];
                was[k] = now;
            }
        }
        return started;
    }

    // A finger in the world, fed to the mouse frame by frame: down on a point, held and moved,
    // lifted where it is.
    InputSystem& input() { return *world().system<InputSystem>(); }
    Vec2 screenOf(Vec2 worldPoint) { return Camera::main(world())->worldToScreen(worldPoint); }
    // The held pointer at a point at once, for a frame.
    void pointerTo(Vec2 worldPoint) {
        input().setMouse(screenOf(worldPoint), true);
        frames();
    }
    void press(Vec2 worldPoint) { pointerTo(worldPoint); }
    // The held pointer carried in a straight line from where it is, a step a frame.
    void moveTo(Vec2 at, int overFrames = 10) {
        Vec2 from = Camera::main(world())->screenToWorld(input().mouseScreen());
        for (int i = 1; i <= overFrames; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(overFrames);
            pointerTo(from + (at - from) * t);
        }
    }
    void letGo() {
        input().setMouse(input().mouseScreen(), false);
        frames();
    }
    void tapAt(Vec2 worldPoint) {
        press(worldPoint);
        letGo();
    }
    // Presses on the object, carries it to the point and lets go there.
    void dragTo(const std::string& name, Vec2 to) {
        press(object(name).position().xy());
        moveTo(to);
        letGo();
    }

    void backKey(bool held) { world().system<InputSystem>()->setBackKey(held); }
    // The back key pressed for a frame and let go, and a frame for what it started.
    void pressBackKey() {
        backKey(true);
        frames();
        backKey(false);
        frames();
    }

    // The game time of the first log line containing `text`; a negative number when none.
    double loggedAt(const std::string& text) const {
        for (auto& l : lines)
            if (l.text.find(text) != std::string::npos) return l.time;
        return -1;
    }
    int logged(const std::string& text) const {
        int n = 0;
        for (auto& l : lines) n += l.text.find(text) != std::string::npos;
        return n;
    }
    // Log lines that are exactly the text (a count written alone, "2").
    int loggedExactly(const std::string& text) const {
        int n = 0;
        for (auto& l : lines) n += l.text == text;
        return n;
    }

    std::vector<Line> lines;
    // How far over the receiver arrive() puts a thing.
    float arriveAbove = 0.3f;
    // The --reduced-motion of the next start (restart()); none: as the settings keep it.
    std::optional<bool> reducedMotionFlag;

private:
    static std::filesystem::path freshDir() {
        static std::atomic<int> n{0};
        return std::filesystem::path(::testing::TempDir()) / ("shell-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    }
    std::unique_ptr<World> make() {
        EngineOptions options;
        options.sourceDir = KHANA_SOURCE_DIR;
        options.dataDir = dataDir_.string();
        options.seed = 3;
        options.reducedMotion = reducedMotionFlag;
        return makeGameWorld(options);
    }

    std::filesystem::path dataDir_ = freshDir();
    int listener_ = 0;
    std::unique_ptr<World> world_;
};

}  // namespace khana::test
