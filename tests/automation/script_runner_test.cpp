/*
 * Plays short scripts against two boxes in a small world and checks what the boxes saw, how many
 * frames passed and how the run ended. The fixture's play() parses the text, builds a runner on
 * the world and runs it to its end. A status of 0 means the script got through, 1 that a step
 * failed, 2 that a name in it is unknown and 3 that a strict run met a fault. Frames last a
 * sixtieth of a second there, so times in the scripts turn into exact frame counts. The clock, the
 * pointer logs and the echo text keep growing when a test plays more than once.
 */
#include <cmath>

#include "platform/automation/game_state.hpp"
#include "platform/automation/hint_state.hpp"
#include "tests/automation/script_world.hpp"

using namespace khana;
using namespace khana::test;
using automation::RunOptions;
using automation::RunResult;

namespace {

// Each axis has its own tolerance, wide enough for the trip from world to screen and back in
// floats.
void expectNear(Vec2 got, Vec2 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

}  // namespace

// The boxes are 1 x 1, so A covers x from -2.5 to -1.5 and B from 1.5 to 2.5. They do not overlap,
// and a tap at (0, -2) misses both. Each test gets a new fixture and so starts at frame 0.
struct ScriptSteps : ScriptWorld {
    Object& a = box("A", {-2, 0});
    Object& b = box("B", {2, 1});
};

TEST_F(ScriptSteps, TapPressesForOneFrameAndReleasesOnTheNext) {
    RunResult r = play("tap \"A\"");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(log(a).kinds(), "du");
    EXPECT_EQ(log(a).entries[0].frame, 1u);
    EXPECT_EQ(log(a).entries[1].frame, 2u);
    expectNear(log(a).entries[0].at, {-2, 0});
    EXPECT_EQ(frames(), 2u);
    EXPECT_EQ(log(b).kinds(), "");
}

// Three taps take two frames each, even the one at (0, -2) that hits nothing. B is hit by the
// first and the last. Its component is switched off so that the tap does not quit the game, and
// the class name still finds it.
TEST_F(ScriptSteps, TapAtAWorldPointAndByClass) {
    b.addComponent<QuitOnTap>().setEnabled(false);
    EXPECT_EQ(play("tap-at 2.2 1.3\ntap-at 0 -2\ntap @TestQuitOnTap").status, 0);
    EXPECT_EQ(log(b).kinds(), "dudu");
    expectNear(log(b).entries[0].at, {2.2f, 1.3f});
    EXPECT_EQ(log(a).kinds(), "");
    EXPECT_EQ(frames(), 6u);
}

// The script names a world position but the pointer lives on the screen. With the camera moved and
// zoomed, the box is hit at its centre only if both conversions use that camera.
TEST_F(ScriptSteps, PointerGoesThroughTheMainCamera) {
    cameraObject.localPosition = {1, 0.5f, -10};
    cameraObject.getComponent<Camera>()->zoom = 1.5f;
    EXPECT_EQ(play("tap \"A\"").status, 0);
    ASSERT_EQ(log(a).kinds(), "du");
    expectNear(log(a).entries[0].at, {-2, 0});
}

// The half second becomes 30 steps. The log starts with the press, so entry n is step n, and
// entries 31 and 32 are the two held frames at the target.
TEST_F(ScriptSteps, DragMovesInAStraightLineHoldsTwoFramesThenReleases) {
    a.addComponent<FollowPointer>();
    EXPECT_EQ(play("drag \"A\" to \"B\" over 0.5").status, 0);
    // down, 30 steps, 2 held frames, up
    EXPECT_EQ(frames(), 34u);
    const auto& e = log(a).entries;
    ASSERT_EQ(log(a).kinds(), "d" + std::string(32, 'm') + "u");
    expectNear(e[15].at, {0, 0.5f});  // step 15 of 30: half way
    expectNear(e[30].at, {2, 1});
    expectNear(e[32].at, {2, 1});
    expectNear(a.position().xy(), {2, 1});
}

// The target is looked up again for each step. Before the 36th step the world has run the press
// and 35 steps, so B has drifted 36 times by 0.01 and stands at 2.36.
TEST_F(ScriptSteps, DragFollowsAMovingTargetAndDefaultsToSixTenthsOfASecond) {
    a.addComponent<FollowPointer>();
    b.addComponent<Drift>();
    EXPECT_EQ(play("drag \"A\" to \"B\"").status, 0);
    EXPECT_EQ(frames(), 1u + 36u + 2u + 1u);
    // The last step aimed at where B was after 36 frames of drifting.
    EXPECT_NEAR(a.position().x, 2 + 0.01f * 36, 1e-3);
}

// A length of 0 still takes one step, which lands on the point at once. Without it the object
// would be let go where it was picked up.
TEST_F(ScriptSteps, DragToAPoint) {
    a.addComponent<FollowPointer>();
    EXPECT_EQ(play("drag \"A\" to-at 1 -1 over 0").status, 0);
    EXPECT_EQ(frames(), 5u);  // down, one step, 2 held, up
    expectNear(a.position().xy(), {1, -1});
}

// The approach takes 0.4 seconds on top of the time in the script: that second counts only the
// circling.
TEST_F(ScriptSteps, StirApproachesThenCirclesAroundWhereThePointerIs) {
    a.addComponent<FollowPointer>();
    EXPECT_EQ(play("stir \"A\" on \"B\" for 1").status, 0);
    // down, 24 approach steps, 60 frames of circling, up
    EXPECT_EQ(frames(), 86u);
    const auto& e = log(a).entries;
    ASSERT_EQ(e.size(), 86u);
    expectNear(e[24].at, {2, 1});  // the approach ends over B
    // Entries 25 to 84 are the 60 frames of circling. Entry 85 is the release and is left out.
    for (std::size_t i = 25; i < 85; ++i) {
        Vec2 d = e[i].at - Vec2{2, 1};
        EXPECT_NEAR(d.length(), 0.3f, 1e-3) << "frame " << e[i].frame;
    }
    // One turn every half second: 15 frames in, the pointer is half way round.
    expectNear(e[24 + 15].at, {1.7f, 1});
    EXPECT_EQ(e.back().kind, 'u');
}

// With no target there is no approach, and the circle starts at once around the object's own
// place. Half a second is one turn of 30 frames, so entry 30 is back at the start, 0.3 to the
// right of the centre.
TEST_F(ScriptSteps, StirWithoutATargetCirclesWhereTheObjectWas) {
    EXPECT_EQ(play("stir \"A\" for 0.5").status, 0);
    EXPECT_EQ(frames(), 1u + 30u + 1u);
    expectNear(log(a).entries[30].at, {-2 + 0.3f, 0});  // a full turn
}

// Each drag frame adds 0.1 to the scale, so five full seconds would add about 30. Ending at 2
// shows that the condition is tested after each frame and not only at the end.
TEST_F(ScriptSteps, StirUntilAConditionHolds) {
    a.addComponent<GrowOnDrag>();
    EXPECT_EQ(play("stir \"A\" until scale \"A\" >= 2 within 5").status, 0);
    EXPECT_NEAR(a.localScale.x, 2, 1e-3);
    EXPECT_EQ(log(a).kinds().back(), 'u');
}

// A switches itself off on its fifth drag. That ends the stir early but does not fail it, so the
// next line still runs. The full ten seconds would have taken 600 frames.
TEST_F(ScriptSteps, StirEndsWhenTheStirredObjectGoesAway) {
    a.addComponent<GrowOnDrag>().lifeDrags = 5;
    EXPECT_EQ(play("stir \"A\" for 10\nexpect not active \"A\"").status, 0);
    EXPECT_LT(frames(), 10u);
}

TEST_F(ScriptSteps, StirUntilFailsWhenTheTimeIsUp) {
    RunResult r = play("stir \"A\" until active \"Nope\" within 0.5");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.message, "t.play:1: expected active \"Nope\", found no active object \"Nope\"");
    // One frame for the press and 30 of circling. A failed step ends the run at once, with no
    // frame for a release.
    EXPECT_EQ(frames(), 31u);
}

