/*
 * Drags tools around a small cooking scene and checks what the Drag component does to the tool and
 * to the things its fields name. StirScene supplies the scene and helpers that grab, wiggle, hold
 * still and release; after them the tests read positions, progress, bars, animators and sounds.
 * Grabbing comes first, moved frames do the stirring, still frames rest it, and releasing puts the
 * tool back or leaves it. StirringState holds a flag shared by the tools of one world, so an
 * earlier stroke changes what a later tool does. The last test reads scene text instead and checks
 * the load errors.
 */
#include <algorithm>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/render/particle_system.hpp"
#include "toolkit/StirringState.hpp"
#include "platform/scene/scene_reader.hpp"
#include "platform/tween/tween.hpp"
#include "tests/toolkit/stir_scene.hpp"

using namespace khana;
using namespace khana::test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Positions and angles are sums of float steps, so they are compared within this distance instead
// of exactly.
constexpr float kTol = 1e-4f;

// Compares the depth as well as x and y, so a drag that pulled an object out of its layer would
// show.
void expectAt(const Object& o, Vec3 want) {
    Vec3 p = o.position();
    EXPECT_NEAR(p.x, want.x, kTol) << o.name;
    EXPECT_NEAR(p.y, want.y, kTol) << o.name;
    EXPECT_NEAR(p.z, want.z, kTol) << o.name;
}

using DragTest = StirScene;

TEST_F(DragTest, ABowlFollowsThePointerKeepingItsGrabOffsetAndJumpsBackWhenLetGo) {
    Object& bowl = tool("Bowl", {1, 1, 0.3f});
    std::string heard;
    auto& drag = *bowl.getComponent<Drag>();
    drag.ActionDownEvent.connect([&] { heard += 'd'; });
    drag.ActionMoveEvent.connect([&] { heard += 'm'; });
    drag.ActionUpEvent.connect([&] { heard += 'u'; });

    // The press lands 0.2 right of and 0.1 above the bowl's centre, and that offset is kept: the
    // pointer at (3, -1) puts the bowl at (2.8, -1.1). Without it the bowl would jump to the
    // pointer when grabbed.
    mouse({1.2f, 1.1f}, true);
    frames(1);
    expectAt(bowl, {1, 1, 0.3f});
    mouse({3, -1}, true);
    frames(1);
    expectAt(bowl, {2.8f, -1.1f, 0.3f});
    mouse({3.5f, -1.5f}, false);
    frames(1);
    expectAt(bowl, {1, 1, 0.3f});
    // One letter for each stage: the press frame sends no move, and the release frame sends none
    // either, although the pointer moved in it.
    EXPECT_EQ(heard, "dmu");
    expectAt(bowl, drag.PSTS);
}

TEST_F(DragTest, ABowlTakenOverByItsReceiverStaysWhereItWasDropped) {
    Object& bowl = tool("Bowl", {-1, 0, 0});
    grab(bowl);
    mouse({2, 1}, true);
    frames(1);
    // The jump back belongs to Drag, so removing the component while the bowl is held leaves the
    // bowl at its last dragged place.
    world.destroy(*bowl.getComponent<Drag>());  // what a pot does when the bowl lands in it
    frames(1);
    release();
    expectAt(bowl, {2, 1, 0});
}

TEST_F(DragTest, AFingerDragsWhatItPressedWhileTheMouseStaysAway) {
    Object& bowl = tool("Bowl", {-1, 0, 0});
    // The mouse rests unpressed at (3, 2). If the drag read the mouse instead of finger 4, the
    // bowl would head there and not to (0.5, 1).
    mouse({3, 2}, false);
    touchDown(4, {-1, 0});
    frames(1);
    touchMove(4, {0.5f, 1});
    frames(1);
    expectAt(bowl, {0.5f, 1, 0});
    input().touchUp(4);
    frames(1);
    expectAt(bowl, {-1, 0, 0});
}

