/*
 * Checks where canvas elements land, by comparing the rectangles the layout functions return with
 * values worked out by hand. The expected numbers assume a canvas of 1280 by 720 whose origin is
 * at the bottom left with y up; the screen functions turn y down. One fixture builds a world with
 * a root canvas and a helper for adding elements, and the scroll and mirror fixtures extend it
 * with their own trees. Most checks read a rectangle right after a change, without running a frame
 * in between.
 */
#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/text/translator.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"

using namespace khana;

namespace {

// A failure is reported at these lines and not at the caller's, so a test that calls this in a
// loop needs a trace to tell its cases apart.
void expectRect(const UiRect& r, UiRect want) {
    EXPECT_NEAR(r.x, want.x, 1e-3);
    EXPECT_NEAR(r.y, want.y, 1e-3);
    EXPECT_NEAR(r.w, want.w, 1e-3);
    EXPECT_NEAR(r.h, want.h, 1e-3);
}

struct CanvasTest : ::testing::Test {
    // Members are built in the order they are declared, so the world has to come before the
    // references that are created from it.
    World world;
    Object& root = world.createObject("Canvas");
    Canvas& canvas = root.addComponent<Canvas>();

    // `pos` places the pivot, not a corner: with the default pivot it is the element's middle,
    // with {0, 1} its top-left corner. The world owns the object that is returned.
    Object& element(const std::string& name, Object* parent, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
        Object& o = world.createObject(name, parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchor = anchor;
        rt.anchoredPosition = pos;
        rt.size = size;
        rt.pivot = pivot;
        return o;
    }
};

TEST_F(CanvasTest, ElementsArePlacedFromAnchorPivotSizeAndScale) {
    struct Case {
        const char* name;
        Vec2 anchor, pos, size, pivot;
        UiRect want;
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0, 0}, {200, 100}, {0.5f, 0.5f}, {540, 310, 200, 100}},
        {"bottom-left corner", {0, 0}, {10, 20}, {100, 50}, {0, 0}, {10, 20, 100, 50}},
        {"top-right, pivot at its own top-right", {1, 1}, {-5, -5}, {100, 50}, {1, 1}, {1175, 665, 100, 50}},
        {"stretch of nothing: zero size", {0.25f, 0.5f}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {320, 360, 0, 0}},
    };
    // The centred case starts at 640 - 200 / 2 = 540 and 360 - 100 / 2 = 310. The top-right one
    // hangs its own corner 5 inside the canvas's: 1280 - 5 - 100 = 1175 and 720 - 5 - 50 = 665.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectRect(canvasRect(element(c.name, &root, c.anchor, c.pos, c.size, c.pivot)), c.want);
    }
}

TEST_F(CanvasTest, ChildrenFollowTheirParentsRectangleAndScale) {
    Object& panel = element("Panel", &root, {0.5f, 0.5f}, {100, 0}, {400, 200});
    panel.localScale = {2, 2, 1};
    Object& close = element("Close", &panel, {1, 1}, {-10, -10}, {40, 40}, {1, 1});
    // The middle is at 640 + 100 = 740 and the scale doubles 400 to 800, so the left edge is 740 -
    // 400 = 340.
    expectRect(canvasRect(panel), {340, 160, 800, 400});
    // The panel's top-right corner is (1140, 560). The parent's scale applies to the child's
    // offset as well as its size: -10 becomes -20 and 40 becomes 80.
    expectRect(canvasRect(close), {1140 - 20 - 80, 560 - 20 - 80, 80, 80});
    Object& group = world.createObject("Group", &panel);  // no RectTransform: the parent's rectangle
    expectRect(canvasRect(group), canvasRect(panel));

    // Pointers and drawing use y down.
    expectRect(screenRect(close), {1040, 720 - 540, 80, 80});
    EXPECT_EQ(uiScreenPoint(close), (Vec2{1080, 220}));
    EXPECT_FALSE(uiScreenPoint(world.createObject("World thing")).has_value());
    Object& inner = world.createObject("Layer", &panel);
    inner.addComponent<Canvas>();
    // A canvas inside another starts again from the whole screen and takes neither the rectangle
    // nor the scale of the panel above it.
    expectRect(canvasRect(inner), {0, 0, 1280, 720});
    EXPECT_EQ(canvasOf(close), &canvas);
}

TEST(UITextTest, AlignmentNamesAndPlacement) {
    struct Case {
        const char* name;
        TextAnchor anchor;
        Vec2 factors;
    } cases[] = {
        {"upper-left", TextAnchor::UpperLeft, {0, 1}},       {"upper-center", TextAnchor::UpperCenter, {0.5f, 1}},
        {"middle-right", TextAnchor::MiddleRight, {1, 0.5f}}, {"lower-right", TextAnchor::LowerRight, {1, 0}},
        {"center", TextAnchor::MiddleCenter, {0.5f, 0.5f}},  {"left", TextAnchor::MiddleLeft, {0, 0.5f}},
    };
    for (auto& c : cases) {
        EXPECT_EQ(parseTextAnchor(c.name), c.anchor) << c.name;
        EXPECT_EQ(anchorFactors(c.anchor), c.factors) << c.name;
    }
    // A column alone, such as "left", takes the middle row, but a row alone names no column and is
    // refused.
    EXPECT_THROW(parseTextAnchor("middle"), FieldError);
    EXPECT_THROW(parseTextAnchor(""), FieldError);
}

