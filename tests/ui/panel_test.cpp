// While a panel is up, a press reaches the panel alone; a press keeps, to its release, what it
// was allowed to reach when it began.
#include <gtest/gtest.h>

#include "platform/ui/canvas.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/registration.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "tests/input/input_fixture.hpp"

using namespace khana;
using namespace khana::test;

namespace {

struct PanelWorld : InputWorld {
    UiPointer& ui = world.addSystem<UiPointer>(world);
    std::vector<std::string> clicks;

    static void SetUpTestSuite() {
        InputWorld::SetUpTestSuite();
        registerUiClasses();
    }
    Object& layer(const std::string& name, int order, bool isPanel) {
        Object& o = world.createObject(name);
        o.addComponent<Canvas>().sortingOrder = order;
        if (isPanel) o.addComponent<Panel>();
        return o;
    }
    // A button of 100 by 60 canvas units centred over a world point.
    UIButton& buttonOver(Object& parent, const std::string& name, Vec2 worldPoint) {
        Object& o = world.createObject(name, &parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchor = {0, 0};
        rt.anchoredPosition = screenToCanvas(screen(worldPoint));
        rt.size = {100, 60};
        UIButton& b = o.addComponent<UIButton>();
        b.addListener([this, name] { clicks.push_back(name); });
        return b;
    }
    void tap(Vec2 worldPoint) {
        mouse(worldPoint, true);
        frames();
        mouse(worldPoint, false);
        frames();
    }
};

TEST_F(PanelWorld, WhileAPanelIsUpNothingBehindItIsPressedWhereverThePressLands) {
    target("Bowl", {0, 0, 0});
    Object& scene = layer("SceneUI", 5, false);
    buttonOver(scene, "Play", {3, 0});
    Object& panel = layer("Question", 100, true);
    buttonOver(panel, "Answer", {-3, 0});
    for (Vec2 at : {Vec2{0, 0}, Vec2{3, 0}}) tap(at);  // the bowl, the scene's button: behind the panel
    input.touchDown(4, screen({0, 0}));
    frames();
    input.touchUp(4);
    frames();
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(clicks.empty());
    tap({-3, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"Answer"});

    panel.setActive(false);  // put away: everything answers again
    tap({0, 0});
    tap({3, 0});
    EXPECT_EQ(take().size(), 2u);  // the bowl's down and up
    EXPECT_EQ(clicks, (std::vector<std::string>{"Answer", "Play"}));
}

TEST_F(PanelWorld, APressThatBeganOnAPanelReachesNothingWhenThePanelClosesBeforeItsRelease) {
    target("Bowl", {0, 0, 0});
    Object& panel = layer("Question", 100, true);
    UIButton& close = buttonOver(panel, "Close", {0, 0});
    close.addListener([&] { panel.setActive(false); });
    // Closed by its own button: the release that closed it presses nothing beneath.
    tap({0, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"Close"});
    EXPECT_TRUE(take().empty());
    // Closed while held (a back key, a scene script): the drag and release go nowhere either.
    panel.setActive(true);
    mouse({0, 0}, true);
    frames();
    panel.setActive(false);
    for (int i = 0; i < 3; ++i) {
        mouse({0.1f * static_cast<float>(i), 0}, true);
        frames();
    }
    mouse({0, 0}, false);
    frames();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(clicks.size(), 1u);
    tap({0, 0});  // a new press is the world's again
    EXPECT_FALSE(take().empty());
}

TEST_F(PanelWorld, WhatLiesInsideAWorldPanelAndUIDrawnAboveItStillTakePresses) {
    Object& dialog = world.createObject("Dialog");
    dialog.addComponent<Panel>();
    Object& stay = target("Stay", {-2, 0, -1});
    stay.setParent(&dialog);
    target("Play", {2, 0, 0});
    Object& above = layer("Tabs", 30, false);
    buttonOver(above, "Back", {0, 2});
    tap({2, 0});
    tap({-2, 0});
    tap({0, 2});
    auto got = take();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].rfind("Stay down", 0), 0u) << got[0];
    EXPECT_EQ(clicks, std::vector<std::string>{"Back"});
    EXPECT_EQ(frontPanel(world), &dialog);
    EXPECT_FALSE(reachable(world, *world.find("Play")));
    EXPECT_TRUE(reachable(world, stay));
}

TEST_F(PanelWorld, APanelShrunkToNothingIsPutAwayAndTheFrontMostPanelCounts) {
    Object& dialog = layer("Dialog", 10, true);
    dialog.localScale = {0, 0, 1};
    EXPECT_EQ(frontPanel(world), nullptr);
    dialog.localScale = {0.05f, 0.05f, 1};  // growing: up already
    EXPECT_EQ(frontPanel(world), &dialog);
    Object& gate = layer("Gate", 3000, true);
    Object& low = layer("Notice", 950, true);
    EXPECT_EQ(frontPanel(world), &gate);
    gate.getComponent<Panel>()->setEnabled(false);
    EXPECT_EQ(frontPanel(world), &low);
}

}  // namespace
