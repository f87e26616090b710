/*
 * Calls the operations that end each stirring by name on the Mixing object, without playing the
 * clip, and then runs frames to see what follows. What is checked is the shared stirring flag, the
 * spoon that should be gone and the tweens that bring in the next items. The last test stands
 * apart and samples the praise voices.
 */
#include <set>

#include "platform/core/registry.hpp"
#include "toolkit/StirringState.hpp"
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
    // Requires that exactly one call was made, so a misspelt or unregistered name fails here. A
    // failed ASSERT leaves only this helper; the test itself goes on.
    void end(const std::string& op) { ASSERT_EQ(callOperation(object("Mixing"), op).called, 1) << op; }
    Animator& mixing() { return *object("Mixing").getComponent<Animator>(); }
};

TEST_F(StopaniOnThePot, TheFirstStirringBringsTheMeat) {
    open(kMasala);
    // No stirring has run, so the flag is raised by hand; otherwise finding it false later would
    // prove nothing.
    StirringState::of(world()).Anim = true;
    mixing().setEnabled(true);
    end("StopAni1");
    EXPECT_FALSE(StirringState::of(world()).Anim);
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
    StirringState::of(world()).Anim = true;
    double at = world().time();
    end("StopAni2");
    EXPECT_FALSE(StirringState::of(world()).Anim);
    // A start of -1 means the bowl has not been seen moving yet. The loop notes the first frame in
    // which each one tweens, expected at 0.5, 1.0, 1.5 and 2.0 s, with 1.5 frames (0.025 s) of
    // tolerance.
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
    StirringState::of(world()).Anim = true;
    end("StopAni3");
    // Unlike after the first two stirrings, the flag stays up.
    EXPECT_TRUE(StirringState::of(world()).Anim);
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
        // Silencing the whole group first means that a voice found playing was started by this
        // call and not left over from an earlier one.
        for (Object* v : group.children()) v->getComponent<AudioSource>()->stop();
        tovrel_namespace::tovrel::praise(world());
        for (Object* v : group.children())
            if (v->getComponent<AudioSource>()->isPlaying()) voices.insert(v->name);
    }
    EXPECT_GE(voices.size(), 5u);
}

}  // namespace
}  // namespace khana::test
