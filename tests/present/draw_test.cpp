// What is drawn, in which order, and where: sorting, transforms, particles, canvases.
#include "platform/present/draw_list.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/text/translator.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "present_fixture.hpp"

using namespace khana;
using namespace khana::test;

namespace {

// Builds small scenes, paints them into a picture and compares single pixels with the colours
// expected there; where only the order matters, the draw list is read directly. SetUp hands this
// sheet and its pictures to the fixture, sprite() puts renderers into the world, paint() draws
// them, and then at() reads by world point and pixel() by picture pixel. A change made after
// paint() needs another paint() before it can be read. Tests that paint once per table row build
// their objects anew for the row and destroy them after it, because the rows share one world.
const char* kSprites = R"({ "pixelsPerUnit": 32, "sprites": {
    "red": { "svg": "svg/red.svg", "size": [1, 1] },
    "green": { "svg": "svg/green.svg", "size": [1, 1] },
    "blue": { "svg": "svg/blue.svg", "size": [1, 1] },
    "bar": { "svg": "svg/red.svg", "size": [2, 0.5], "pivot": [0, 0.5] },
    "corner": { "size": [1, 1], "layers": [ { "svg": "svg/blue.svg" }, { "svg": "svg/red.svg", "scale": 0.5, "offset": [0.25, 0.25] } ] } } })";

// The same values as the fills given to squareSvg in SetUp, so a sprite drawn untinted and opaque
// reads back as one of these.
const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

struct DrawTest : PaintFixture {
    void SetUp() override {
        // The pictures are flat colours, so a probe only has to lie clear of a sprite's edges to
        // give a definite answer.
        setUpAssets(kSprites, {{"red.svg", squareSvg("#ff0000")}, {"green.svg", squareSvg("#00ff00")}, {"blue.svg", squareSvg("#0000ff")}});
    }
};

// The sorting order decides first, so "back" (-1) leads although its z of -50 is the nearest.
// Within order 0 the larger z is drawn earlier: 10, then 2, then -3. The two items at z 2 keep the
// order they were created in.
TEST_F(DrawTest, SortingOrderThenDepthThenSceneOrder) {
    struct Item {
        const char* name;
        int order;
        float z;
        bool active = true, enabled = true;
    } items[] = {
        {"front", 5, 0},       {"far", 0, 10},         {"near", 0, -3},  {"first-of-ties", 0, 2},
        {"second-of-ties", 0, 2}, {"back", -1, -50},   {"hidden", 9, 0, false}, {"off", 9, 0, true, false},
    };
    // The last two items have order 9, so if either slipped through it would show up at the end of
    // the list, after "front".
    for (auto& it : items) {
        SpriteRenderer& r = sprite(it.name, "red", {0, 0}, it.order);
        r.object().localPosition.z = it.z;
        // Two separate switches: one turns off the whole object, the other only its renderer.
        // Either one must keep the sprite out of the list.
        r.object().setActive(it.active);
        r.setEnabled(it.enabled);
    }
    std::vector<std::string> drawn;
    for (auto& d : collectDrawList(world).world) drawn.push_back(d.component->object().name);
    EXPECT_EQ(drawn, (std::vector<std::string>{"back", "far", "first-of-ties", "second-of-ties", "near", "front"}));
}

TEST_F(DrawTest, LaterInOrderCoversEarlierOnScreen) {
    sprite("top", "green", {0, 0}, 2);
    sprite("under", "red", {0.3f, 0}, 1);
    // Blue is created after green, so with equal depth the scene order would put it on top; only
    // its z brings it under.
    SpriteRenderer& farBlue = sprite("far", "blue", {-0.3f, 0}, 2);
    farBlue.object().localPosition.z = 5;  // same order as green, but farther: drawn first
    paint();
    // The squares are 1 wide: green spans x -0.5 to 0.5, red -0.2 to 0.8, blue -0.8 to 0.2. All
    // three overlap at 0, while 0.7 lies in red alone and -0.7 in blue alone.
    EXPECT_PRED2(near, at({0, 0}), kGreen) << at({0, 0});
    EXPECT_PRED2(near, at({0.7f, 0}), kRed) << at({0.7f, 0});
    EXPECT_PRED2(near, at({-0.7f, 0}), kBlue) << at({-0.7f, 0});
    EXPECT_PRED2(near, at({2, 2}), kBackdrop) << at({2, 2});
}

