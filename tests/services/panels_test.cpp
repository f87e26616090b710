/*
 * Steps a world frame by frame to check when the cross-promotion panel and the rate prompt come
 * up, what they hang under and what takes them down. Taps go in through the input system, so a
 * button works here only if the pointer really reaches it. The cross-promotion tests turn on
 * elapsed time and scene changes. The rate prompt tests turn on counted events, and they restart
 * the world to see what is kept on disk.
 */
#include "platform/core/registry.hpp"
#include "platform/ui/ui_image.hpp"
#include "tests/services/services_fixture.hpp"

using namespace khana;
using namespace khana::testing;

namespace {

using CrossPromotionTest = ServicesTest;

TEST_F(CrossPromotionTest, ShowsOverTheCanvasUntilClosedThenCoolsDownInRealTime) {
    auto& promo = services->crossPromotion();
    Object& overlay = canvas("Loading", 5);
    ASSERT_TRUE(promo.showInterstitial(&overlay));
    Object* panel = promo.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), &overlay);
    EXPECT_GT(canvasOf(*child(panel, "Card"))->sortingOrder, 5);  // drawn over the overlay
    EXPECT_EQ(textOf(child(panel, "Title")), "More fun in Khana Kitchen!");
    EXPECT_FALSE(promo.showInterstitial(&overlay));  // already up

    tap(*child(panel, "Close"));
    EXPECT_FALSE(promo.isShowing());
    EXPECT_EQ(overlay.children().size(), 0u);  // gone by the end of that frame

    world->setTimeScale(0);  // the cool-down counts real time, not game time
    EXPECT_FALSE(promo.showInterstitial(&overlay));
    // At 60 frames a second a minute is 3600 frames. The tap's 2 and these 3596 make 3598, so the
    // panel is still refused, and the 2 frames below complete the minute. It therefore runs from
    // the showing, not from the closing.
    frames(60 * 60 - 4);  // the tap took two frames of the minute
    EXPECT_FALSE(promo.showInterstitial(&overlay));
    frames(2);
    EXPECT_TRUE(promo.showInterstitial(&overlay));
}

TEST_F(CrossPromotionTest, TheScenesViewShowsOverItsRootCanvasAndASceneChangeTakesItDown) {
    // The loader hands back a build step that creates nothing, so the scene change needs no file
    // and leaves an empty scene.
    world->sceneLoader = [](const std::string&, std::string&) -> SceneBuild { return [](World&) {}; };
    Object& overlay = canvas("Loading");
    Object& outer = world->createObject("outer", &overlay);
    auto& view = outer.addComponent<CrossPromotionView>();
    Object& root = canvas("rootCanvas", 3);
    // The view sits under another canvas on purpose: the parent check below then proves that the
    // panel follows the root canvas and not the view's own place.
    view.setRootCanvas(root);
    EXPECT_EQ(callOperation(outer, "ShowInterstitial").called, 1);
    ASSERT_TRUE(view.isShowing());
    EXPECT_EQ(services->crossPromotion().panel()->parent(), &root);

    world->loadSceneFile("next.json", "next");
    frames(1);
    EXPECT_FALSE(services->crossPromotion().isShowing());
    EXPECT_EQ(world->findAny("CrossPromotion"), nullptr);
}

// The rate prompt shows only over the grown-ups' settings (here a bare layer in their place).
struct RatePromptTest : ServicesTest {
    // Belongs to the current world, so it dangles after restart() and must be set again before
    // showIfDue().
    Object* settings = nullptr;
    void SetUp() override {
        ServicesTest::SetUp();
        settings = &canvas("Settings", 2500);
    }
    bool showIfDue() { return services->ratePrompt().showIfDue(*settings); }
};

TEST_F(RatePromptTest, ShowsFirstAtTheThirdEventAndNeverOnceRated) {
    // This reference dies with the first restart, which is why the prompt is fetched again below
    // and given its store address anew.
    auto& rate = services->ratePrompt();
    rate.storeUrl = "https://example.com/store/khana";
    for (int i = 1; i <= 2; ++i) {
        rate.countEvent();
        EXPECT_FALSE(showIfDue()) << i;
    }
    restart();  // the count is kept
    settings = &canvas("Settings", 2500);
    auto* prompt = &services->ratePrompt();
    prompt->storeUrl = "https://example.com/store/khana";
    prompt->countEvent();
    ASSERT_TRUE(showIfDue());
    EXPECT_EQ(world->findAny(RatePrompt::kPanel), prompt->panel());
    EXPECT_EQ(prompt->panel()->parent(), settings);

    tap(*child(prompt->panel(), "Later"));  // put off: three more events
    EXPECT_FALSE(prompt->isShowing());
    for (int i = 1; i <= 2; ++i) {
        prompt->countEvent();
        EXPECT_FALSE(showIfDue());
    }
    prompt->countEvent();
    ASSERT_TRUE(showIfDue());

    // Only a grown-up sees it, past the gate already: "Rate" opens the store page at once.
    tap(*child(prompt->panel(), "Rate"));
    EXPECT_FALSE(prompt->isShowing());
    EXPECT_FALSE(services->gate().isShowing());
    EXPECT_EQ(services->urls().opened(), std::vector<std::string>{"https://example.com/store/khana"});
    // Five events are more than the three that brought the prompt up twice before, so only the
    // answer can be holding it back.
    for (int i = 0; i < 5; ++i) prompt->countEvent();
    EXPECT_FALSE(showIfDue());
    restart();
    settings = &canvas("Settings", 2500);
    for (int i = 0; i < 5; ++i) services->ratePrompt().countEvent();
    EXPECT_TRUE(services->ratePrompt().answered());
    EXPECT_FALSE(showIfDue());
}

TEST_F(RatePromptTest, WhileItIsUpNothingOfTheSettingsBehindTakesAPress) {
    for (int i = 0; i < 3; ++i) services->ratePrompt().countEvent();
    Object& close = world->createObject("CloseSettings", settings);
    close.addComponent<RectTransform>().size = {1280, 720};  // under every part of the prompt
    int clicks = 0;
    close.addComponent<UIButton>().addListener([&] { ++clicks; });
    ASSERT_TRUE(showIfDue());
    tap(*child(services->ratePrompt().panel(), "Question"));
    input->setMouse({20, 20}, true);  // beside its card
    frames(1);
    input->setMouse({20, 20}, false);
    frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(services->ratePrompt().isShowing());
    tap(*child(services->ratePrompt().panel(), "Later"));
    // The same button now takes a tap, which shows that the zero clicks above came from the prompt
    // and not from a button that never worked.
    tap(close);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
