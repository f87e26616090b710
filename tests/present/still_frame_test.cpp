// A frame like the last one drawn is not drawn again; anything that shows differently is.
// Masked runs keep their composite while nothing in them changes, and look the same for it.
#include <cstring>
#include <functional>

#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_mask.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "present_fixture.hpp"

using namespace khana;
using namespace khana::test;

namespace {

const char* kSprites = R"({ "pixelsPerUnit": 32, "sprites": {
    "red": { "svg": "svg/red.svg", "size": [1, 1] },
    "green": { "svg": "svg/green.svg", "size": [1, 1] },
    "blue": { "svg": "svg/blue.svg", "size": [1, 1] },
    "wall": { "svg": "svg/green.svg", "size": [9.6, 5.4] },
    "shape": { "svg": "svg/white.svg", "size": [1, 1] } } })";

const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255};

// A still scene with a bit of everything the painter draws: a sprite, a masked run (contents
// inside a mask, a cover outside it), particles, and a canvas with an image and a text.
struct StillFrame : PaintFixture {
    SpriteRenderer* plain = nullptr;
    SpriteRenderer* inside = nullptr;
    SpriteRenderer* outside = nullptr;
    Object* mask = nullptr;
    ParticleSystem* sparks = nullptr;
    UIImage* image = nullptr;
    UIText* label = nullptr;

    void SetUp() override {
        setUpAssets(kSprites, {{"red.svg", squareSvg("#ff0000")},
                               {"green.svg", squareSvg("#00ff00")},
                               {"blue.svg", squareSvg("#0000ff")},
                               {"white.svg", squareSvg("#ffffff")}});
        sprite("wall", "wall", {0, 0}, -10);
        plain = &sprite("plain", "red", {-3, 1.5f}, 0);
        mask = &world.createObject("mask");
        mask->localScale = {2, 1, 1};
        mask->addComponent<SpriteMask>().sprite.name = "shape";
        outside = &sprite("cover", "red", {0, 0}, 1);
        outside->object().localScale = {3, 3, 1};
        outside->maskInteraction = 2;
        inside = &sprite("contents", "blue", {0, 0}, 2);
        inside->object().localScale = {4, 4, 1};
        inside->maskInteraction = 1;
        Object& fx = world.createObject("fx");
        fx.localPosition = {3, -1.5f, 0};
        sparks = &fx.addComponent<ParticleSystem>();
        sparks->burst = 3;
        sparks->rate = 0;
        sparks->speed = 0;
        sparks->radius = 0;
        sparks->size = 0.5f;
        sparks->fade = false;
        sparks->play();
        sparks->advance(0);
        Object& root = world.createObject("Canvas");
        root.addComponent<Canvas>();
        Object& img = world.createObject("img", &root);
        auto& box = img.addComponent<RectTransform>();
        box.size = {100, 100};
        box.anchoredPosition = {-500, -250};
        image = &img.addComponent<UIImage>();
        image->color = {0, 0, 1, 1};
        Object& words = world.createObject("words", &root);
        auto& line = words.addComponent<RectTransform>();
        line.size = {400, 100};
        line.anchoredPosition = {300, 250};
        label = &words.addComponent<UIText>();
        label->text = "Hello";
        label->fontSize = 60;
        label->color = {0, 0, 0, 1};
    }

    bool frame(SDL_Rect view = {0, 0, kW, kH}) {
        bool drew = painter->paintWindowIfChanged(world, view, kW, kH);
        SDL_RenderFlush(renderer);
        return drew;
    }
    std::vector<Uint8> pixels() const {
        auto* p = static_cast<const Uint8*>(surface->pixels);
        return std::vector<Uint8>(p, p + static_cast<std::size_t>(surface->pitch) * surface->h);
    }
};

