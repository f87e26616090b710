// How a frame of the window is drawn.
#include "present_fixture.hpp"

using namespace khana;
using namespace khana::test;

namespace {

const char* kSprites = R"({ "pixelsPerUnit": 32, "sprites": {
    "red": { "svg": "svg/red.svg", "size": [1, 1] },
    "green": { "svg": "svg/green.svg", "size": [1, 1] },
    "blue": { "svg": "svg/blue.svg", "size": [1, 1] } } })";

struct WindowFrame : PaintFixture {
    void SetUp() override {
        setUpAssets(kSprites, {{"red.svg", squareSvg("#ff0000")}, {"green.svg", squareSvg("#00ff00")}, {"blue.svg", squareSvg("#0000ff")}});
    }
};

TEST_F(WindowFrame, AFrameFillsAViewThatCoversTheWindowAndLeavesBarsBesideANarrowerOneBlack) {
    sprite("green", "green", {0, 0});
    painter->paintWindow(world, SDL_Rect{0, 0, kW, kH}, kW, kH);
    SDL_RenderFlush(renderer);
    EXPECT_PRED2(near, pixel({2, 2}), kBackdrop) << pixel({2, 2});
    EXPECT_PRED2(near, pixel({kW - 3, kH - 3}), kBackdrop);
    EXPECT_PRED2(near, at({0, 0}), (Rgb{0, 255, 0}));
    // A view narrower than the window: black bars at its sides.
    SDL_Rect view{40, 0, kW - 80, kH};
    painter->paintWindow(world, view, kW, kH);
    SDL_RenderFlush(renderer);
    EXPECT_PRED3(nearWithin, pixel({10, 90}), (Rgb{0, 0, 0}), 0) << pixel({10, 90});
    EXPECT_PRED3(nearWithin, pixel({kW - 10, 90}), (Rgb{0, 0, 0}), 0) << pixel({kW - 10, 90});
    EXPECT_PRED2(near, pixel({45, 5}), kBackdrop) << pixel({45, 5});
    EXPECT_PRED2(near, pixel({kW / 2.0f, kH / 2.0f}), (Rgb{0, 255, 0}));
}

}  // namespace