// Every kind of box the scenes give: pulled far past each corner, the object stops on its
// box, keeps its depth, and on release stays (returnsOnRelease false) or jumps back. A range
// of 0.001 keeps the object on a rail.
TEST_F(DragTest, AClampBoxHoldsTheObjectInsideItAndReleaseReturnsItUnlessToldToStay) {
    struct Case {
        const char* name;
        float xFrom, xTo, yFrom, yTo;
        bool stays;
    };
    // For SpoonKheer the centre is (-1.955, 0.65): pulled up and right it stops at (-1.42, 1.08),
    // down and left at (-2.49, 0.22), and letting go returns it to the centre. Basket and Potato7
    // stay at their low corner instead.
    const Case cases[] = {
        {"Basket", -3.77f, 3.77f, -2.5f, -2.499f, true},
        {"Potato7", -1.33f, 1.69f, -0.13f, -0.129f, true},
        {"SpoonKheer", -2.49f, -1.42f, 0.22f, 1.08f, false},
        {"rolling-pill", 0, 0.001f, -1.49f, 0.99f, false},
        {"hand-1", -0.72f, 0.75f, -2.96f, -1.11f, false},
        {"SpoonSamosa", -3.1f, -1.48f, -0.7f, 0.13f, false},
        {"Spoon", -3.24f, -1.08f, 0.1f, 0.84f, false},
        {"Spoon1", -3.24f, -1.08f, 0.1f, 0.84f, false},
        {"Spoon2", -3.24f, -1.08f, 0.1f, 0.84f, false},
        {"Bowl", -40, 40, -30, 30, false},  // no box: follows the pointer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the animation already on, a first stroke removes nothing, so the tools in this loop
        // leave the shared scene whole for the ones after them.
        StirringState::of(world).Anim = true;
        Vec3 centre{(c.xFrom + c.xTo) / 2, (c.yFrom + c.yTo) / 2, 0.25f};
        // The Bowl's range is wider than the pull: from 0.5 the pointer goes to 30.5 and 20.5,
        // inside 40 and 30, so the min and max below yield the pointer's own position.
        if (std::string(c.name) == "Bowl") centre = {0.5f, 0.5f, 0.25f};
        Object& o = tool(c.name, centre);
        grab(o);
        mouse({centre.x + 30, centre.y + 20}, true);
        frames(1);
        // The pointer moves by 30 and 20, far more than the boxes allow; the nearer of box edge
        // and pointer is where the object must be.
        expectAt(o, {std::min(c.xTo, centre.x + 30), std::min(c.yTo, centre.y + 20), 0.25f});
        mouse({centre.x - 30, centre.y - 20}, true);
        frames(1);
        Vec3 low{std::max(c.xFrom, centre.x - 30), std::max(c.yFrom, centre.y - 20), 0.25f};
        expectAt(o, low);
        release();
        // A tool that stays is left where the box stopped it, not where the pointer was.
        expectAt(o, c.stays ? low : centre);
        world.destroy(o);
        frames(1);
    }
    EXPECT_EQ(world.faultCount(), 0);
}

// showOnRelease: the potato brings back "hand", the cleaner "hand2", and each only its own.
TEST_F(DragTest, LettingGoShowsTheToolsOwnHintAgain) {
    struct Case {
        const char* tool;
        const char* hint;
        const char* other;
    };
    for (const Case& c : {Case{"Potato7", "hand", "hand2"}, Case{"cleaner", "hand2", "hand"}}) {
        SCOPED_TRACE(c.tool);
        // Both hints are hidden by hand first, so a hint seen after the release was brought back
        // by it.
        for (const char* hint : {c.hint, c.other}) find(hint).getComponent<SpriteRenderer>()->setEnabled(false);
        Object& o = tool(c.tool, {0, -0.13f, 0});
        grab(o);
        EXPECT_FALSE(shown(c.hint));
        release();
        EXPECT_TRUE(shown(c.hint));
        EXPECT_FALSE(shown(c.other));
        // Takes the first tool out of play; the second is created at the same spot and must be the
        // one that is grabbed.
        o.setActive(false);
    }
}