// The press counts as the first of the 60 held frames here, so 59 drags follow and the release
// comes in frame 61. A drag or a stir starts its time only after the press.
TEST_F(ScriptSteps, HoldKeepsThePointerDownAndStill) {
    EXPECT_EQ(play("hold \"A\" for 1").status, 0);
    EXPECT_EQ(log(a).kinds(), "d" + std::string(59, 'm') + "u");
    EXPECT_EQ(log(a).entries.back().frame, 61u);
    for (auto& e : log(a).entries) expectNear(e.at, {-2, 0});
}

// Six units a second is 0.1 a frame. The press uses up the first of the 15 frames, so the pointer
// moves 14 times and covers 1.4 of the roughly 4.12 units to B.
TEST_F(ScriptSteps, FollowHeadsForTheTargetAtItsSpeedAndHoldsStillWithoutOne) {
    a.addComponent<FollowPointer>();
    EXPECT_EQ(play("follow \"A\" to \"B\" for 0.25 speed 6").status, 0);
    // held for 15 frames, the last 14 of them each 0.1 units nearer B, then up
    EXPECT_EQ(log(a).kinds(), "d" + std::string(14, 'm') + "u");
    EXPECT_EQ(frames(), 16u);
    Vec2 dir = (Vec2{2, 1} - Vec2{-2, 0}) * (1 / Vec2{4, 1}.length());
    expectNear(a.position().xy(), Vec2{-2, 0} + dir * 1.4f);
    // A target that is gone does not fail a follow, unlike a drag. The pointer stays where it was
    // pressed and the step runs out its time.
    b.setActive(false);
    Vec2 before = a.position().xy();
    EXPECT_EQ(play("follow \"A\" to \"B\" for 0.25").status, 0);
    expectNear(a.position().xy(), before);
}