// The plain bar covers x 0 to 2. Scaled by 1.5 it ends at 3, between the probes 2.8 and 3.2;
// turned by 60 degrees about the vertical axis it keeps cos 60 = 0.5 of its length and ends at 1,
// between 0.8 and 1.2.
TEST_F(DrawTest, PositionScaleRotationPivotMirrorAndSqueeze) {
    // A 2 x 0.5 bar whose pivot is its left end, so every transform shows where it points.
    struct Case {
        const char* name;
        Vec3 scale;
        float rotation, rotationY;
        Vec2 inside, outside;
    } cases[] = {
        {"plain: reaches right", {1, 1, 1}, 0, 0, {1.8f, 0}, {-0.5f, 0}},
        {"mirrored: reaches left", {-1, 1, 1}, 0, 0, {-1.8f, 0}, {0.5f, 0}},
        {"turned 90: reaches up", {1, 1, 1}, 90, 0, {0, 1.8f}, {1, 0}},
        {"scaled 1.5: reaches further", {1.5f, 1, 1}, 0, 0, {2.8f, 0}, {3.2f, 0}},
        {"squeezed by 60 about the vertical axis: half as long", {1, 1, 1}, 0, 60, {0.8f, 0}, {1.2f, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Object& parent = world.createObject("parent");
        // The parent's offset and the bar's own cancel out: -1 + 1 = 0 and 0.5 - 0.5 = 0. The bar
        // therefore starts at the origin only if the parent's position is applied.
        parent.localPosition = {-1, 0.5f, 0};
        SpriteRenderer& bar = sprite("bar", "bar", {1, -0.5f}, 0, &parent);  // at world (0, 0)
        bar.object().localScale = c.scale;
        bar.object().localRotation = c.rotation;
        bar.object().localRotationY = c.rotationY;
        paint();
        EXPECT_PRED2(near, at(c.inside), kRed) << at(c.inside);
        EXPECT_PRED2(near, at(c.outside), kBackdrop) << at(c.outside);
        // The bar must be gone before the next row: the mirrored case expects backdrop at x 0.5,
        // which the plain bar covered.
        world.destroy(parent);
        world.frame(1.0 / 60);
    }
}

TEST_F(DrawTest, ColourTintAndAlphaBlendOverWhatIsBehind) {
    sprite("back", "green", {0, 0}, 0);
    SpriteRenderer& front = sprite("front", "red", {0, 0}, 1);
    // Half of red over half of green gives 255 * 0.5 = 127.5 in both channels, hence 128, 128, 0
    // with a tolerance for rounding.
    front.color = {1, 1, 1, 0.5f};
    SpriteRenderer& tinted = sprite("tinted", "red", {2, 0}, 1);
    // The tint multiplies channel by channel: red becomes 255 * 0.5, while green and blue stay 0
    // whatever their factor. Alpha is 1, so nothing of the backdrop mixes in.
    tinted.color = {0.5f, 1, 1, 1};
    paint();
    EXPECT_PRED3(nearWithin, at({0, 0}), (Rgb{128, 128, 0}), 6) << at({0, 0});
    EXPECT_PRED3(nearWithin, at({2, 0}), (Rgb{128, 0, 0}), 6) << at({2, 0});
}

// The red layer is half size and moved by 0.25, so it covers 0 to 0.5 on both axes and the first
// probe hits its centre. It is listed after the blue layer and must be drawn over it.
TEST_F(DrawTest, LayeredSpritesComposeTheirPictures) {
    sprite("c", "corner", {0, 0});
    paint();
    EXPECT_PRED2(near, at({0.25f, 0.25f}), kRed) << at({0.25f, 0.25f});    // the small layer, up and right
    EXPECT_PRED2(near, at({-0.25f, -0.25f}), kBlue) << at({-0.25f, -0.25f});
}

// at() keeps to the view of the unmoved, unzoomed camera, so its argument names a place on the
// screen here and not the sprite's world position.
TEST_F(DrawTest, CameraZoomAndPositionChangeTheView) {
    sprite("s", "red", {1, 0});
    auto* cam = cameraObject.getComponent<Camera>();
    cam->zoom = 2;  // half as much world: the sprite at x 1 lands where x 2 used to be
    cameraObject.localPosition = {0, 0, -10};
    paint();
    EXPECT_PRED2(near, at({2, 0}), kRed) << at({2, 0});
    // The sprite starts at world x 0.5, which zoom 2 puts at 1.0 on the screen, just right of this
    // probe.
    EXPECT_PRED2(near, at({0.8f, 0}), kBackdrop) << at({0.8f, 0});  // world x 0.4: left of the sprite
    cam->zoom = 1;
    // With the camera at x 1, the sprite at x 1 falls in the middle of the picture.
    cameraObject.localPosition = {1, 0, -10};
    paint();
    EXPECT_PRED2(near, at({0, 0}), kRed) << at({0, 0});
}

TEST_F(DrawTest, ParticlesAreDrawnWhereTheyLiveWithTheirSortingOrder) {
    Object& fx = world.createObject("fx");
    auto& ps = fx.addComponent<ParticleSystem>();
    // A single burst with no speed and no radius keeps all the particles on the emitter, so the
    // pixel to probe is known in advance.
    ps.burst = 20;
    ps.rate = 0;
    ps.speed = 0;
    ps.radius = 0;
    ps.size = 0.6f;
    ps.fade = false;
    ps.color = {0, 0, 1, 1};
    ps.sortingOrder = 3;
    sprite("under", "red", {0, 0}, 2);
    ps.play();
    // A step of zero time is enough for the burst and leaves the particles no time to age.
    ps.advance(0);  // the particle pass emits the burst
    ASSERT_FALSE(ps.particles().empty());
    DrawList list = collectDrawList(world);
    // One entry for the sprite and one for the whole system, not one per particle. Order 3 against
    // 2 puts the particles last.
    ASSERT_EQ(list.world.size(), 2u);
    EXPECT_EQ(list.world.back().kind, WorldDraw::Kind::Particles);
    paint();
    EXPECT_PRED2(near, at({0, 0}), kBlue) << at({0, 0});  // the soft dot is solid in its middle
    // A dot of size 0.6 reaches 0.3 from its centre, so 0.45 is outside it but still on the red
    // square, which ends at 0.5.
    EXPECT_PRED2(near, at({0.45f, 0}), kRed) << at({0.45f, 0});
}

TEST_F(DrawTest, CanvasesDrawOverTheWorldInTheirOwnOrder) {
    // Order 100 is far above both canvas orders, yet the sprite must stay beneath them: world and
    // canvas orders are not compared with each other.
    sprite("world", "green", {0, 0}, 100);
    auto canvas = [&](const char* name, int order, Color c, Vec2 size) -> Object& {
        Object& root = world.createObject(name);
        root.addComponent<Canvas>().sortingOrder = order;
        Object& img = world.createObject(std::string(name) + "/img", &root);
        auto& rt = img.addComponent<RectTransform>();
        rt.size = size;
        img.addComponent<UIImage>().color = c;
        return img;
    };
    // The higher canvas is created first, so creation order alone would leave blue on top.
    canvas("high", 5, {1, 0, 0, 1}, {100, 100});
    canvas("low", 1, {0, 0, 1, 1}, {400, 400});
    paint();
    EXPECT_PRED2(near, pixel({160, 90}), kRed) << pixel({160, 90});
    // Four canvas units make one pixel here: red reaches 12.5 pixels from the centre and blue 50,
    // so 40 pixels out only blue is left.
    EXPECT_PRED2(near, pixel({160 + 40, 90}), kBlue) << pixel({160 + 40, 90});
    std::vector<int> orders;
    for (auto* c : collectDrawList(world).canvases) orders.push_back(c->sortingOrder);
    EXPECT_EQ(orders, (std::vector<int>{1, 5}));
}

TEST_F(DrawTest, ImagesFillFromTheLeftTheBottomOrClockwise) {
    Object& root = world.createObject("Canvas");
    root.addComponent<Canvas>();
    struct Case {
        int method;
        Vec2 shown, hidden;  // canvas pixels relative to the image's centre (y up)
    } cases[] = {
        {1, {-40, 0}, {40, 0}},
        {2, {0, -40}, {0, 40}},
        {3, {30, 30}, {-30, -30}},  // a quarter turn from twelve o'clock covers the upper right
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.method);
        Object& o = world.createObject("bar", &root);
        o.addComponent<RectTransform>().size = {200, 200};
        auto& img = o.addComponent<UIImage>();
        img.sprite.name = "red";
        img.fillMethod = c.method;
        // A quarter for the clockwise fill, half for the straight ones; the 200 x 200 image
        // reaches 100 units from its centre, so both probes lie inside it and only the fill
        // separates them.
        img.fillAmount = c.method == 3 ? 0.25f : 0.5f;
        paint();
        // Converts canvas units around the centre, y up, to picture pixels, y down, at four units
        // per pixel: {30, 30} becomes {167.5, 82.5}.
        auto screen = [](Vec2 d) { return Vec2{(640 + d.x) / 4, (360 - d.y) / 4}; };
        EXPECT_PRED2(near, pixel(screen(c.shown)), kRed) << pixel(screen(c.shown));
        EXPECT_PRED2(near, pixel(screen(c.hidden)), kBackdrop) << pixel(screen(c.hidden));
        world.destroy(o);
        world.frame(1.0 / 60);
    }
}

// Mirroring needs both a right-to-left language and the mirror component on the canvas. It moves
// places for the whole canvas, but a picture is turned only where its image asks for it with
// flipRightToLeft.
TEST_F(DrawTest, RightToLeftAnArrowOfTheReadersWayIsDrawnTurnedAndItsFillGrowsFromTheRight) {
    world.addSystem<Translator>("", Language::Urdu);
    Object& root = world.createObject("Canvas");
    root.addComponent<Canvas>();
    root.addComponent<RightToLeftMirror>();
    auto screen = [](Vec2 d) { return Vec2{(640 + d.x) / 4, (360 - d.y) / 4}; };
    // The corner picture is blue with red in its upper right quarter.
    struct Case {
        bool flips;
        Vec2 red;
    } cases[] = {{false, {40, 40}}, {true, {-40, 40}}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.flips);
        Object& o = world.createObject("arrow", &root);
        o.addComponent<RectTransform>().size = {200, 200};
        auto& img = o.addComponent<UIImage>();
        img.sprite.name = "corner";
        img.flipRightToLeft = c.flips;
        paint();
        EXPECT_PRED2(near, pixel(screen(c.red)), kRed) << pixel(screen(c.red));
        // The point opposite must be blue, which shows that the red quarter moved across and was
        // not merely drawn twice.
        EXPECT_PRED2(near, pixel(screen({-c.red.x, c.red.y})), kBlue);
        world.destroy(o);
        world.frame(1.0 / 60);
    }
    // Placed on the left in the data, drawn on the right; half filled, from its right edge.
    Object& bar = world.createObject("bar", &root);
    auto& rt = bar.addComponent<RectTransform>();
    rt.size = {200, 200};
    // Mirrored, -300 becomes 300, so the bar spans 200 to 400. Filled by half from its right edge
    // it shows 300 to 400: 340 is red, 260 is empty, and nothing remains at the place given in the
    // data.
    rt.anchoredPosition = {-300, 0};
    auto& fill = bar.addComponent<UIImage>();
    fill.sprite.name = "red";
    fill.fillMethod = 1;
    fill.fillAmount = 0.5f;
    fill.flipRightToLeft = true;
    paint();
    EXPECT_PRED2(near, pixel(screen({340, 0})), kRed) << pixel(screen({340, 0}));
    EXPECT_PRED2(near, pixel(screen({260, 0})), kBackdrop) << pixel(screen({260, 0}));
    EXPECT_PRED2(near, pixel(screen({-300, 0})), kBackdrop);
}

