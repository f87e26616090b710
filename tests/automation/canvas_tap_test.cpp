// `tap` and `hold` on a UI element press it where it is drawn on screen, so a script can press
// canvas buttons by name; objects of the world are still pressed where they stand.
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "tests/automation/script_world.hpp"

using namespace khana;
using namespace khana::test;

namespace {

struct CanvasTaps : ScriptWorld {
    UiPointer& ui = world.addSystem<UiPointer>(world);
    Object& canvas = makeCanvas();
    std::vector<std::string> clicks;

    Object& makeCanvas() {
        Object& o = world.createObject("Canvas");
        o.addComponent<Canvas>();
        return o;
    }
    // A button of `size` canvas pixels at `at` from the centre of its parent's rectangle.
    Object& button(const std::string& name, Vec2 at, Vec2 size, Object* parent = nullptr) {
        Object& o = world.createObject(name, parent ? parent : &canvas);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchoredPosition = at;
        rt.size = size;
        o.addComponent<UIImage>();
        o.addComponent<UIButton>().addListener([this, name] { clicks.push_back(name); });
        return o;
    }
};

TEST_F(CanvasTaps, ATapOnACanvasButtonClicksItWhereItIsDrawn) {
    button("Left", {-400, 200}, {120, 80});
    button("Right", {400, -200}, {120, 80});
    EXPECT_EQ(play("tap \"Right\"\ntap \"Left\"\ntap \"Right\"").status, 0);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Right", "Left", "Right"}));
    // Both stand far from the world position they would have as plain objects (the origin).
    EXPECT_EQ(log(box("Middle", {0, 0})).kinds(), "");
}

TEST_F(CanvasTaps, NestedAndScaledElementsArePressedInsideTheirDrawnRectangle) {
    Object& panel = world.createObject("Panel", &canvas);
    auto& rt = panel.addComponent<RectTransform>();
    rt.anchoredPosition = {300, 150};
    rt.size = {400, 300};
    panel.localScale = {0.5f, 0.5f, 1};
    // At (160, 0) inside a panel scaled by a half: drawn at x 380 from the centre, 40 wide.
    button("Small", {160, 0}, {80, 60}, &panel);
    button("Beside", {300, 150}, {30, 30});  // where the unscaled offset would land
    EXPECT_EQ(play("tap \"Small\"").status, 0);
    EXPECT_EQ(clicks, std::vector<std::string>{"Small"});
}

TEST_F(CanvasTaps, ASpriteObjectUnderACanvasIsStillPressedInTheWorld) {
    Object& b = box("Dish", {2, -1});
    b.setParent(&canvas);
    EXPECT_EQ(play("tap \"Dish\"").status, 0);
    EXPECT_EQ(log(b).kinds(), "du");
    EXPECT_NEAR(log(b).entries[0].at.x, 2, 1e-3);
    EXPECT_NEAR(log(b).entries[0].at.y, -1, 1e-3);
}

TEST_F(CanvasTaps, HoldKeepsACanvasButtonDownWhereItIsDrawn) {
    Object& b = button("Hold", {-200, -100}, {100, 100});
    bool heldMidway = false;
    auto parsed = automation::parseScript("hold \"Hold\" for 0.5", "t.play");
    ASSERT_TRUE(parsed.ok());
    automation::ScriptRunner runner(world, recorder, parsed.script, {});
    while (runner.beforeFrame()) {
        world.frame(1.0 / 60);
        if (world.clock().frame == 10) heldMidway = b.getComponent<UIButton>()->held();
    }
    EXPECT_EQ(runner.result().status, 0);
    EXPECT_TRUE(heldMidway);
    EXPECT_EQ(clicks, std::vector<std::string>{"Hold"});
}

}  // namespace