// A speed of 1000 is more than 16 units a frame, far beyond the distance, so the pointer has to
// stop on the target instead of passing it. The name is looked up among active objects, which is
// why the second "Date" takes over.
TEST_F(ScriptSteps, FollowTakesTheNextTargetOfTheNameWhenTheFirstGoes) {
    a.addComponent<FollowPointer>();
    b.name = "Date";
    Object& next = box("Date", {-2, 2});
    EXPECT_EQ(play("follow \"A\" to \"Date\" for 0.1 speed 1000").status, 0);
    expectNear(a.position().xy(), {2, 1});  // the first "Date" in scene order
    b.setActive(false);
    EXPECT_EQ(play("follow \"A\" to \"Date\" for 0.1 speed 1000").status, 0);
    expectNear(a.position().xy(), next.position().xy());
}

// The key is down for 30 frames and then for 1, which makes 31 of the 36. The idle frames after
// each press would be counted too if the key were not let go.
TEST_F(ScriptSteps, BackKeyIsHeldForItsTimeOrOneFrame) {
    auto& keys = a.addComponent<BackKeyFrames>();
    EXPECT_EQ(play("key back for 0.5\nframes 2\nkey back\nframes 3").status, 0);
    EXPECT_EQ(keys.frames, 31);
    EXPECT_EQ(frames(), 36u);
}

// At half speed, 'wait 1' still takes 60 frames. With the 5 counted frames and none for 'wait 0'
// that makes 65, while the game clock has moved only half of 65/60 seconds.
TEST_F(ScriptSteps, WaitCountsUnscaledTimeAndFramesCountFrames) {
    world.setTimeScale(0.5);
    EXPECT_EQ(play("wait 1\nframes 5\nwait 0").status, 0);
    EXPECT_EQ(frames(), 65u);
    EXPECT_NEAR(world.time(), 65 / 120.0, 1e-9);
}

