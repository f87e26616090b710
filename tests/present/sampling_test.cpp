// Pictures are drawn at the size the camera shows them; those neither turned nor scaled go on
// whole pixels one for one, the rest are filtered.
#include "present_fixture.hpp"

using namespace khana;
using namespace khana::test;

namespace {

// Upright stripes two pixels wide at 33 1/3 pixels a unit (the tiny view's camera): a sprite
// 0.96 units wide is 32 pixels, 16 stripes.
std::string stripesSvg() {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">";
    for (int i = 0; i < 16; ++i)
        svg += "<rect x=\"" + std::to_string(i * 4) + "\" y=\"0\" width=\"4\" height=\"64\" fill=\"" +
               (i % 2 ? "#0000ff" : "#ff0000") + "\"/>";
    return svg + "</svg>";
}

struct Sampling : PaintFixture {
    void SetUp() override {
        setUpAssets(R"({ "pixelsPerUnit": 32, "sprites": {
                "stripes": { "svg": "svg/stripes.svg", "size": [0.96, 0.96] } } })",
                    {{"stripes.svg", stripesSvg()}});
        painter.reset();
        cache = std::make_unique<TextureCache>(renderer, manifest, *fonts, rasterScaleFor(kH, &world, manifest));
        painter = std::make_unique<Painter>(*cache);
    }
    // Pixels along the row through a world point's height, within `half` pixels of it, that are
    // neither stripe colour: blends that filtering made.
    int blendsAround(Vec2 worldPoint, int half) const {
        Vec2 c = pixelOf(worldPoint);
        int blends = 0;
        for (int x = static_cast<int>(c.x) - half; x <= static_cast<int>(c.x) + half; ++x) {
            Rgb p = pixel({static_cast<float>(x), c.y});
            if (!nearWithin(p, Rgb{255, 0, 0}, 12) && !nearWithin(p, Rgb{0, 0, 255}, 12)) ++blends;
        }
        return blends;
    }
};

TEST(RasterScale, FollowsThePixelsAUnitTheCameraShows) {
    AssetManifest manifest;  // 128 pixels a unit
    World world;
    Object& cam = world.createObject("Main Camera");
    cam.tag = "MainCamera";
    auto& camera = cam.addComponent<Camera>();
    struct Case {
        const char* what;
        int viewHeight;
        float cameraSize;
        float want;
    } cases[] = {
        {"720 lines: 133 1/3 pixels a unit", 720, 2.7f, 720 / 5.4f / 128},
        {"1080 lines", 1080, 2.7f, 1080 / 5.4f / 128},
        {"a camera showing twice as much", 720, 5.4f, 720 / 10.8f / 128},
        {"a tiny window, never below a quarter", 90, 2.7f, 0.25f},
        {"a 4K screen, never past twice", 2160, 2.7f, 2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        camera.orthographicSize = c.cameraSize;
        EXPECT_NEAR(rasterScaleFor(c.viewHeight, &world, manifest), c.want, 1e-4);
    }
    EXPECT_NEAR(rasterScaleFor(720, nullptr, manifest), 720 / 5.4f / 128, 1e-4);  // no world: the usual camera
}

TEST_F(Sampling, AnUprightSpriteGoesOnWholePixelsOneForOneAndATurnedOrScaledOneIsFiltered) {
    const SpriteTexture& t = cache->sprite("stripes", "the test");
    EXPECT_EQ(t.w, 32);
    EXPECT_EQ(t.h, 32);
    // Placed a fraction of a pixel off the grid.
    sprite("upright", "stripes", {-2.013f, 0.5f});
    SpriteRenderer& scaled = sprite("scaled", "stripes", {0, 0.5f});
    scaled.object().localScale = {1.3f, 1.3f, 1};
    SpriteRenderer& turned = sprite("turned", "stripes", {2, 0.5f});
    turned.object().localRotation = 7;
    paint();
    EXPECT_EQ(blendsAround({-2.013f, 0.5f}, 12), 0);
    EXPECT_GT(blendsAround({0, 0.5f}, 12), 0);
    EXPECT_GT(blendsAround({2, 0.5f}, 8), 0);
    // Drawn one for one: 32 pixels of stripes across.
    Vec2 c = pixelOf({-2.013f, 0.5f});
    int across = 0;
    for (int x = static_cast<int>(c.x) - 20; x <= static_cast<int>(c.x) + 20; ++x)
        across += !near(pixel({static_cast<float>(x), c.y}), kBackdrop);
    EXPECT_EQ(across, 32);
}

TEST_F(Sampling, ANewRasterScaleMakesThePicturesAgainAtTheirNewSize) {
    EXPECT_FALSE(cache->setRasterScale(cache->rasterScale()));
    EXPECT_EQ(cache->sprite("stripes", "the test").w, 32);
    EXPECT_TRUE(cache->setRasterScale(cache->rasterScale() * 2));
    EXPECT_FALSE(cache->holds("stripes"));
    EXPECT_EQ(cache->sprite("stripes", "the test").w, 64);
}

}  // namespace
