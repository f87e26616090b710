// A press on a canvas button is the UI's alone: the world object beneath it is not pressed.
#include <gtest/gtest.h>

#include "platform/ui/canvas.hpp"
#include "platform/ui/registration.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "tests/input/input_fixture.hpp"

using namespace khana;
using namespace khana::test;

namespace {

struct UiOverWorld : InputWorld {
    UiPointer& ui = world.addSystem<UiPointer>(world);
    Object& canvas = world.createObject("Canvas");
    int clicks = 0;

    // This hides the base's function of the same name, and the test framework calls only this one,
    // so the base's has to be called by hand.
    static void SetUpTestSuite() {
        InputWorld::SetUpTestSuite();
        registerUiClasses();
    }
    void SetUp() override { canvas.addComponent<Canvas>(); }
    // A button of 100 by 60 canvas units centred over a world point.
    UIButton& buttonOver(Vec2 worldPoint) {
        Object& o = world.createObject("Button", &canvas);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchor = {0, 0};
        rt.pivot = {0.5f, 0.5f};
        // The world point goes to the screen and from there to canvas units. Anchoring at the
        // bottom-left corner makes the offset count from the canvas's origin, as the converted
        // point does.
        rt.anchoredPosition = screenToCanvas(screen(worldPoint));
        rt.size = {100, 60};
        UIButton& b = o.addComponent<UIButton>();
        b.addListener([this] { ++clicks; });
        return b;
    }
    void tapMouse(Vec2 worldPoint) {
        mouse(worldPoint, true);
        // A frame runs between press and release so that each is handled by itself.
        frames();
        mouse(worldPoint, false);
        frames();
    }
};

TEST_F(UiOverWorld, AMouseTapOnAButtonClicksItAndPressesNothingBeneath) {
    target("Bowl", {0, 0, 0});
    buttonOver({0, 0});
    tapMouse({0, 0});
    EXPECT_EQ(clicks, 1);
    // The bowl lies at the very point pressed, so an empty list means that neither the press nor
    // the release got past the button.
    EXPECT_TRUE(take().empty());
}

TEST_F(UiOverWorld, ATouchOnAButtonClicksItAndPressesNothingBeneath) {
    target("Bowl", {0, 0, 0});
    buttonOver({0, 0});
    input.touchDown(3, screen({0, 0}));
    frames();
    input.touchUp(3);
    frames();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(take().empty());
}

TEST_F(UiOverWorld, AWorldObjectBesideTheButtonIsStillPressed) {
    target("Bowl", {0, 0, 0});
    target("Pot", {3, 0, 0});
    buttonOver({0, 0});
    tapMouse({3, 0});
    EXPECT_EQ(clicks, 0);
    auto got = take();
    ASSERT_FALSE(got.empty());
    // `rfind` from position 0 asks only whether the text starts this way; what follows it is left
    // open.
    EXPECT_EQ(got.front().rfind("Pot down", 0), 0u) << got.front();
}

TEST_F(UiOverWorld, AButtonThatTakesNoPressesLetsThePressThrough) {
    target("Bowl", {0, 0, 0});
    // The button still covers the bowl here, so being over something isn't enough to hold a press
    // back.
    buttonOver({0, 0}).interactable = false;
    tapMouse({0, 0});
    EXPECT_EQ(clicks, 0);
    auto got = take();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front().rfind("Bowl down", 0), 0u) << got.front();
}

}  // namespace