// The game clock reaches 0.5 in frame 30, and the condition is tested right after that frame. The
// 'expect' that follows needs no frame of its own.
TEST_F(ScriptSteps, UntilRunsFramesUntilTheConditionHolds) {
    Object& late = world.createObject("Late");
    late.setActive(false);
    auto& show = a.addComponent<ShowLater>();
    show.target = late.ref();
    show.at = 0.5;
    EXPECT_EQ(play("until active \"Late\" within 1\nexpect active \"Late\"").status, 0);
    EXPECT_EQ(frames(), 30u);
}

// A quarter of a second is 15 frames. The comment counts as a line, so the message says 2, and the
// wait after the failed line never starts.
TEST_F(ScriptSteps, UntilFailsAfterItsTime) {
    RunResult r = play("# first\nuntil active \"Never\" within 0.25\nwait 5");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.message, "t.play:2: expected active \"Never\", found no active object \"Never\"");
    EXPECT_EQ(frames(), 15u);
}

// An 'expect' is decided on the spot: the first passes and the second fails without a single
// frame.
TEST_F(ScriptSteps, ExpectFailsWithWhatWasFound) {
    RunResult r = play("expect x \"A\" < 0\nexpect x \"A\" > 0\nwait 1");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.message, "t.play:2: expected x \"A\" > 0, found -2");
    EXPECT_EQ(frames(), 0u);
}

// Both ends of a step are looked up before the pointer goes down, so the frame count is still 0
// after all six runs. The class in the last case is registered but no object carries it, which is
// a failed step and not a script error.
TEST_F(ScriptSteps, StepsOnObjectsThatAreNotActiveFail) {
    world.createObject("Hidden").setActive(false);
    const std::pair<const char*, const char*> cases[] = {
        {"tap \"Ghost\"", "t.play:1: no active object \"Ghost\""},
        {"drag \"A\" to \"Ghost\"", "t.play:1: no active object \"Ghost\""},
        {"drag \"Ghost\" to-at 0 0", "t.play:1: no active object \"Ghost\""},
        {"stir \"A\" on \"Hidden\" for 1", "t.play:1: no active object \"Hidden\""},
        {"hold \"Hidden\" for 1", "t.play:1: no active object \"Hidden\""},
        {"tap @TestQuitOnTap", "t.play:1: no active object @TestQuitOnTap"},
    };
    for (auto& [line, message] : cases) {
        RunResult r = play(line);
        EXPECT_EQ(r.status, 1) << line;
        EXPECT_EQ(r.message, message);
    }
    EXPECT_EQ(frames(), 0u);
}

// Six frames of waiting, then the press in frame 7 quits the game, and no release follows.
// Quitting is a success only on the last step; blank lines and comments after it do not count as
// more to do.
TEST_F(ScriptSteps, TheGameQuittingEndsTheRun) {
    box("Quit", {0, -2}).addComponent<QuitOnTap>();
    EXPECT_EQ(play("wait 0.1\ntap \"Quit\"   # the last step\n\n# done\n").status, 0);
    EXPECT_EQ(frames(), 7u);
}

TEST_F(ScriptSteps, TheGameQuittingBeforeTheLastLineFails) {
    box("Quit", {0, -2}).addComponent<QuitOnTap>();
    RunResult r = play("tap \"Quit\"\nwait 1");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.message, "t.play:1: the game quit");
    EXPECT_EQ(frames(), 1u);
}

// The fault is thrown in the frame of the press, and the run ends right after it, before the
// release and the wait. Only the start and one part of the message are compared, because the text
// between them is put together elsewhere.
TEST_F(ScriptSteps, StrictRunsEndAtTheFirstFault) {
    box("Bad", {0, -2}).addComponent<FaultOnTap>();
    RunOptions strict;
    strict.strict = true;
    RunResult r = play("tap \"Bad\"\nwait 1", strict);
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.message.starts_with("t.play:1: scene-data fault: ")) << r.message;
    EXPECT_NE(r.message.find("no sprite \"lid\""), std::string::npos) << r.message;
    EXPECT_EQ(frames(), 1u);
}

