/*
 * Drives the cross-promotion panel and the rating prompt as a player would, by tapping their
 * buttons and letting frames pass. Both are asked to show themselves and may refuse: the promotion
 * while it is up or cooling down, the prompt until enough events are counted or once it has been
 * answered. The prompt's count and answer outlive a restart, and its store link opens after the
 * parent gate is answered.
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
    // The close tap used 2 frames, so 3596 more make 3598, two short of the 3600 in a minute at 60
    // a second. The next two frames complete it, which also shows that a refused request does not
    // start the wait again.
    frames(60 * 60 - 4);  // the tap took two frames of the minute
    EXPECT_FALSE(promo.showInterstitial(&overlay));
    frames(2);
    EXPECT_TRUE(promo.showInterstitial(&overlay));
}

TEST_F(CrossPromotionTest, TheScenesViewShowsOverItsRootCanvasAndASceneChangeTakesItDown) {
    // This loader returns a build that adds nothing, so the scene change below needs no file on
    // disk.
    world->sceneLoader = [](const std::string&, std::string&) -> SceneBuild { return [](World&) {}; };
    Object& overlay = canvas("Loading");
    Object& outer = world->createObject("outer", &overlay);
    auto& view = outer.addComponent<CrossPromotionView>();
    Object& root = canvas("rootCanvas", 3);
    // The view sits under the "Loading" canvas but is given another one; the panel must go to the
    // canvas it was given, not to the nearest parent.
    view.setRootCanvas(root);
    EXPECT_EQ(callOperation(outer, "ShowInterstitial").called, 1);
    ASSERT_TRUE(view.isShowing());
    EXPECT_EQ(services->crossPromotion().panel()->parent(), &root);

    world->loadSceneFile("next.json", "next");
    frames(1);
    EXPECT_FALSE(services->crossPromotion().isShowing());
    EXPECT_EQ(world->findAny("CrossPromotion"), nullptr);
}

using RatePromptTest = ServicesTest;

TEST_F(RatePromptTest, ShowsFirstAtTheThirdEventAndNeverOnceRated) {
    auto& rate = services->ratePrompt();
    rate.storeUrl = "https://example.com/store/khana";
    for (int i = 1; i <= 2; ++i) {
        rate.countEvent();
        EXPECT_FALSE(rate.showIfDue()) << i;
    }
    restart();  // the count is kept
    // The prompt is fetched again after the restart, as the earlier reference belongs to the run
    // before. Two events were counted then, so a single one now makes the third.
    auto* prompt = &services->ratePrompt();
    prompt->storeUrl = "https://example.com/store/khana";
    prompt->countEvent();
    ASSERT_TRUE(prompt->showIfDue());
    EXPECT_EQ(world->findAny("RatePrompt"), prompt->panel());

    tap(*child(prompt->panel(), "Later"));  // put off: three more events
    EXPECT_FALSE(prompt->isShowing());
    for (int i = 1; i <= 2; ++i) {
        prompt->countEvent();
        EXPECT_FALSE(prompt->showIfDue());
    }
    prompt->countEvent();
    ASSERT_TRUE(prompt->showIfDue());

    tap(*child(prompt->panel(), "Rate"));
    EXPECT_FALSE(prompt->isShowing());
    // Tapping Rate hides the prompt but leaves the link waiting behind the gate; the right answer
    // is what opens it.
    services->gate().answerRight();
    EXPECT_EQ(services->urls().opened(), std::vector<std::string>{"https://example.com/store/khana"});
    // Five events are more than the three that made it due before, so a refusal now comes from the
    // answer and not from a low count. The same is repeated after a restart.
    for (int i = 0; i < 5; ++i) prompt->countEvent();
    EXPECT_FALSE(prompt->showIfDue());
    restart();
    for (int i = 0; i < 5; ++i) services->ratePrompt().countEvent();
    EXPECT_TRUE(services->ratePrompt().answered());
    EXPECT_FALSE(services->ratePrompt().showIfDue());
}

TEST_F(RatePromptTest, ThePromptKeepsToItsCornerAndTheRestOfTheScreenWorks) {
    auto& rate = services->ratePrompt();
    for (int i = 0; i < 3; ++i) rate.countEvent();
    Object& scene = canvas("SceneCanvas");
    Object& play = world->createObject("Play", &scene);
    auto& rt = play.addComponent<RectTransform>();
    rt.size = {300, 120};
    int clicks = 0;
    play.addComponent<UIButton>().addListener([&] { ++clicks; });
    ASSERT_TRUE(rate.showIfDue());

    // Nothing of the prompt covers more than its card in a corner.
    float covered = 0;
    world->forEachObject([&](Object& o) {
        bool inPrompt = false;
        for (Object* p = &o; p; p = p->parent()) inPrompt |= p == rate.panel();
        // Just the images directly under the panel are added up; those nested deeper would count
        // the same area twice where they lie on top of these.
        if (inPrompt && o.getComponent<UIImage>() && o.parent() == rate.panel()) {
            UiRect r = screenRect(o);
            covered += r.w * r.h;
            // A rectangle that starts past the middle both across and down lies within a single
            // quarter of the screen.
            EXPECT_GT(r.x, Canvas::kWidth / 2);
            EXPECT_GT(r.y, Canvas::kHeight / 2);
        }
    });
    EXPECT_LT(covered, 0.15f * Canvas::kWidth * Canvas::kHeight);
    // The tap has to reach the scene's button while the prompt is still up, which would fail if an
    // invisible full-screen layer were catching input.
    tap(play);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(rate.isShowing());
}

}  // namespace