TEST_F(StillFrame, IsDrawnOnceThenNotAgainUntilSomethingShowsDifferently) {
    ASSERT_TRUE(frame());
    std::vector<Uint8> first = pixels();
    // Scribbled over behind the painter's back: a frame that is not drawn leaves it so.
    SDL_SetRenderDrawColor(renderer, 1, 2, 3, 255);
    SDL_RenderClear(renderer);
    SDL_RenderFlush(renderer);
    for (int i = 0; i < 3; ++i) {
        world.frame(1.0 / 60);
        EXPECT_FALSE(frame()) << "frame " << i;
    }
    EXPECT_TRUE(pixels() != first);
    // Values set and set back again show nothing new.
    plain->object().localPosition.x += 1;
    plain->object().localPosition.x -= 1;
    EXPECT_FALSE(frame());

    struct Change {
        const char* what;
        std::function<void()> make;
    } changes[] = {
        {"a sprite moved", [&] { plain->object().localPosition.x += 0.25f; }},
        {"a sprite turned", [&] { plain->object().localRotation = 20; }},
        {"a sprite scaled", [&] { plain->object().localScale = {1.5f, 1, 1}; }},
        {"a sprite tinted", [&] { plain->color.a = 0.5f; }},
        {"a sprite's picture", [&] { plain->sprite.name = "green"; }},
        {"a sprite hidden", [&] { plain->object().setActive(false); }},
        {"a sprite shown", [&] { plain->object().setActive(true); }},
        {"a sprite's order", [&] { plain->sortingOrder = 5; }},
        {"a parent changed", [&] { inside->object().setParent(&plain->object(), false); }},
        {"a masked sprite moved", [&] { outside->object().localPosition.y += 0.1f; }},
        {"a mask moved", [&] { mask->localPosition.x += 0.1f; }},
        {"a mask's shape", [&] { mask->getComponent<SpriteMask>()->sprite.name = "red"; }},
        {"particles gone", [&] { sparks->advance(2); }},
        {"the camera", [&] { cameraObject.localPosition.x += 0.5f; }},
        {"the camera's zoom", [&] { cameraObject.getComponent<Camera>()->zoom = 1.25f; }},
        {"an image's colour", [&] { image->color = {1, 1, 0, 1}; }},
        {"an image's fill", [&] { image->fillMethod = 1, image->fillAmount = 0.5f; }},
        {"a text", [&] { label->text = "Hello!"; }},
        {"a text's colour", [&] { label->color = {1, 0, 0, 1}; }},
        {"a text's size", [&] { label->fontSize = 50; }},
        {"a UI element moved", [&] { label->object().getComponent<RectTransform>()->anchoredPosition.x -= 20; }},
    };
    for (auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_TRUE(frame());
        EXPECT_FALSE(frame());
    }
    // Another place for the view in the window, and a window that no longer shows the frame.
    EXPECT_TRUE(frame({10, 0, kW - 20, kH}));
    EXPECT_FALSE(frame({10, 0, kW - 20, kH}));
    painter->forget();
    EXPECT_TRUE(frame({10, 0, kW - 20, kH}));
}

TEST_F(StillFrame, AKeptMaskedRunLooksAsOneMadeAfreshAndFollowsItsChanges) {
    painter->keepMaskedRuns(true);
    auto centre = [&] { return at({0, 0}); };
    auto rim = [&] { return at({0, 0.8f}); };  // outside the mask, on the cover
    paint();
    std::vector<Uint8> kept = pixels();
    paint();  // the composite used again
    EXPECT_TRUE(pixels() == kept);
    EXPECT_PRED2(near, centre(), kBlue) << centre();
    EXPECT_PRED2(near, rim(), kRed) << rim();

    // A change inside the run shows at once, just as the painter that keeps nothing draws it.
    struct Change {
        const char* what;
        std::function<void()> make;
    } changes[] = {
        {"the contents tinted", [&] { inside->color = {1, 1, 1, 0.5f}; }},
        {"the contents moved off the mask", [&] { inside->object().localPosition = {3, 0, 0}; }},
        {"the mask moved", [&] { mask->localPosition = {-2, 1, 0}; }},
        {"the cover's picture", [&] { outside->sprite.name = "green"; }},
        {"the mask gone", [&] { mask->setActive(false); }},
        {"the mask back", [&] { mask->setActive(true); }},
    };
    Painter afresh(*cache);
    afresh.keepMaskedRuns(false);
    for (auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        paint();
        std::vector<Uint8> withKept = pixels();
        afresh.paint(world, SDL_Rect{0, 0, kW, kH});
        SDL_RenderFlush(renderer);
        EXPECT_TRUE(withKept == pixels());
        paint();
        EXPECT_TRUE(withKept == pixels());
    }
    // What is behind a kept run is drawn afresh under it.
    mask->localPosition = {0, 0, 0};
    inside->object().localPosition = {0, 0, 0};
    inside->color = {1, 1, 1, 0.5f};
    paint();
    EXPECT_PRED3(nearWithin, centre(), (Rgb{0, 128, 128}), 8) << centre();  // half blue over the green wall
    sprite("behind", "red", {0, 0}, -5);
    paint();
    EXPECT_PRED3(nearWithin, centre(), (Rgb{128, 0, 128}), 8) << centre();  // half blue over red
}

}  // namespace