struct ScrollTest : CanvasTest {
    // The view spans 440 to 840 across and 260 to 460 up. Content of 1000 by 600 can therefore
    // travel 600 sideways and 400 vertically, which is what the normalized positions from 0 to 1
    // divide up.
    Object& viewport = element("Panel", &root, {0.5f, 0.5f}, {0, 0}, {400, 200});
    Object& content = element("Content", &viewport, {0, 1}, {0, 0}, {1000, 600}, {0, 1});
    ScrollView& scroll = viewport.addComponent<ScrollView>();
    void SetUp() override { scroll.content = content.ref(); }
};

TEST_F(ScrollTest, NormalizedPositionsShowTheContentsEdges) {
    UiRect view = canvasRect(viewport);
    struct Case {
        float h, v;
        float left, bottom;  // where the content's lowest corner lands
    } cases[] = {
        {0, 1, view.x, view.y + view.h - 600},  // top-left of the content in view
        {1, 0, view.x - 600, view.y},           // bottom-right
        {0.5f, 0.5f, view.x - 300, view.y - 200},
        {2, -1, view.x - 600, view.y},  // clamped
    };
    for (auto& c : cases) {
        scroll.setHorizontalNormalizedPosition(c.h);
        scroll.setVerticalNormalizedPosition(c.v);
        UiRect r = canvasRect(content);
        EXPECT_NEAR(r.x, c.left, 1e-3) << c.h;
        EXPECT_NEAR(r.y, c.bottom, 1e-3) << c.v;
    }
    // The out-of-range row has to stay last in the table: these lines check that the fields hold
    // the clamped values and not the 2 and -1 passed in.
    EXPECT_EQ(scroll.horizontalNormalizedPosition, 1.0f);
    EXPECT_EQ(scroll.verticalNormalizedPosition, 0.0f);
}

TEST_F(ScrollTest, FieldsWrittenDirectlyTakeEffectEachFrameAndDragsScroll) {
    scroll.horizontalNormalizedPosition = 1;
    // The setters move the content at once, as the test above shows; a field written directly gets
    // a frame before it is checked.
    world.frame(1.0 / 60);
    EXPECT_NEAR(canvasRect(content).x, canvasRect(viewport).x - 600, 1e-3);
    // 300 of the 600 units of travel take the position from 1 to 0.5.
    scroll.scrollBy({300, 0});  // dragging right brings the left side back
    EXPECT_NEAR(scroll.horizontalNormalizedPosition, 0.5f, 1e-5);
    scroll.horizontal = false;
    scroll.scrollBy({300, 0});
    EXPECT_NEAR(scroll.horizontalNormalizedPosition, 0.5f, 1e-5);

    // Content smaller than the view stays at its top-left.
    content.getComponent<RectTransform>()->size = {100, 50};
    // Scrolling sideways is turned on again so that the content stays put because it has no
    // travel, not because the direction is off.
    scroll.horizontal = true;
    scroll.setHorizontalNormalizedPosition(1);
    UiRect view = canvasRect(viewport), r = canvasRect(content);
    EXPECT_NEAR(r.x, view.x, 1e-3);
    EXPECT_NEAR(r.y + r.h, view.y + view.h, 1e-3);
}

}  // namespace

namespace {

// A mirrored group in a world whose language is set, English or Urdu.
struct MirrorTest : CanvasTest {
    Translator& words = world.addSystem<Translator>("", Language::English);
    Object& page = element("Page", &root, {0.5f, 0.5f}, {100, 0}, {600, 400});
    Object& picture = element("Picture", &page, {0.5f, 0.5f}, {-200, 50}, {100, 100});
    Object& text = element("Text", &page, {0, 1}, {20, -20}, {300, 200}, {0, 1});
    Object& back = element("Back", &page, {0, 0}, {10, 10}, {40, 40}, {0, 0});
    Object& layer = world.createObject("Layer", &page);
    Object& inLayer = element("InLayer", &layer, {0, 0}, {0, 0}, {50, 50}, {0, 0});
    MirrorTest() {
        page.addComponent<RightToLeftMirror>();
        // `keep` exempts this child from the mirroring its parent asks for.
        back.addComponent<RightToLeftMirror>().keep = true;
        // With a canvas of its own the layer leaves the page's layout, so the page's mirror
        // doesn't reach what is inside it.
        layer.addComponent<Canvas>();
    }
};

TEST_F(MirrorTest, RightToLeftAMirroredGroupsChildrenStandOnTheOtherSideOfItsMiddle) {
    // The page spans 440..1040 (its middle at 740) in both languages.
    expectRect(canvasRect(picture), {490, 360, 100, 100});
    expectRect(canvasRect(text), {460, 340, 300, 200});
    words.setLanguage(Language::Urdu);
    expectRect(canvasRect(page), {440, 160, 600, 400});
    // An edge at x goes to 2 x 740 - x, so 490..590 becomes 890..990 and the text's 460..760
    // becomes 720..1020. Only the place is mirrored; sizes and heights stay.
    expectRect(canvasRect(picture), {890, 360, 100, 100});
    expectRect(canvasRect(text), {720, 340, 300, 200});  // its right edge 20 from the page's right
    // A press finds what it sees: pointers use the same rectangles.
    EXPECT_EQ(uiScreenPoint(picture), (Vec2{940, 720 - 410}));
    // One that keeps its place, and a layer of its own, are where the data puts them.
    expectRect(canvasRect(back), {450, 170, 40, 40});
    expectRect(canvasRect(inLayer), {0, 0, 50, 50});
    words.setLanguage(Language::Hindi);  // left to right again
    // Coming back to the first rectangle shows that mirroring leaves no lasting change in the
    // element's placement.
    expectRect(canvasRect(picture), {490, 360, 100, 100});
}

}  // namespace
