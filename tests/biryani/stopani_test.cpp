#include <set>

#include "platform/core/registry.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/ui_image.hpp"
#include "shell/GameManager.hpp"
#include "tests/biryani/biryani_world.hpp"
#include "toolkit/Stopani.hpp"

namespace khana::test {
namespace {

// The stirring completions of the biryani pot, called as the clip's events call them.
class StopaniOnThePot : public BiryaniWorld {
protected:
    void end(const std::string& op) { ASSERT_EQ(callOperation(object("Mixing"), op).called, 1) << op; }
    Animator& mixing() { return *object("Mixing").getComponent<Animator>(); }
};

TEST_F(StopaniOnThePot, TheFirstStirringBringsTheMeat) {
    open(kMasala);
    GameManager::Instance().Anim = true;
    mixing().setEnabled(true);
    end("StopAni1");
    EXPECT_FALSE(GameManager::Instance().Anim);
    EXPECT_FALSE(mixing().enabled());
    frames();
    EXPECT_EQ(world().find("Spoon"), nullptr);
    seconds(0.6);
    EXPECT_NEAR(object("MeatBowl").position().x, 1.77f, 1e-4f);
    EXPECT_NEAR(object("MeatBowl").position().y, -1.53f, 1e-4f);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(StopaniOnThePot, TheSecondStirringBringsTheLateBowlsHalfASecondApart) {
    open(kMasala);
    GameManager::Instance().Anim = true;
    double at = world().time();
    end("StopAni2");
    EXPECT_FALSE(GameManager::Instance().Anim);
    std::vector<double> started(4, -1);
    while (world().time() < at + 3) {
        frames();
        for (std::size_t i = 0; i < 4; ++i)
            if (started[i] < 0 && tween::isTweening(bowl().ReItems[i])) started[i] = world().time() - at;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(started[i], 0.5 * static_cast<double>(i + 1), 1.5 / 60) << "bowl " << i;
        EXPECT_NEAR(bowl().ReItems[i]->position().x, bowl().PSTS[i].x, 1e-4f);
        EXPECT_NEAR(bowl().ReItems[i]->position().y, bowl().PSTS[i].y, 1e-4f);
    }
    EXPECT_EQ(world().find("Spoon1"), nullptr);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(StopaniOnThePot, TheThirdStirringSlidesNextIn) {
    open(kMasala);
    GameManager::Instance().Anim = true;
    end("StopAni3");
    EXPECT_TRUE(GameManager::Instance().Anim);
    seconds(1.1);
    EXPECT_NEAR(object("next").position().x, 3.9f, 1e-4f);
    EXPECT_EQ(world().find("Spoon2"), nullptr);
    EXPECT_FALSE(playing("SpoonSound"));
    EXPECT_EQ(world().faultCount(), 0);
}

// The praise voice is drawn afresh for each call.
TEST_F(StopaniOnThePot, ThePraiseVoiceVaries) {
    open(kMasala);
    std::set<std::string> voices;
    Object& group = object("Sounds");
    for (int i = 0; i < 40; ++i) {
        for (Object* v : group.children()) v->getComponent<AudioSource>()->stop();
        tovrel_namespace::tovrel::praise(world());
        for (Object* v : group.children())
            if (v->getComponent<AudioSource>()->isPlaying()) voices.insert(v->name);
    }
    EXPECT_GE(voices.size(), 5u);
}

// The samosa dough's sprinkling and rolling completions, on a small stand-in of that scene.
// The stand-in takes the controller's class name for this test program only, which loads no
// samosa scene.
struct DoughStandIn : Component {
    float BarNumber = 0.5f;
};

class StopaniOnTheDough : public BiryaniWorld {
protected:
    StopaniOnTheDough() {
        Registry::global().add<DoughStandIn>("SamosaDough").field("BarNumber", &DoughStandIn::BarNumber);
        open(kMasala);  // its feedback objects and praise voices
        World& w = world();
        w.createObject("Controller").addComponent<DoughStandIn>();
        Object& flour = w.createObject("FlourPack");
        stopani = &flour.addComponent<Stopani>();
        flour.addComponent<Animator>();
        Object& rolled = w.createObject("Dough");
        rolled.setPosition({-3, 2, 0});
        rolled.addComponent<Animator>();
        w.createObject("DoughCut1", &rolled).addComponent<SpriteRenderer>().setEnabled(false);
        w.createObject("DoughCut2", &rolled).addComponent<SpriteRenderer>().setEnabled(false);
        w.createObject("rolling-pill").setPosition({3, 2, 0});
        w.createObject("knife-1").setPosition({7, 0, 0});
        w.createObject("hand").addComponent<SpriteRenderer>().setEnabled(false);
        w.createObject("hand1").addComponent<SpriteRenderer>().setEnabled(false);
        w.createObject("Stretch").addComponent<AudioSource>().clip = {"stir"};
        Object& canvas = w.createObject("DoughCanvas");
        w.createObject("Bar", &canvas).addComponent<UIImage>();
        w.createObject("Bar1", &canvas).addComponent<UIImage>().fillAmount = 0.5f;
        frames();
    }
    bool shown(const std::string& n) { return object(n).getComponent<SpriteRenderer>()->enabled(); }
    Stopani* stopani = nullptr;
};

TEST_F(StopaniOnTheDough, TheFlourNeedsTwoCallsToMakeWayForRolling) {
    callOperation(object("FlourPack"), "StopFloor");
    EXPECT_EQ(stopani->A, 1);
    EXPECT_GE(logged("StopFloor 1"), 1);
    frames();
    EXPECT_NE(world().find("FlourPack"), nullptr);
    EXPECT_FALSE(shown("hand1"));

    callOperation(object("FlourPack"), "StopFloor");
    frames();
    EXPECT_EQ(world().find("FlourPack"), nullptr);
    EXPECT_TRUE(shown("hand1"));
    seconds(0.6);
    EXPECT_NEAR(object("Dough").position().x, 0, 1e-4f);
    EXPECT_NEAR(object("rolling-pill").position().x, 3, 1e-4f);  // its jump waits a second
    seconds(1);
    EXPECT_NEAR(object("rolling-pill").position().x, 0, 1e-4f);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(StopaniOnTheDough, RollingDoneHidesTheBarAndBringsTheKnifeASecondLater) {
    Object& dough = object("Dough");
    dough.addComponent<Stopani>();
    frames();
    callOperation(dough, "StopBailana");
    frames();
    EXPECT_FALSE(object("Bar").getComponent<UIImage>()->enabled());
    EXPECT_FLOAT_EQ(object("Bar1").getComponent<UIImage>()->fillAmount, 0);
    EXPECT_FLOAT_EQ(static_cast<float>(*getFieldNumber(*world().findComponent<DoughStandIn>(), "BarNumber")), 0);
    EXPECT_EQ(world().find("rolling-pill"), nullptr);
    EXPECT_FALSE(dough.getComponent<Animator>()->enabled());
    EXPECT_TRUE(shown("DoughCut1"));
    EXPECT_TRUE(shown("DoughCut2"));
    EXPECT_TRUE(shown("hand"));
    seconds(0.9);
    EXPECT_NEAR(object("knife-1").position().x, 7, 1e-4f);
    seconds(0.7);
    EXPECT_NEAR(object("knife-1").position().x, 3.62f, 1e-4f);
    EXPECT_EQ(world().faultCount(), 0);
}

}  // namespace
}  // namespace khana::test