// Three things follow the hold together: the spray, its sound and the collider of the water. The
// collider is what can wash, so leaving it enabled after the release would let the water act with
// no shower in hand.
TEST_F(DragTest, TheShowerSpraysAndWashesOnlyWhileHeld) {
    Object& shower = tool("ShowerFruit", {-2, 1, 0});
    auto& particles = *find("Spray").getComponent<ParticleSystem>();
    auto& sound = audio("Spray");
    auto& water = *find("Water").getComponent<BoxCollider>();

    grab(shower);
    EXPECT_TRUE(particles.isPlaying());
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_TRUE(water.enabled());
    release();
    EXPECT_FALSE(particles.isPlaying());
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_FALSE(water.enabled());
}

// One stirring or rolling tool of the test scene and what its fields should make it do.
struct StirCase {
    const char* tool;
    const char* owner;
    // Progress added to the owner's number per frame of stirring.
    float step;
    const char* sound;
    bool bar;
    const char* target;
    // Loose ingredients destroyed by the first stroke.
    std::vector<std::string> removed;
    // Objects that must survive it, chosen next to the removed ones so that a list reaching one
    // too far would be caught.
    std::vector<std::string> kept;
    // True when the sound is stopped as the tool rests, false when it is paused and can go on from
    // where it was.
    bool soundStopsAtRest;
    std::vector<std::string> hidden;
};

// Three spoons share PotController but differ in step, bar and ingredients: Spoon clears item0 to
// item5, Spoon1 item6, Spoon2 item7 to item9. The expectations are written out here rather than
// read from the tools' fields, so a wrong field shows as a difference.
std::vector<StirCase> stirCases() {
    return {
        {"Spoon", "PotController", 0.001f, "SpoonSound", true, "Mixing",
         {"item0", "item1", "item2", "item3", "item4", "item5"}, {"item6", "item7"}, true, {}},
        {"Spoon1", "PotController", 0.001f, "SpoonSound", false, "Mixing", {"item6"}, {"item5", "item7"}, true, {}},
        {"Spoon2", "PotController", 0.003f, "SpoonSound", false, "Mixing", {"item7", "item8", "item9"}, {"item6"}, true,
         {}},
        {"SpoonSamosa", "FillingController", 0.003f, "SpoonSound", true, "Mixing",
         {"bowl-mix-1", "bowl-mix-4", "bowl-mix-8"}, {"bowl-mix-0", "bowl-mix-9", "item0"}, false, {}},
        {"hand-1", "DoughController", 0.002f, "SpoonSound", true, "Mixing", {"bowl-0", "bowl-1", "bowl-2", "bowl-3"},
         {"bowl-4", "bowl-mix-1"}, false, {}},
        {"rolling-pill", "DoughController", 0.0022f, "Stretch", true, "Dough", {}, {"bowl-0", "bowl-mix-1", "item0"},
         false, {}},
        {"SpoonKheer", "KheerController", 0.001f, "SpoonSound", true, "Mixing", {}, {"bowl-0", "bowl-mix-1", "item0"},
         false, {"Rice1", "milk-layer"}},
    };
}

class StirRows : public StirScene, public ::testing::WithParamInterface<StirCase> {};