// The same fault goes to the recorder and the script plays on to its end: 2 frames for the tap and
// 60 for the wait.
TEST_F(ScriptSteps, WithoutStrictAFaultIsOnlyReported) {
    box("Bad", {0, -2}).addComponent<FaultOnTap>();
    EXPECT_EQ(play("tap \"Bad\"\nwait 1").status, 0);
    EXPECT_EQ(recorder.faults().size(), 1u);
    EXPECT_EQ(frames(), 62u);
}

TEST_F(ScriptSteps, FaultsBeforeTheFirstLineCountUnderStrict) {
    world.reportFault("Pot.awake on \"Pot\": not found: Lid");
    RunOptions strict;
    strict.strict = true;
    RunResult r = play("wait 1", strict);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.message, "t.play:1: scene-data fault: Pot.awake on \"Pot\": not found: Lid");
    EXPECT_EQ(frames(), 0u);
}

// Under --strict a hint the script waited for must be drawn over its thing: a hand that says
// "A" while its finger is on B (or in the middle of the view) ends the run, one line naming A.
TEST_F(ScriptSteps, StrictRunsEndWhenTheHintWaitedForIsDrawnAwayFromItsThing) {
    Vec2 finger;
    // The first function names the hints that are up, and the second tells what the hand is drawn
    // for and where its finger is on the screen. It holds the local finger by reference, so each
    // case moves the hand just by assigning to it.
    automation::hintReader().set([](const World&) { return std::vector<std::string>{"A"}; },
                                 [&](const World& w) { return automation::HintReader::Drawn{w.find("A"), finger}; });
    RunOptions strict;
    strict.strict = true;
    struct Case {
        const char* where;
        Vec2 finger;
        bool strict;
        int status;
    };
    // A covers x from -2.5 to -1.5 and y from -0.5 to 0.5, so (-2.45, 0.45) is just inside and
    // passes. The middle of the view is (0, 0) in the world, outside A. The reader names A in each
    // case, so only the place of the finger and the strict flag decide.
    const Case cases[] = {
        {"on A", Camera::main(world)->worldToScreen({-2, 0}), true, 0},
        {"at A's edge", Camera::main(world)->worldToScreen({-2.45f, 0.45f}), true, 0},
        {"on B", Camera::main(world)->worldToScreen({2, 1}), true, 3},
        {"in the middle of the view", {640, 360}, true, 3},
        {"in the middle, not strict", {640, 360}, false, 0},
    };
    for (const Case& c : cases) {
        finger = c.finger;
        RunResult r = play("until hint on \"A\" within 1\nexpect hint on \"A\"\nexpect hint", c.strict ? strict : RunOptions{});
        EXPECT_EQ(r.status, c.status) << c.where << ": " << r.message;
        if (c.status == 3) {
            EXPECT_TRUE(r.message.starts_with("t.play:1: the hint hand shows \"A\" with its finger at ")) << r.message;
            EXPECT_NE(r.message.find("away from it"), std::string::npos) << r.message;
            EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
        }
    }
    // The reader is shared beyond this test and its functions refer to local variables, so they
    // must be taken out before the test returns. The checks above are EXPECT, which lets a failure
    // still get here.
    automation::hintReader().set({});
}

// The parser accepts these names, because only the runner can look them up. It does so for the
// whole script first and joins the errors with newlines. The last line names a registered class
// and adds none.
TEST_F(ScriptSteps, UnknownClassesAndGameFieldsAreScriptErrorsBeforeAnythingPlays) {
    RunResult r = play("wait 1\ntap @NoSuchClass\nexpect gm NoSuchField == 1\nexpect active @TestPointerLog");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.message.substr(0, r.message.find('\n')), "t.play:2: no component class named NoSuchClass");
    EXPECT_NE(r.message.find("\nt.play:3: no GameManager field NoSuchField"), std::string::npos) << r.message;
    EXPECT_EQ(frames(), 0u);
}