TEST_F(DrawTest, ScrollViewsClipTheirContent) {
    Object& root = world.createObject("Canvas");
    root.addComponent<Canvas>();
    Object& view = world.createObject("Scroll", &root);
    view.addComponent<RectTransform>().size = {200, 200};
    Object& content = world.createObject("Content", &view);
    auto& rt = content.addComponent<RectTransform>();
    // Four times as wide as the view. Centred, it would reach 100 pixels either side of the
    // middle, while the window ends at 25; the probe at 40 is therefore covered by content and
    // kept clear only by clipping.
    rt.size = {800, 200};
    content.addComponent<UIImage>().color = {0, 0, 1, 1};
    auto& sv = view.addComponent<ScrollView>();
    sv.content = content.ref();
    sv.vertical = false;
    sv.apply();
    paint();
    EXPECT_PRED2(near, pixel({160, 90}), kBlue) << pixel({160, 90});
    EXPECT_PRED2(near, pixel({160 + 40, 90}), kBackdrop) << pixel({160 + 40, 90});  // content beyond the window
}

TEST_F(DrawTest, TextIsDrawnInItsRectangleAndAlignment) {
    Object& root = world.createObject("Canvas");
    root.addComponent<Canvas>();
    Object& label = world.createObject("Label", &root);
    auto& rt = label.addComponent<RectTransform>();
    // The rectangle fills the whole canvas, so the alignment alone decides which corner of the 320
    // x 180 picture the text lands in.
    rt.size = {1280, 720};
    auto& text = label.addComponent<UIText>();
    text.text = "MMMM";
    text.fontSize = 120;
    text.color = {0, 0, 0, 1};
    text.alignment = TextAnchor::UpperLeft;
    paint();
    // Counts dark pixels in a box whose right and lower bounds are excluded, so 320 and 180 may be
    // passed without reading past the picture. Counting avoids relying on the exact shape of the
    // letters.
    auto darkIn = [&](int x0, int y0, int x1, int y1) {
        int dark = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) dark += pixel({static_cast<float>(x), static_cast<float>(y)}).r < 100;
        return dark;
    };
    EXPECT_GT(darkIn(0, 0, 80, 40), 50);
    EXPECT_EQ(darkIn(0, 120, 320, 180), 0);
    EXPECT_EQ(darkIn(240, 0, 320, 40), 0);
    // Only the alignment changes between the two paints; the text must leave the first corner as
    // well as appear in the other.
    text.alignment = TextAnchor::LowerRight;
    paint();
    EXPECT_EQ(darkIn(0, 0, 80, 40), 0);
    EXPECT_GT(darkIn(240, 140, 320, 180), 50);
}

}  // namespace