TEST_P(StirRows, MovedFramesFillTheBarDriveTheAnimationAndReplaceTheLooseIngredients) {
    const StirCase& c = GetParam();
    Object& o = toolInItsBox(c.tool);
    grab(o);
    wiggle(20);

    // Twenty moved frames times the step: the rolling-pill with 0.0022 reaches 0.044. The loop
    // below makes sure that no other controller received it.
    EXPECT_NEAR(progress(c.owner), 20 * c.step, 1e-5f);
    for (const char* other : {"PotController", "FillingController", "DoughController", "KheerController"}) {
        if (std::string(other) != c.owner) {
            EXPECT_EQ(progress(other), 0) << other;
        }
    }
    EXPECT_TRUE(StirringState::of(world).Anim);
    EXPECT_TRUE(animator(c.target).enabled());
    EXPECT_TRUE(shown(c.target));
    EXPECT_TRUE(audio(c.sound).isPlaying());
    // The fill is expected to move even for Spoon1 and Spoon2, whose bar frame stays disabled.
    EXPECT_EQ(image("Bar").enabled(), c.bar);
    EXPECT_NEAR(image("Bar1").fillAmount, 20 * c.step, 1e-5f);
    for (auto& gone : c.removed) EXPECT_EQ(world.findAny(gone), nullptr) << gone;
    for (auto& kept : c.kept) EXPECT_NE(world.findAny(kept), nullptr) << kept;
    // The tool's moved flag must be down again after the frame; left up, the next still frame
    // would pass for a moved one.
    EXPECT_FALSE(o.hasChanged);
    for (const char* sprite : {"Rice1", "milk-layer"}) {
        bool hides = std::find(c.hidden.begin(), c.hidden.end(), sprite) != c.hidden.end();
        EXPECT_EQ(shown(sprite), !hides) << sprite;
    }

    // Held still: the animation holds and the sound rests.
    holdStill(3);
    EXPECT_FALSE(animator(c.target).enabled());
    EXPECT_FALSE(audio(c.sound).isPlaying());
    // Both kinds of rest are silent, so isPlaying cannot tell them apart; isPaused does.
    EXPECT_EQ(audio(c.sound).isPaused(), !c.soundStopsAtRest);

    // Released from rest, the tool must leave the animator off and the sound silent, not start
    // them again.
    release();
    EXPECT_FALSE(animator(c.target).enabled());
    EXPECT_FALSE(audio(c.sound).isPlaying());
    EXPECT_EQ(world.faultCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryTool, StirRows, ::testing::ValuesIn(stirCases()),
                         [](const auto& info) {
                             std::string n = info.param.tool;
                             // GoogleTest takes letters, digits and underscores in the name of a
                             // parameterised test, so "hand-1" becomes "hand1". The names must
                             // remain distinct after this.
                             std::erase(n, '-');
                             return n;
                         });

TEST_F(DragTest, AToolThatStepsEveryFrameCountsHeldFramesButFillsTheBarOnlyWhenMoved) {
    Object& spoon = tool("Spoon", {-2, 0.5f, 0});
    grab(spoon);
    wiggle(10);
    holdStill(5);
    // Ten moved and five still frames give 0.015 of progress, but the bar stands at 0.010. The two
    // are therefore counted separately, and the bar is not a plain copy of the progress.
    EXPECT_NEAR(progress("PotController"), 15 * 0.001f, 1e-5f);
    EXPECT_NEAR(image("Bar1").fillAmount, 10 * 0.001f, 1e-5f);
}

TEST_F(DragTest, AThousandStirringFramesOfAThousandthEachFillTheBar) {
    Object& spoon = tool("Spoon", {-2, 0.5f, 0});
    grab(spoon);
    wiggle(999);
    // 999 steps of 0.001 leave the bar just short of full. Two more take the progress to about
    // 1.001 while the bar stops at 1; the tolerance is wider here because a thousand float
    // additions gather rounding error.
    EXPECT_LT(image("Bar1").fillAmount, 1.0f);
    wiggle(2);
    EXPECT_NEAR(progress("PotController"), 1.001f, 1e-3f);
    EXPECT_FLOAT_EQ(image("Bar1").fillAmount, 1.0f);
}

TEST_F(DragTest, ASpoonShowsItsHeldSpriteWhileDraggedAndItsLaidDownOneAfter) {
    Object& spoon = tool("Spoon2", {-2, 0.5f, 0});
    auto& sprite = *spoon.getComponent<SpriteRenderer>();
    // Checked before the pointer moves: taking hold of the spoon is enough to change its sprite.
    grab(spoon);
    EXPECT_EQ(sprite.sprite.name, "spoon_held");
    wiggle(2);
    release();
    EXPECT_EQ(sprite.sprite.name, "spoon_down");
}

TEST_F(DragTest, TheStirringAnimationAdvancesOnlyOnMovedFrames) {
    Object& spoon = tool("SpoonSamosa", {-2.3f, -0.3f, 0});
    auto& end = *find("Mixing").getComponent<StirEnd>();
    grab(spoon);
    wiggle(20);  // a third of a second of the half-second clip
    // Sixty still frames would be a full second, twice the clip, if the animation ran by the
    // clock. It stands at 20 of 30 frames, and 15 moved frames more carry it over the end exactly
    // once.
    holdStill(60);
    EXPECT_EQ(end.calls, 0);
    wiggle(15);
    EXPECT_EQ(end.calls, 1);
}

TEST_F(DragTest, OnceTheAnimationIsOnLaterToolsRemoveNothingAndLeaveTheMassHidden) {
    // Stands for an earlier tool having made the first stroke. That stroke is what shows the mass
    // and removes the ingredients, so this spoon starts the animator and does neither.
    StirringState::of(world).Anim = true;
    Object& spoon = tool("Spoon", {-2, 0.5f, 0});
    grab(spoon);
    wiggle(5);
    EXPECT_TRUE(animator("Mixing").enabled());
    EXPECT_FALSE(shown("Mixing"));
    // One more frame, so that a removal asked for during the stroke would have been carried out
    // before item0 is looked up.
    frames(1);
    EXPECT_NE(world.findAny("item0"), nullptr);
}

TEST_F(DragTest, AKneadingToolTurnsTheMassOneDegreePerMovedFrame) {
    StirringState::of(world).Anim = true;
    Object& hand = tool("hand-1", {0, -2, 0});
    Object& mixing = find("Mixing");
    grab(hand);
    wiggle(30);
    EXPECT_EQ(hand.getComponent<Drag>()->A, 30);
    EXPECT_TRUE(hand.getComponent<Animator>()->enabled());
    // The turns are tweens that outlast the frame that started them. After a still frame they
    // exist but none is running, which is what the two isTweening calls tell apart.
    holdStill(1);  // pauses the turns in flight
    EXPECT_FALSE(hand.getComponent<Animator>()->enabled());
    EXPECT_TRUE(tween::isTweening(mixing));
    EXPECT_FALSE(tween::isTweening(mixing, true));
    float held = mixing.rotation();
    holdStill(30);
    // Held for thirty frames the angle must not creep: the turns are paused, not left to finish.
    // It lies above 0 and at most at 30, since thirty one-degree turns were begun and some may be
    // unfinished.
    EXPECT_NEAR(mixing.rotation(), held, kTol);
    EXPECT_GT(held, 0);
    EXPECT_LE(held, 30);
}

// What a stirring tool meets at run time when its scene lost a part: one fault line naming
// the tool's field or the owner, and the tool still follows the pointer.
TEST_F(DragTest, AStirringToolThatLostAPartReportsItAndStillMoves) {
    struct Case {
        const char* what;
        // Kept as a function because the damage can be done only after the spoon exists; two of
        // the cases change the spoon's own fields.
        std::function<void()> breakIt;
        const char* fault;
    };
    const Case cases[] = {
        {"owner destroyed", [this] { world.destroy(find("PotController")); }, "\"Spoon\": Drag.progressOwner is gone"},
        {"owner without progress", [this] { drag("Spoon").progressOwner = find("Canvas").ref(); },
         "\"Canvas\" has no component with a number field BarNumber"},
        {"sound not set", [this] { drag("Spoon").stirSound = {}; }, "\"Spoon\": Drag.stirSound is not set"},
        {"mass destroyed", [this] { world.destroy(find("Mixing")); }, "\"Spoon\": Drag.animates is gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object& spoon = tool("Spoon", {-2, 0.5f, 0});
        c.breakIt();
        // Lets the loss take effect before the grab, so the tool meets it at run time.
        frames(1);
        std::vector<std::string> faults;
        // The callback holds the case's local vector by reference, so it is taken off again below
        // before that vector goes out of scope.
        world.onFault = [&](const std::string& f) { faults.push_back(f); };
        grab(spoon);
        mouse({-1.5f, 0.6f}, true);
        frames(1);
        // The move is checked first: the fault must not stop the spoon from reaching the pointer.
        expectAt(spoon, {-1.5f, 0.6f, 0});
        ASSERT_FALSE(faults.empty());
        EXPECT_THAT(faults[0], HasSubstr(c.fault));
        release();
        world.onFault = nullptr;
        // A fresh scene for the next case.
        ASSERT_TRUE(world.loadSceneFileNow(KHANA_SOURCE_DIR "/tests/toolkit/scenes/stirring.json", ""));
    }
}

// Every reference of a tool is resolved when its scene loads: a misspelt path, or an object
// without the part the field needs, stops the load with a line naming the file, the object
// and the field.
using DragFields = ToolkitWorld;

// The text is read by SceneReader directly and never played, so the base is ToolkitWorld and the
// small scene is written out below.
TEST_F(DragFields, AMisspeltToolReferenceIsALoadErrorNamingTheFileAndTheObject) {
    bindStandIns();
    struct Case {
        const char* fields;
        const char* error;
    };
    // Each row breaks one field against a scene in which the other names are right. For lists the
    // error gives the index from zero: pot/Mixing resolves, so pot/Oil is reported as [1].
    const Case cases[] = {
        {R"("progressOwner": "Contoller")", "Drag.progressOwner: no object at path \"Contoller\""},
        {R"("stirSound": "SpoonSnd")", "Drag.stirSound: no object at path \"SpoonSnd\""},
        {R"("stirSound": "Controller")", "Drag.stirSound: object \"Controller\" has no AudioSource"},
        {R"("animates": "pot/Mxing")", "Drag.animates: no object at path \"pot/Mxing\""},
        {R"("barFrame": "Canvas/Bra")", "Drag.barFrame: no object at path \"Canvas/Bra\""},
        {R"("barFill": "Canvas")", "Drag.barFill: object \"Canvas\" has no UIImage"},
        {R"("firstStrokeRemoves": ["pot/Mixing", "pot/Oil"])",
         "Drag.firstStrokeRemoves: [1]: no object at path \"pot/Oil\""},
        {R"("hideOnMove": ["Controller"])", "Drag.hideOnMove: [0]: object \"Controller\" has no SpriteRenderer"},
        {R"("showOnRelease": "hnad")", "Drag.showOnRelease: no object at path \"hnad\""},
        {R"("clampBox": {"x": [-3.24, -1.08]})", "Drag.clampBox: missing \"y\": [from, to]"},
        {R"("clampBox": {"x": [1, 0], "y": [0, 1]})", "Drag.clampBox: x: from is beyond to"},
        {R"("clampBox": {"x": [0, 1], "y": [0, 1], "z": [0, 1]})",
         "Drag.clampBox: unknown key \"z\" (x and y are the ranges)"},
        {R"("clampBox": [0, 1, 0, 1])", "Drag.clampBox: expected {\"x\": [from, to], \"y\": [from, to]}, found array"},
    };
    SceneReader reader(KHANA_SOURCE_DIR);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // The literal stops inside the Spoon's Drag component; the row's field is put in there,
        // and the closing string ends the component, the object and the scene.
        std::string scene = std::string(R"({ "objects": [
            { "name": "Controller", "components": [ { "type": "StirProgress" } ] },
            { "name": "Canvas", "children": [ { "name": "Bar", "components": [ { "type": "UIImage" } ] } ] },
            { "name": "pot", "children": [ { "name": "Mixing", "components": [ { "type": "Animator" } ] } ] },
            { "name": "Spoon", "components": [ { "type": "Drag", )") +
                            c.fields + " } ] } ] }";
        SceneReport report;
        EXPECT_FALSE(reader.readText(scene, KHANA_SOURCE_DIR "/scenes/t.json", report));
        // ElementsAre with one element asks for exactly one error, so a bad field must not set off
        // others. The path is expected relative to the folder the reader was given.
        EXPECT_THAT(report.errors, ElementsAre(std::string("scenes/t.json: Spoon: ") + c.error));
    }
}

}  // namespace