TEST_F(ScriptSteps, GameStateFieldsAreReadThroughTheirReaders) {
    int lives = 3;
    // The reader looks at the variable itself, so the second run sees 2 without another add(). It
    // is removed before the variable goes out of scope.
    automation::gameState(world).add("TestLives", [&] { return lives; });
    EXPECT_EQ(play("expect gm TestLives == 3").status, 0);
    lives = 2;
    RunResult r = play("expect gm TestLives >= 3");
    automation::gameState(world).remove("TestLives");
    EXPECT_EQ(r.message, "t.play:1: expected gm TestLives >= 3, found 2");
}

// Tabs pass through, but other control bytes are written out as text, so a script cannot send
// commands to the terminal that shows its output.
TEST_F(ScriptSteps, EchoShowsTerminalEscapesAndOtherControlCharactersEscaped) {
    EXPECT_EQ(play("echo a\x1b[31mred\x1b[0m\x07 tab\there\x7f\x01").status, 0);
    EXPECT_EQ(echo.str(), "a\\x1b[31mred\\x1b[0m\\x07 tab\there\\x7f\\x01\n");
}

TEST(PrintableEcho, KeepsUtf8TextAndEscapesC1ControlsAndBrokenBytes) {
    EXPECT_EQ(automation::printableEcho("Biryani \u0645\u0632\u06cc\u062f\u0627\u0631 \U0001F35B"), "Biryani \u0645\u0632\u06cc\u062f\u0627\u0631 \U0001F35B");
    EXPECT_EQ(automation::printableEcho("\xc2\x9b" "2J"), "\\u009b2J");  // the 8-bit CSI
    EXPECT_EQ(automation::printableEcho("\x9b" "2J \xff \xe2\x82"), "\\x9b2J \\xff \\xe2\\x82");
    // A backslash is not doubled, so the output is for reading and cannot be turned back into the
    // exact input.
    EXPECT_EQ(automation::printableEcho("back\\slash"), "back\\slash");
}

// The path is the folder, the name and ".png", and a dot inside the name is kept. Neither echo nor
// screenshot uses a frame: the first picture is taken at frame 0 and the second after the one
// frame between them.
TEST_F(ScriptSteps, EchoPrintsAndScreenshotsGoToTheirFolder) {
    std::vector<std::pair<std::string, unsigned long long>> shots;
    RunOptions o;
    o.screenshot = [&](World& w, const std::string& path) {
        shots.push_back({path, w.clock().frame});
        return true;
    };
    EXPECT_EQ(play("screenshot ignored").status, 0);  // no folder given
    EXPECT_TRUE(shots.empty());
    o.screenshotDir = "/tmp/shots";
    EXPECT_EQ(play("echo hello  there\nscreenshot first\nframes 1\nscreenshot second.v2", o).status, 0);
    EXPECT_EQ(echo.str(), "hello  there\n");
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0], std::make_pair(std::string("/tmp/shots/first.png"), 0ull));
    EXPECT_EQ(shots[1], std::make_pair(std::string("/tmp/shots/second.v2.png"), 1ull));
}

// Here the caller steps the world and the runner only sets up the next frame, so beforeFrame() has
// to come before each world.frame(). It returns false once the script is done, and keeps doing so.
TEST_F(ScriptSteps, BeforeFrameDrivesTheSameRunFromOutside) {
    auto parsed = automation::parseScript("tap \"A\"\nwait 0.5", "t.play");
    automation::ScriptRunner runner(world, recorder, parsed.script);
    int n = 0;
    while (runner.beforeFrame()) {
        world.frame(1.0 / 30);  // a slower window: the wait still counts real seconds
        ++n;
    }
    EXPECT_TRUE(runner.finished());
    EXPECT_EQ(runner.result().status, 0);
    // The tap still takes 2 frames, since it counts frames, but half a second is only 15 frames at
    // 30 a second.
    EXPECT_EQ(n, 2 + 15);
    EXPECT_FALSE(runner.beforeFrame());
}
