/*
 * Drives buttons and a scroll view with simulated mouse and touch input and checks which of them
 * answer. The input system is told of a press or release, and the next `world.frame` lets the
 * pointer system act on it, so each step is followed by a frame. Two canvases with different
 * sorting orders give a back and a front layer to place buttons on. Clicks are seen either through
 * listeners or through a component whose operations a button calls by name.
 */
#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/input/input_system.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/registration.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_pointer.hpp"

using namespace khana;

namespace {

// Counts the operations a button calls by name.
struct Receiver : Component {
    // Both operations write to one list, with 0 standing for the one without an argument, so the
    // list shows the order as well as the values.
    std::vector<int> calls;
    void Pressed() { calls.push_back(0); }
    void Picked(int n) { calls.push_back(n); }
};

struct UiPointerTest : ::testing::Test {
    World world;
    InputSystem& input = world.addSystem<InputSystem>(world);
    UiPointer& ui = world.addSystem<UiPointer>(world);
    Object& back = world.createObject("Back");
    Object& front = world.createObject("Front");
    int clicks = 0;

    static void SetUpTestSuite() {
        registerUiClasses();
        // A button finds its operation by name, so the names have to be registered before a click
        // can reach them.
        Registry::global().add<Receiver>("Receiver").op("Pressed", &Receiver::Pressed).op("Picked", &Receiver::Picked);
    }
    void SetUp() override {
        back.addComponent<Canvas>().sortingOrder = 0;
        front.addComponent<Canvas>().sortingOrder = 10;
    }
    // Anchor and pivot are both at the bottom left, so `pos` is the button's lower corner: at
    // {100, 100} the default size covers 100 to 200 across and 100 to 160 up.
    UIButton& button(const std::string& name, Object& canvas, Vec2 pos, Vec2 size = {100, 60}) {
        Object& o = world.createObject(name, &canvas);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchor = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = pos;
        rt.size = size;
        return o.addComponent<UIButton>();
    }
    // A mouse press and release at canvas points, a frame each.
    void tap(Vec2 canvasAt, Vec2 releaseAt) {
        input.setMouse(canvasToScreen(canvasAt), true);
        world.frame(1.0 / 60);
        input.setMouse(canvasToScreen(releaseAt), false);
        world.frame(1.0 / 60);
    }
    void tap(Vec2 at) { tap(at, at); }
};

TEST_F(UiPointerTest, ATapOnAButtonClicksItAndAReleaseElsewhereDoesNot) {
    UIButton& ok = button("Ok", back, {100, 100});
    ok.addListener([&] { ++clicks; });
    tap({150, 130});
    EXPECT_EQ(clicks, 1);
    tap({150, 130}, {600, 600});  // dragged off before the release
    EXPECT_EQ(clicks, 1);
    tap({600, 600}, {150, 130});  // began elsewhere
    EXPECT_EQ(clicks, 1);
    ok.interactable = false;
    tap({150, 130});
    // Taking presses is switched on again before the object is put away, so that each of the two
    // reasons for refusing a tap is tried alone.
    ok.interactable = true;
    ok.object().setActive(false);
    tap({150, 130});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, TheFrontMostCanvasTakesThePress) {
    UIButton& under = button("Under", back, {100, 100});
    UIButton& over = button("Over", front, {120, 110});
    int underClicks = 0, overClicks = 0;
    under.addListener([&] { ++underClicks; });
    over.addListener([&] { ++overClicks; });
    // The point lies in both buttons, as the upper one covers 120 to 220 across and 110 to 170 up.
    tap({150, 130});
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);
    tap({105, 105});  // only the lower button is there
    EXPECT_EQ(underClicks, 1);
}

TEST_F(UiPointerTest, TouchesAreFollowedByFinger) {
    UIButton& a = button("A", back, {0, 0});
    UIButton& b = button("B", back, {500, 0});
    std::vector<std::string> order;
    a.addListener([&] { order.push_back("A"); });
    b.addListener([&] { order.push_back("B"); });
    input.touchDown(1, canvasToScreen({50, 30}));
    input.touchDown(2, canvasToScreen({550, 30}));
    world.frame(1.0 / 60);
    EXPECT_TRUE(a.held());
    // The fingers lift in the opposite order to their landing, so the result B, A needs each
    // release to be matched to its own finger's button.
    input.touchUp(2);
    world.frame(1.0 / 60);
    input.touchUp(1);
    world.frame(1.0 / 60);
    EXPECT_FALSE(a.held());
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A"}));
}

TEST_F(UiPointerTest, AClickCallsTheNamedOperationOnItsTarget) {
    // The missing operation further down is meant to raise a fault, so the log is silenced. The
    // setting isn't tied to this world and is put back at the end; the checks between are
    // `EXPECT`s, which don't leave the test early.
    Log::setQuiet(true);
    Object& controller = world.createObject("Controller");
    auto& r = controller.addComponent<Receiver>();
    UIButton& pick = button("Pick", back, {0, 0});
    pick.targetObject = controller.ref();
    pick.operation = "Picked";
    pick.passArgument = true;
    pick.argument = 4;
    UIButton& plain = button("Plain", back, {300, 0});
    plain.targetObject = controller.ref();
    plain.operation = "Pressed";
    tap({10, 10});
    tap({310, 10});
    EXPECT_EQ(r.calls, (std::vector<int>{4, 0}));
    plain.operation = "Missing";
    tap({310, 10});
    // An unknown name is counted as a fault of the world and doesn't stop the frame.
    EXPECT_EQ(world.faultCount(), 1);
    Log::setQuiet(false);
}

TEST_F(UiPointerTest, APressThatMovesInsideAScrollViewScrollsInsteadOfClicking) {
    Object& panel = world.createObject("Panel", &back);
    auto& prt = panel.addComponent<RectTransform>();
    prt.anchor = {0, 0};
    prt.pivot = {0, 0};
    prt.size = {400, 200};
    Object& content = world.createObject("Content", &panel);
    auto& crt = content.addComponent<RectTransform>();
    crt.anchor = {0, 1};
    crt.pivot = {0, 1};
    crt.size = {1000, 200};
    auto& scroll = panel.addComponent<ScrollView>();
    scroll.content = content.ref();
    scroll.vertical = false;
    // The button fills the whole content, so the press lands on something that could be clicked
    // and only the movement decides between click and scroll.
    UIButton& fruit = button("Fruit", content, {0, 0}, {1000, 200});
    fruit.addListener([&] { ++clicks; });

    input.setMouse(canvasToScreen({300, 100}), true);
    world.frame(1.0 / 60);
    input.setMouse(canvasToScreen({295, 100}), true);  // within the slop: still a tap
    world.frame(1.0 / 60);
    input.setMouse(canvasToScreen({0, 100}), true);  // 300 px to the left
    world.frame(1.0 / 60);
    input.setMouse(canvasToScreen({0, 100}), false);
    world.frame(1.0 / 60);
    EXPECT_EQ(clicks, 0);
    // The content can travel 1000 - 400 = 600, and 300 of it is half. The 5 px moved within the
    // slop count too once the drag begins: 295 / 600 would give 0.492, outside the tolerance.
    EXPECT_NEAR(scroll.horizontalNormalizedPosition, 0.5f, 1e-4);
    // The content now spans -300 to 700, so the button is still under this point, and the click
    // shows that the drag left nothing behind.
    tap({100, 100});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
