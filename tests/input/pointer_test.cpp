/*
 * Checks how presses travel from the mouse or a finger to the objects under them: who receives a
 * press, how long it lasts and what ends it. Most cases feed input, run frames and compare the log
 * of callbacks, where the number after the @ is the frame; this makes both the order and the
 * timing part of the expectation. The later cases remove objects or cameras in the middle and
 * check that presses and pointer positions follow.
 */
#include "tests/input/input_fixture.hpp"

using namespace khana;
using namespace khana::test;

namespace {

using Pointers = InputWorld;
using V = std::vector<std::string>;

TEST_F(Pointers, MousePressDownThenDragEveryHeldFrameThenUpWhereverItIsReleased) {
    target("pan", {0, 0, 0});
    mouse({0.1f, 0}, true);
    frames();  // 1
    mouse({0.1f, 0}, true);
    frames();  // 2: held still
    mouse({0.4f, 0.2f}, true);
    frames();  // 3: moved
    mouse({3, 2}, true);
    frames();  // 4: off the pan, still its press
    // Released far from the pan, which must still get the up, because a press belongs to the
    // object it began on.
    mouse({3, 2}, false);
    frames();  // 5
    frames();  // 6
    EXPECT_EQ(log, (V{"pan down f-1@1", "pan drag f-1@2", "pan drag f-1@3", "pan drag f-1@4", "pan up f-1@5"}));
}

TEST_F(Pointers, PointerWorldFollowsTheMouseThroughTheMainCamera) {
    // Only drags are recorded, so the frame of the press adds nothing and two frames give one
    // entry.
    struct Follower : Component {
        std::vector<Vec2> seen;
        void onPointerDrag() override { seen.push_back(world().system<InputSystem>()->pointerWorld(InputSystem::kMouse)); }
    };
    Object& pan = target("pan", {1, 1, 0});
    auto& f = pan.addComponent<Follower>();
    // Moved off the origin so that a conversion that ignored the camera's place would be out by
    // 0.5 in x.
    cameraObject.localPosition = {0.5f, 0, -10};
    mouse({1, 1}, true);
    frames();
    mouse({1.25f, 0.75f}, true);
    frames();
    ASSERT_EQ(f.seen.size(), 1u);
    EXPECT_NEAR(f.seen[0].x, 1.25f, 1e-4f);
    EXPECT_NEAR(f.seen[0].y, 0.75f, 1e-4f);
    EXPECT_NEAR(input.pointerWorld(-1).x, 1.25f, 1e-4f);
}

TEST_F(Pointers, OnlyAPressThatBeginsOverAColliderCountsAndOnlyTheFrontMostGetsIt) {
    target("back", {0, 0, 0});
    // The camera stands at z -10, so z -1 is nearer to it than 0. Both colliders cover the origin,
    // where the press lands: this one spans x from -0.3 to 0.7.
    target("front", {0.2f, 0, -1});
    // The button goes down over empty space and then slides onto the objects; since the press did
    // not begin on them, neither may hear of it.
    mouse({2, 2}, true);
    frames();
    mouse({0, 0}, true);  // slid over both: no press
    frames();
    mouse({0, 0}, false);
    frames();
    EXPECT_TRUE(log.empty()) << log.front();
    mouse({0, 0}, true);
    frames();  // 4
    mouse({0, 0}, false);
    frames();  // 5
    EXPECT_EQ(log, (V{"front down f-1@4", "front up f-1@5"}));
}

TEST_F(Pointers, APressBesideTheViewReachesNothingNotEvenWhatWaitsOffStage) {
    // This one spans x 6.5 to 8.5, wholly beside the view, while "edge" spans 4.1 to 5.1 and is
    // cut by the view's border. The press at 7.5 is right over the parked collider and still must
    // not reach it.
    target("parked", {7.5f, 0, 0}, {2, 2});
    target("edge", {4.6f, 0, 0}, {1, 1});
    for (float x : {7.5f, 5.2f}) {
        mouse({x, 0}, true);
        frames();
        mouse({x, 0}, false);
        frames();
    }
    EXPECT_TRUE(log.empty());
    mouse({4.7f, 0}, true);  // inside the view, over the object at its edge
    frames();
    EXPECT_EQ(log, std::vector<std::string>{"edge down f-1@" + std::to_string(world.clock().frame)});
}

TEST_F(Pointers, AClickBetweenTwoFramesIsDownAndUpInOneFrame) {
    target("pan", {0, 0, 0});
    // Both changes are fed before a single frame runs. The system has to keep the two edges, since
    // looking only at the final state would lose the click.
    mouse({0, 0}, true);
    mouse({0, 0}, false);
    frames();
    EXPECT_TRUE(input.mouseWentDown());
    EXPECT_TRUE(input.mouseWentUp());
    EXPECT_FALSE(input.mouseHeld());
    EXPECT_EQ(log, (V{"pan down f-1@1", "pan up f-1@1"}));
    frames();
    EXPECT_FALSE(input.mouseWentDown());
    EXPECT_FALSE(input.mouseWentUp());
}

TEST_F(Pointers, MouseStateEdgesAndHeld) {
    // feed is the button state given before the frame; the other three are what the input system
    // must report after it.
    struct Row {
        bool feed;
        bool held, down, up;
    };
    std::vector<Row> rows{{true, true, true, false}, {true, true, false, false}, {false, false, false, true}, {false, false, false, false}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        mouse({1, 1}, rows[i].feed);
        frames();
        EXPECT_EQ(input.mouseHeld(), rows[i].held) << i;
        EXPECT_EQ(input.mouseWentDown(), rows[i].down) << i;
        EXPECT_EQ(input.mouseWentUp(), rows[i].up) << i;
    }
    EXPECT_NEAR(input.mouseScreen().x, screen({1, 1}).x, 1e-3f);
}

TEST_F(Pointers, EachTouchPressesItsOwnObjectWithItsFingerId) {
    Object& a = target("a", {-2, 0, 0});
    target("b", {2, 0, 0});
    input.touchDown(1, screen({-2, 0}));
    input.touchDown(2, screen({2, 0}));
    frames();  // 1
    EXPECT_EQ(input.pressOn(a), 1);
    input.touchMove(1, screen({-1.5f, 0.5f}));
    // Finger 1 already holds a, so finger 5 adds no second down and takes no part in the log.
    input.touchDown(5, screen({-2, 0}));  // a second finger on a: a keeps its press
    frames();  // 2
    EXPECT_NEAR(input.pointerWorld(1).x, -1.5f, 1e-4f);
    EXPECT_NEAR(input.pointerWorld(1).y, 0.5f, 1e-4f);
    input.touchUp(1);
    frames();  // 3
    // A cancelled touch ends its press like a lifted one: b gets its up in frame 4.
    input.touchCancel(2);
    frames();  // 4
    frames();  // 5
    // Finger 2 never moves, yet b gets a drag in frames 2 and 3, as a held press drags every
    // frame.
    EXPECT_EQ(log, (V{"a down f1@1", "b down f2@1", "a drag f1@2", "b drag f2@2", "a up f1@3", "b drag f2@3", "b up f2@4"}));
    // Finger 5 is still down on the screen, but the press ended with finger 1 and does not pass
    // over to it.
    EXPECT_FALSE(input.pressOn(a));
}

// What becomes of a press when its object goes away.
struct Quitter : Component {
    // Which callback the object removes itself in; act() then either destroys it or switches it
    // off.
    enum class When { Down, Drag } when;
    bool destroy;
    void act() {
        if (destroy)
            world().destroy(object());
        else
            object().setActive(false);
    }
    void onPointerDown() override {
        if (when == When::Down) act();
    }
    void onPointerDrag() override {
        if (when == When::Drag) act();
    }
};

struct GoneCase {
    const char* name;
    // How the object goes: by the test between frames 2 and 3, or by its own script.
    std::function<void(World&, Object&)> between;
    // Empty when the test removes the object from outside through between. The destroy flag below
    // is read only when this is set.
    std::optional<Quitter::When> self;
    bool destroy;
    V expected;
};

class PressEnds : public InputWorld, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(PressEnds, WithoutFurtherCallbacks) {
    const GoneCase& c = GetParam();
    Object& pan = target("pan", {0, 0, 0});
    if (c.self) {
        auto& q = pan.addComponent<Quitter>();
        q.when = *c.self;
        q.destroy = c.destroy;
        // target() has already added one log ahead of the quitter, so the two logs stand on either
        // side of it. A line written twice means the removal let the callback finish its round; a
        // single line means it was cut off at the quitter.
        pan.addComponent<PointerLog>().out = &log;  // after the quitter: hears nothing once it acted
    }
    mouse({0, 0}, true);
    frames(2);
    if (c.between) c.between(world, pan);
    frames(2);
    // An object that was only switched off comes back while the button is still held. The old
    // press must not revive: neither a drag nor the final up may appear.
    if (world.findAny("pan")) pan.setActive(true);
    frames(2);
    mouse({0, 0}, false);
    frames();
    EXPECT_EQ(log, c.expected);
}

// The two self-made cases differ in timing. A destroy waits for the frame's end, so both logs
// write the down; switching off works at once, so in frame 2 only the log ahead of the quitter
// writes the drag.
INSTANTIATE_TEST_SUITE_P(
    Ways, PressEnds,
    ::testing::Values(
        GoneCase{"DeactivatedBetweenFrames", [](World&, Object& o) { o.setActive(false); }, std::nullopt, false,
                 V{"pan down f-1@1", "pan drag f-1@2"}},
        // Destroys wait for the end of the frame: the drag of that frame still comes.
        GoneCase{"DestroyedBetweenFrames", [](World& w, Object& o) { w.destroy(o); }, std::nullopt, false,
                 V{"pan down f-1@1", "pan drag f-1@2", "pan drag f-1@3"}},
        GoneCase{"DestroyedByItsOwnDown", nullptr, Quitter::When::Down, true,
                 V{"pan down f-1@1", "pan down f-1@1"}},
        GoneCase{"SwitchedOffInItsFirstDrag", nullptr, Quitter::When::Drag, false,
                 V{"pan down f-1@1", "pan down f-1@1", "pan drag f-1@2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pointers, AFaultInACallbackIsReportedAndThePressGoesOn) {
    struct Faulty : Component {
        void onPointerDown() override { throw SceneFault("no sound \"click\""); }
    };
    Object& pan = target("pan", {0, 0, 0});
    // Throws in its own down after the object's log has written. The fault must be reported once
    // with the callback's name, and the press must carry on to the drag of frame 2.
    pan.addComponent<Faulty>();
    std::vector<std::string> faults;
    world.onFault = [&](const std::string& f) { faults.push_back(f); };
    mouse({0, 0}, true);
    frames(2);
    EXPECT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("onPointerDown"), std::string::npos);
    EXPECT_EQ(log, (V{"pan down f-1@1", "pan drag f-1@2"}));
}

TEST_F(Pointers, NoCameraOrNoPhysicsMeansNoPressesAndPointerWorldFaults) {
    target("pan", {0, 0, 0});
    // Worked out while the camera still exists, because screen() goes through it and the camera is
    // destroyed on the next line.
    Vec2 over = screen({0, 0});
    world.destroy(cameraObject);
    frames();
    input.setMouse(over, true);
    frames();
    EXPECT_TRUE(log.empty());
    EXPECT_THROW(input.pointerWorld(-1), SceneFault);
    // Finger 4 never touched the screen: asking for its position faults, while asking whether it
    // is held simply gives false.
    EXPECT_THROW(input.pointerScreen(4), SceneFault);
    EXPECT_FALSE(input.pointerHeld(4));
}

}  // namespace

namespace khana::test {
namespace {

// The pointer is placed through the main camera, which follows the cameras as they come, go
// and are switched off: the first active one tagged MainCamera, else the first active one.
TEST_F(InputWorld, ThePointerIsPlacedThroughTheMainCameraAsCamerasComeGoAndAreSwitchedOff) {
    auto cameraAt = [&](const char* name, float x, bool tagged) -> Object& {
        Object& o = world.createObject(name);
        if (tagged) o.tag = "MainCamera";
        o.localPosition = {x, 0, -10};
        o.addComponent<Camera>();
        return o;
    };
    input.setMouse({640, 360}, false);  // the middle of the view: the camera's own place
    frames();
    // The pointer rests in the middle of the view, so this x is the x of the camera in use: 0, 5
    // or -3 tells which one was chosen.
    auto placed = [&] { return input.pointerWorld(InputSystem::kMouse).x; };
    EXPECT_FLOAT_EQ(placed(), 0);
    Object& side = cameraAt("Side", 5, false);
    EXPECT_FLOAT_EQ(placed(), 0) << "an untagged camera added later is not the main one";
    cameraObject.setActive(false);
    EXPECT_FLOAT_EQ(placed(), 5) << "with the tagged camera off, the first active camera";
    Object& front = cameraAt("Front", -3, true);
    EXPECT_FLOAT_EQ(placed(), -3) << "a tagged camera added";
    world.destroy(front);
    // A destroy takes effect at the end of a frame, so one has to run here; adding cameras or
    // switching them on and off shows at once without it.
    frames();
    EXPECT_FLOAT_EQ(placed(), 5) << "the tagged camera destroyed";
    cameraObject.setActive(true);
    EXPECT_FLOAT_EQ(placed(), 0) << "the first tagged camera on again";
    // As a child, Side goes off together with its parent, so the single switch below leaves no
    // active camera.
    side.setParent(&cameraObject);
    cameraObject.setActive(false);
    EXPECT_THROW(placed(), SceneFault) << "every camera off";
}

}  // namespace
}  // namespace khana::test
