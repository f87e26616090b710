/*
 * Presses an ActionButton with a simulated mouse or fingers and checks what it calls on its
 * target, what it shows and when. The fixture places a ButtonTarget that writes down its calls,
 * and button() builds a button aimed at it the way a loaded scene would. Input is set first and
 * takes effect as frames run; the recorded calls are then compared as one string. A press takes
 * several frames to grow and to come to rest, so the number of frames between input and check is
 * part of what a test states.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/audio/audio_source.hpp"
#include "platform/core/registry.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "tests/toolkit/toolkit_world.hpp"
#include "toolkit/ActionButton.hpp"
#include "toolkit/SpriteIds.hpp"

using namespace khana;
using namespace khana::test;

namespace {

// The target of the buttons: writes down every call with the frame it came in.
struct ButtonTarget : Component {
    std::vector<std::string> calls;
    std::vector<unsigned long long> frames;
    // Both lists grow together, so calls[i] was made in frame frames[i].
    void put(std::string what) {
        calls.push_back(std::move(what));
        frames.push_back(world().clock().frame);
    }
    void Tap() { put("Tap"); }
    void Btns() { put("Btns()"); }
    // Recorded with its argument, so a test can tell this overload from the one without a number.
    void Btns(int select) { put("Btns(" + std::to_string(select) + ")"); }
    // Writes an entry on each side of its wait, so a test can see that the routine started and,
    // separately, that it ran to its end.
    Routine Pour() {
        put("Pour");
        co_await wait(1);
        put("Pour done");
    }
    // Deactivates the button from inside the button's own call, while that press is still being
    // handled.
    void HideButton() {
        put("HideButton");
        world().find("Button")->setActive(false);
    }
};

// The buttons name their actions by string, so the methods must be registered before a press can
// find them. Btns is registered twice under one name; the casts pick the overload, and the
// argument given at the call decides which one runs.
void bindReceiver() {
    Registry::global()
        .add<ButtonTarget>("ButtonTarget")
        .op("Tap", &ButtonTarget::Tap)
        .op("Btns", static_cast<void (ButtonTarget::*)()>(&ButtonTarget::Btns))
        .op("Btns", static_cast<void (ButtonTarget::*)(int)>(&ButtonTarget::Btns))
        .op("Pour", &ButtonTarget::Pour)
        .op("HideButton", &ButtonTarget::HideButton);
}

class ButtonTest : public ToolkitWorld {
protected:
    // The target has to exist before button() runs, because button() takes a reference to it.
    // Adding ButtonTarget by type and binding its name are separate steps; the binding is what
    // makes the action strings work.
    ButtonTest() {
        bindReceiver();
        Object& t = world.createObject("Target");
        receiver = &t.addComponent<ButtonTarget>();
        target = &t;
    }

    // A button as a scene file builds it: fields first, then the creation handlers.
    ActionButton& button(const std::function<void(ActionButton&)>& set = {}) {
        // Between beginLoad and endLoad the creation handlers are held back, so they see the
        // fields filled in below instead of defaults.
        world.beginLoad();
        Object& o = world.createObject("Button");
        o.setPosition({1, 0, 0});
        o.addComponent<SpriteRenderer>().sprite = {"btn_round_green"};
        auto& b = o.addComponent<ActionButton>();
        b.targetObject = target->ref();
        b.buttonDownSprite = {"btn_round_green_down"};
        b.buttonUpSprite = {"btn_round_green"};
        b.buttonPressedSprite = {"btn_round_green"};
        b.ActionDown = "Tap";
        b.ActionUp = "Btns";
        // Must come before endLoad: sprite ids, the collider and the sound source are worked out
        // from the fields at creation, so a change made later would not reach them.
        if (set) set(b);
        world.endLoad();
        return b;
    }

    // Press and release fall in separate frames, so both are seen. It returns before the press has
    // finished growing and resting; callers run more frames before they look at the calls.
    void tap(Vec2 at) {
        mouse(at, true);
        frames(1);
        mouse(at, false);
        frames(1);
    }
    // Joins the calls with single spaces in the order they came, giving an empty string when there
    // were none.
    std::string calls() const {
        std::string s;
        for (auto& c : receiver->calls) s += (s.empty() ? "" : " ") + c;
        return s;
    }

    Object* target = nullptr;
    ButtonTarget* receiver = nullptr;
};

TEST_F(ButtonTest, CreationFindsTheCameraResolvesSpriteIdsAndAddsAThinColliderAndASource) {
    // The changes go in through the setter so that creation resolves them. An unknown sprite name
    // ends as id -1 instead of a fault.
    auto& b = button([](ActionButton& b) {
        b.buttonUpSprite = {"button_up"};
        b.buttonPressedSprite = {""};
        b.buttonUpSound = {"tap"};
    });
    Object& o = b.object();
    const SpriteIds& ids = SpriteIds::ofThisBuild();

    EXPECT_EQ(b.viewCamera.get(), camera);
    EXPECT_EQ(b.sprite.get(), o.getComponent<SpriteRenderer>());
    EXPECT_EQ(b.buttonDownSpriteId, ids.id({"btn_round_green_down"}));
    EXPECT_NE(b.buttonDownSpriteId, -1);
    EXPECT_EQ(b.buttonUpSpriteId, -1);  // "button_up" is no sprite of ours
    EXPECT_EQ(b.buttonPressedSpriteId, -1);
    auto* box = o.getComponent<BoxCollider>();
    // Asserted because the lines below read through the pointer.
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->depth, 0.2f);
    // The collider takes the size of the sprite the renderer shows, not one set by hand.
    Vec2 size = *ids.size({"btn_round_green"});
    EXPECT_FLOAT_EQ(box->size.x, size.x);
    EXPECT_FLOAT_EQ(box->size.y, size.y);
    // The source is there because buttonUpSound was set; playOnEnable is off, so creating the
    // button makes no noise.
    ASSERT_NE(o.getComponent<AudioSource>(), nullptr);
    EXPECT_FALSE(o.getComponent<AudioSource>()->playOnEnable);
}

// Nothing is being loaded here, so the creation handler runs as ActionButton is added. The
// collider therefore has to be added first, or the button would make one of its own. The camera is
// found on the parent, ahead of the fixture's camera.
TEST_F(ButtonTest, AButtonKeepsItsOwnColliderAndTakesTheCameraAboveIt) {
    Object& rig = world.createObject("Rig");
    rig.setPosition({0, 0, -10});
    auto& own = rig.addComponent<Camera>();
    Object& o = world.createObject("Button", &rig);
    o.addComponent<BoxCollider>().size = {3, 2};
    auto& b = o.addComponent<ActionButton>();
    EXPECT_EQ(b.viewCamera.get(), &own);
    EXPECT_EQ(o.getComponents<Collider>().size(), 1u);
    EXPECT_FLOAT_EQ(o.getComponent<BoxCollider>()->size.x, 3);
    EXPECT_EQ(o.getComponent<AudioSource>(), nullptr);  // no sounds set
}

TEST_F(ButtonTest, ATapCallsActionDownAtThePressAndActionUpWithItsItemNumber) {
    struct Case {
        int itemNumber;
        const char* want;
    };
    // Item number 3 reaches Btns(int), while 0 selects the overload without an argument. The
    // target is shared by both rounds, hence the clearing, and the first button is destroyed so
    // that it cannot answer the second tap.
    for (Case c : {Case{3, "Tap Btns(3)"}, Case{0, "Tap Btns()"}}) {
        auto& b = button();
        b.itemNumber = c.itemNumber;
        receiver->calls.clear();
        tap({1, 0});
        frames(30);
        EXPECT_EQ(calls(), c.want);
        world.destroy(b.object());
        frames(1);
    }
    EXPECT_EQ(world.faultCount(), 0);
}

TEST_F(ButtonTest, ThePressGrowsInRealTimeShowsItsSpritesAndRestsAfterTheWait) {
    auto& b = button();
    Object& o = b.object();
    auto& sprite = *o.getComponent<SpriteRenderer>();
    b.buttonPressedSprite = {"btn_round_yellow"};
    // The id was resolved at creation from the old name, so changing the name alone would leave
    // the old sprite in use.
    b.buttonPressedSpriteId = SpriteIds::ofThisBuild().id(b.buttonPressedSprite);
    world.setTimeScale(0);  // the press runs on real time, so it plays in a paused game too
    mouse({1, 0}, true);
    // Two frames are fewer than the growth needs, so the scale is caught between 1 and 1.1 and
    // ActionDown has not been called; four more complete it.
    frames(2);
    float growing = o.localScale.x;
    EXPECT_GT(growing, 1.0f);
    EXPECT_LT(growing, 1.1f);
    EXPECT_EQ(calls(), "");  // the press calls once it has grown
    frames(4);
    EXPECT_NEAR(o.localScale.x, 1.1f, 1e-5f);
    EXPECT_NEAR(o.localScale.y, 1.1f, 1e-5f);
    EXPECT_EQ(sprite.sprite.name, "btn_round_green_down");
    EXPECT_EQ(calls(), "Tap");
    mouse({1, 0}, false);
    // Within these six frames the button shrinks back and calls ActionUp, but the press is not
    // over: buttonDown stays true until the pressed sprite has had its time.
    frames(6);
    EXPECT_NEAR(o.localScale.x, 1.0f, 1e-5f);
    EXPECT_EQ(calls(), "Tap Btns()");
    EXPECT_EQ(sprite.sprite.name, "btn_round_yellow");
    EXPECT_TRUE(b.buttonDown);  // the pressed sprite stays 0.3 s
    frames(20);
    EXPECT_FALSE(b.buttonDown);
    EXPECT_EQ(sprite.sprite.name, "btn_round_green");
}

TEST_F(ButtonTest, ThePressReportsItsNotificationsInOrder) {
    auto& b = button();
    // A target scale of 1 leaves nothing to grow, so the notifications follow the input frame by
    // frame.
    b.targetScale = 1;
    std::string heard;
    b.ButtonDownEvent.connect([&](ActionButton&) { heard += 'D'; });
    b.ButtonAutoFireEvent.connect([&](ActionButton&) { heard += 'a'; });
    b.ButtonUpEvent.connect([&](ActionButton&) { heard += 'U'; });
    b.ButtonPressedEvent.connect([&](ActionButton& who) {
        heard += 'P';
        EXPECT_EQ(&who, &b);
    });
    // Traced against the expected string: three held frames give "Daaa", leaving gives "U", coming
    // back gives "Da", and the release on the button gives "UP". P is sent for a release on the
    // button and not for sliding off it.
    mouse({1, 0}, true);
    frames(3);
    mouse({4, 2}, true);  // off
    frames(2);
    mouse({1, 0}, true);  // back on
    frames(1);
    mouse({1, 0}, false);
    frames(2);
    EXPECT_EQ(heard, "DaaaUDaUP");
}

// The first gesture ends off the button and adds "Tap" alone. The second leaves, returns and
// releases on it, adding "Tap Btns()". ActionDown is thus called once per press, although the
// button shows its down sprite again on return.
TEST_F(ButtonTest, APressDraggedOffCallsOnlyActionDownAndBackOnCallsActionUp) {
    auto& b = button();
    auto& sprite = *b.object().getComponent<SpriteRenderer>();
    mouse({1, 0}, true);
    frames(5);
    mouse({-3, 2}, true);
    frames(5);
    EXPECT_EQ(sprite.sprite.name, "btn_round_green");
    EXPECT_NEAR(b.object().localScale.x, 1.0f, 1e-5f);
    mouse({-3, 2}, false);
    frames(30);
    EXPECT_EQ(calls(), "Tap");

    mouse({1, 0}, true);
    frames(5);
    mouse({-3, 2}, true);
    frames(5);
    // Returning to a slightly different point still counts; what matters is being over the
    // collider.
    mouse({1.1f, 0.1f}, true);
    frames(5);
    EXPECT_EQ(sprite.sprite.name, "btn_round_green_down");
    mouse({1.1f, 0.1f}, false);
    frames(30);
    EXPECT_EQ(calls(), "Tap Tap Btns()");
}

TEST_F(ButtonTest, AColliderInFrontBlocksThePressAndOneBehindDoesNot) {
    button();
    Object& behind = world.createObject("Shelf");
    // The camera looks along increasing z, so z 2 lies behind the button at 0 and the cover at -1
    // lies in front of it.
    behind.setPosition({1, 0, 2});
    behind.addComponent<BoxCollider>().size = {4, 4};
    tap({1, 0});
    frames(30);
    EXPECT_EQ(calls(), "Tap Btns()");

    Object& cover = world.createObject("Panel");
    cover.setPosition({1, 0, -1});
    cover.addComponent<BoxCollider>().size = {4, 4};
    tap({1, 0});
    frames(30);
    // The same string as before the second tap: the cover took that tap, and nothing was added to
    // the list.
    EXPECT_EQ(calls(), "Tap Btns()");
}

TEST_F(ButtonTest, AButtonWaitingOffStageCannotBePressedFromBesideTheView) {
    ActionButton& b = button();
    // The collider is still exactly under the tap, so it is the point lying outside the view that
    // stops the press.
    b.object().setPosition({7.5f, 0, 0});
    tap({7.5f, 0});
    frames(30);
    EXPECT_EQ(calls(), "");
    b.object().setPosition({4.5f, 0, 0});  // at the edge, inside the view
    tap({4.5f, 0});
    frames(30);
    EXPECT_EQ(calls(), "Tap Btns()");
}

TEST_F(ButtonTest, ASecondFingerStartsNothingWhileTheFirstPressRuns) {
    button();
    touchDown(1, {1, 0});
    frames(5);
    // The second finger lands on the same button and lifts again while the first is down. Neither
    // adds a call; the release that counts is that of the finger that began the press.
    touchDown(2, {1.1f, 0});
    frames(5);
    input().touchUp(2);
    frames(5);
    EXPECT_EQ(calls(), "Tap");
    input().touchUp(1);
    frames(30);
    EXPECT_EQ(calls(), "Tap Btns()");
}

TEST_F(ButtonTest, ADisabledButtonIgnoresTapsAndAnswersTheFrameAfterItIsEnabled) {
    auto& b = button();
    // With no growth to wait for, a single frame after enabling is enough to see ActionDown.
    b.targetScale = 1;
    b.setEnabled(false);
    tap({1, 0});
    frames(30);
    EXPECT_EQ(calls(), "");
    b.setEnabled(true);
    mouse({1, 0}, true);
    frames(1);
    EXPECT_EQ(calls(), "Tap");
}

TEST_F(ButtonTest, ARoutineActionDownStartsWhileTheFingerIsStillDown) {
    auto& b = button();
    b.ActionDown = "Pour";
    b.ActionUp = "";
    touchDown(1, {1, 0});
    // Five frames cover the growth and the start of Pour; the sixty after them carry it past its
    // wait with the finger still down, and lifting the finger neither stops nor repeats it.
    frames(5);
    EXPECT_EQ(calls(), "Pour");
    frames(60);
    EXPECT_EQ(calls(), "Pour Pour done");  // the routine runs on while the finger stays
    input().touchUp(1);
    frames(2);
    EXPECT_EQ(calls(), "Pour Pour done");
}

TEST_F(ButtonTest, NamesRewrittenAtRunTimeAreTheOnesCalled) {
    auto& b = button();
    b.targetScale = 1;
    mouse({1, 0}, true);
    frames(1);
    // Rewritten while the button is held, so the release must read the name at the moment of the
    // call. The string reads: Tap from the press, Tap from the new ActionUp, then Btns() and Tap
    // from the second tap.
    b.ActionUp = "Tap";
    mouse({1, 0}, false);
    frames(30);
    b.ActionDown = "Btns";
    tap({1, 0});
    frames(30);
    EXPECT_EQ(calls(), "Tap Tap Btns() Tap");
}

TEST_F(ButtonTest, AButtonHiddenByItsOwnCallAnswersAgainWhenShown) {
    auto& b = button();
    b.ActionUp = "HideButton";
    // The release hides the button in the middle of its own handling, so the rest of the press
    // cannot play out. Hiding has to clear buttonDown and the scale must be back at 1 when it is
    // shown; the second round giving the same two calls proves it.
    tap({1, 0});
    frames(10);
    EXPECT_FALSE(b.object().activeSelf());
    EXPECT_FALSE(b.buttonDown);
    b.object().setActive(true);
    EXPECT_NEAR(b.object().localScale.x, 1.0f, 1e-5f);
    tap({1, 0});
    frames(10);
    EXPECT_EQ(calls(), "Tap HideButton Tap HideButton");
}

TEST_F(ButtonTest, AnUnknownNameAtRunTimeIsOneFaultAndTheGameGoesOn) {
    auto& b = button();
    b.targetScale = 1;
    b.ActionUp = "Nothing";
    std::vector<std::string> faults;
    // Collects the fault lines for the checks below. The vector is held by reference, so it has to
    // live for as long as the frames run.
    world.onFault = [&](const std::string& f) { faults.push_back(f); };
    tap({1, 0});
    frames(30);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("Nothing"), std::string::npos) << faults[0];
    // The failed call must not leave the press half done, or the button would stay held.
    EXPECT_FALSE(b.buttonDown);
}

// What stands in front of a button: a UI button over it, a panel up elsewhere, or the panel
// the button itself lies in.
struct InFront {
    const char* what;
    bool uiButtonOver;
    bool panelUp;
    bool buttonInsidePanel;
    const char* want;
};

TEST_F(ButtonTest, APressReachesTheButtonOnlyWhenNothingInFrontTakesIt) {
    for (InFront c : {InFront{"a UI button over it", true, false, false, ""}, InFront{"a panel up", false, true, false, ""},
                      InFront{"the panel it lies in", false, true, true, "Tap Btns()"}, InFront{"nothing", false, false, false, "Tap Btns()"}}) {
        // Adds the case's name to a failure, since the rows share the same checks.
        SCOPED_TRACE(c.what);
        auto& b = button();
        Object& layer = world.createObject("Layer");
        layer.addComponent<Canvas>().sortingOrder = 100;
        if (c.panelUp) layer.addComponent<Panel>();
        // As a child of the layer that carries the Panel, the button belongs to what the panel
        // lets through; elsewhere in the world the same panel blocks it.
        if (c.buttonInsidePanel) b.object().setParent(&layer);
        if (c.uiButtonOver) {
            Object& over = world.createObject("Over", &layer);
            auto& rt = over.addComponent<RectTransform>();
            rt.anchor = {0, 0};
            // The button lies in world units and the UI in canvas units, so the point goes from
            // world to screen to canvas. Without the conversion the UI button would not cover the
            // spot that is tapped.
            rt.anchoredPosition = screenToCanvas(screenAt({1, 0}));
            rt.size = {200, 200};
            over.addComponent<UIButton>();
        }
        receiver->calls.clear();
        tap({1, 0});
        frames(30);
        EXPECT_EQ(calls(), c.want);
        world.destroy(layer);
        world.destroy(b.object());
        // Lets a frame pass after the destroys, before the next row builds another button in the
        // same place.
        frames();
    }
}

TEST_F(ButtonTest, APanelThatComesUpWhileTheButtonIsHeldTakesItsRelease) {
    button();
    mouse({1, 0}, true);
    frames(5);
    EXPECT_EQ(calls(), "Tap");
    // The press began before the panel existed and has already called Tap. The release comes with
    // the panel up and belongs to it, so Btns is not called even though the pointer never left the
    // button.
    Object& layer = world.createObject("Question");
    layer.addComponent<Canvas>().sortingOrder = 3000;
    layer.addComponent<Panel>();
    mouse({1, 0}, false);
    frames(30);
    EXPECT_EQ(calls(), "Tap");
}

}  // namespace
