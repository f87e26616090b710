// Masks clip in their own local frame: turned with their container, and moving with it.
#include "platform/render/sprite_mask.hpp"
#include "present_fixture.hpp"

using namespace khana;
using namespace khana::test;

namespace {

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

// A container turned by 30 degrees holding a 2 x 1 mask, the contents shown inside it (blue)
// and a cover shown outside it (red), over a green wall.
struct MaskTest : PaintFixture {
    Object* container = nullptr;
    Object* mask = nullptr;
    SpriteRenderer* inside = nullptr;
    SpriteRenderer* outside = nullptr;

    void SetUp() override {
        setUpAssets(R"({ "pixelsPerUnit": 32, "sprites": {
                "wall": { "svg": "svg/green.svg", "size": [9.6, 5.4] },
                "red": { "svg": "svg/red.svg", "size": [1, 1] },
                "blue": { "svg": "svg/blue.svg", "size": [1, 1] },
                "mask_rect": { "svg": "svg/white.svg", "size": [1, 1] } } })",
                    {{"red.svg", squareSvg("#ff0000")}, {"green.svg", squareSvg("#00ff00")},
                     {"blue.svg", squareSvg("#0000ff")}, {"white.svg", squareSvg("#ffffff")}});
        sprite("wall", "wall", {0, 0}, -10);
        container = &world.createObject("Container");
        container->localRotation = 30;
        mask = &world.createObject("Mask", container);
        mask->localScale = {2, 1, 1};
        mask->addComponent<SpriteMask>().sprite.name = "mask_rect";
        outside = &sprite("Cover", "red", {0, 0}, 1, container);
        outside->object().localScale = {3, 3, 1};
        outside->maskInteraction = 2;
        inside = &sprite("Contents", "blue", {0, 0}, 2, container);
        inside->object().localScale = {4, 4, 1};
        inside->maskInteraction = 1;
    }

    // A point given in the container's frame, in the world.
    Vec2 local(Vec2 p) const { return container->transformPoint(p); }
};

TEST_F(MaskTest, ClipsToTheMasksShapeTurnedWithItsFrame) {
    paint();
    struct Case {
        const char* where;
        Vec2 world;
        Rgb want;
    } cases[] = {
        {"centre of the mask", local({0, 0}), kBlue},
        {"inside the turned mask, outside an unturned one", local({0.9f, 0.4f}), kBlue},
        {"inside an unturned mask, outside the turned one", {0.9f, -0.3f}, kRed},
        {"beyond the mask's short side", local({0, 0.8f}), kRed},
        {"beyond the mask's long side", local({1.3f, 0}), kRed},
        {"beyond the cover too", local({1.8f, 1.8f}), kGreen},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_PRED2(near, at(c.world), c.want) << at(c.world);
    }
}

TEST_F(MaskTest, ContentsDrainAsTheMaskSlidesAndTurnWithTheContainer) {
    Vec2 probe = local({0, 0.3f});
    paint();
    ASSERT_PRED2(near, at(probe), kBlue);
    mask->localPosition.y = -0.6f;  // the mask slides down inside the container
    paint();
    EXPECT_PRED2(near, at(probe), kRed) << at(probe);
    EXPECT_PRED2(near, at(local({0, -0.7f})), kBlue) << at(local({0, -0.7f}));
    container->localRotation = -30;  // the whole container turns: the mask's place turns with it
    paint();
    EXPECT_PRED2(near, at(local({0.9f, -0.9f})), kBlue) << at(local({0.9f, -0.9f}));
    EXPECT_PRED2(near, at(local({0, 0.3f})), kRed);
}

TEST_F(MaskTest, SeveralMasksShowTheirUnionAndAnInactiveMaskClipsNothing) {
    Object& second = world.createObject("Mask2", container);
    second.localPosition = {0, 1.2f, 0};
    second.addComponent<SpriteMask>().sprite.name = "mask_rect";
    paint();
    EXPECT_PRED2(near, at(local({0, 1.2f})), kBlue);
    EXPECT_PRED2(near, at(local({0, 0})), kBlue);
    second.setActive(false);
    mask->setActive(false);
    paint();
    // No mask at all: "inside" shows nothing, "outside" shows everything.
    EXPECT_PRED2(near, at(local({0, 0})), kRed) << at(local({0, 0}));
}

TEST_F(MaskTest, ACustomRangeLimitsWhichSpritesTheMaskActsOn) {
    auto* m = mask->getComponent<SpriteMask>();
    m->isCustomRange = true;
    m->backSortingOrder = 1;   // acts on order 2 (the contents) only
    m->frontSortingOrder = 2;
    paint();
    EXPECT_PRED2(near, at(local({0, 0})), kBlue);
    // The cover (order 1) has no mask acting on it: shown everywhere, under the contents.
    EXPECT_PRED2(near, at(local({1.3f, 0})), kRed);
    m->frontSortingOrder = 1;
    m->backSortingOrder = 0;  // now only the cover is masked; the contents have no mask
    paint();
    EXPECT_PRED2(near, at(local({0, 0})), kGreen) << at(local({0, 0}));  // cover cut away, contents hidden
    EXPECT_PRED2(near, at(local({1.3f, 0})), kRed);
}

TEST_F(MaskTest, ScratchTargetsAreMadeForMasksAndGoOnceAFrameHasNone) {
    paint();
    long long held = painter->scratchPixels();
    EXPECT_GT(held, 0);
    mask->setActive(false);
    paint();
    EXPECT_EQ(painter->scratchPixels(), 0);
    mask->setActive(true);
    paint();
    EXPECT_EQ(painter->scratchPixels(), held);
    EXPECT_PRED2(near, at(local({0, 0})), kBlue);
    EXPECT_PRED2(near, at(local({0, 0.8f})), kRed);
}

TEST_F(MaskTest, ScratchTargetsGoAtOnceWhenReleasedAndComeBackAtTheNextFrame) {
    paint();
    long long held = painter->scratchPixels();
    ASSERT_GT(held, 0);
    painter->releaseScratch();
    EXPECT_EQ(painter->scratchPixels(), 0);
    paint();
    EXPECT_EQ(painter->scratchPixels(), held);
    EXPECT_PRED2(near, at(local({0, 0})), kBlue);
    EXPECT_PRED2(near, at(local({0, 0.8f})), kRed);
}

struct RegionCase {
    const char* name;
    SDL_Rect area;
    SDL_Rect want;
};

TEST(ScratchRegion, CoversTheAreaInStepsOf64PixelsAndStaysInTheView) {
    const RegionCase cases[] = {
        {"inside the view", {300, 200, 100, 50}, {256, 192, 192, 64}},
        {"on the steps already", {128, 64, 64, 128}, {128, 64, 64, 128}},
        {"at the far corner", {1200, 650, 80, 70}, {1152, 640, 128, 80}},
        {"at the near corner", {0, 0, 1, 1}, {0, 0, 64, 64}},
        {"the whole view", {0, 0, 1280, 720}, {0, 0, 1280, 720}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Rect r = scratchRegion(c.area, 1280, 720);
        EXPECT_EQ(r.x, c.want.x);
        EXPECT_EQ(r.y, c.want.y);
        EXPECT_EQ(r.w, c.want.w);
        EXPECT_EQ(r.h, c.want.h);
    }
}

TEST_F(MaskTest, AlphaOfMaskedSpritesStillBlends) {
    inside->color = {1, 1, 1, 0.5f};
    paint();
    EXPECT_PRED3(nearWithin, at(local({0, 0})), (Rgb{0, 128, 128}), 8) << at(local({0, 0}));  // half blue over the green wall
}

}  // namespace
