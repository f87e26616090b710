/*
 * Plays the filling scene: eight containers are poured into a bowl one after another, a spoon
 * stirs them, and a button leads on through a loading overlay. Each pour makes the next container
 * live, so the chain is tested link by link from a table, and the separate tests cover what must
 * not happen, such as pouring early or pouring twice. The scene is opened anew for each test.
 * Waits are counted from the contact with the bowl or from the call that starts a stage, and they
 * have to be read as running totals.
 */
#include <cmath>

#include "platform/core/registry.hpp"
#include "toolkit/StirringState.hpp"
#include "platform/services/services.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/ui_image.hpp"
#include "recipes/samosa/SamosaBowl.hpp"
#include "recipes/samosa/SamosaMixing.hpp"
#include "shell/LoadingScene.hpp"
#include "tests/samosa/samosa_world.hpp"

namespace khana::test {
namespace {

class Filling : public SamosaWorld {
protected:
    void SetUp() override { open(kFilling); }
    SamosaBowl& bowl() { return *object("bowl-mix").getComponent<SamosaBowl>(); }
    // An index past the end throws instead of reading beyond the list. Not for use once stirring
    // has begun: the entries are null by then.
    Object& layer(std::size_t k) { return *bowl().Items.at(k); }
    SamosaMixing& mixing() { return *object("Controller").getComponent<SamosaMixing>(); }
    // Puts an object over the bowl without a finger, then runs two frames so that the contact can
    // be noticed.
    void drop(Object& o) {
        o.setPosition(object("bowl-mix").position() + Vec3{0, 0.2f, 0});
        frames(2);
    }
};

// One row of the chain: where the container pours, which layer grows, which mask drains and
// which container is live next.
struct ChainRow {
    const char* container;
    float x;
    // Index into the bowl's Items, which hold the layers in pouring order.
    std::size_t layer;
    const char* mask;
    const char* next;  // "" for the mint, the last one
};

class FillingChain : public Filling, public ::testing::WithParamInterface<ChainRow> {};

TEST_P(FillingChain, PoursItsLayerAndMakesTheNextContainerLive) {
    const ChainRow& row = GetParam();
    release(row.container);
    arrive(row.container, "bowl-mix");
    Object& c = object(row.container);
    EXPECT_FALSE(colliderOn(row.container));
    EXPECT_EQ(c.getComponent<Drag>(), nullptr);
    EXPECT_EQ(c.getComponent<Animator>(), nullptr);
    // The salt is left out of the glow and front checks. The lookups below are used without a null
    // check, so a container listed here must have both children.
    if (std::string(row.container) != "Salt") {
        // Its ready glow goes out; its coloured front stays while it tips and pours.
        EXPECT_FALSE(world().findByPath(std::string(row.container) + "/Glow")->getComponent<SpriteRenderer>()->enabled());
        EXPECT_TRUE(world().findByPath(std::string(row.container) + "/Front")->getComponent<SpriteRenderer>()->enabled());
    }

    seconds(1.05);
    EXPECT_NEAR(c.position().x, row.x, 1e-3);
    EXPECT_NEAR(c.position().y, 0.05f, 1e-3) << "tipped just above the bowl's rim";
    EXPECT_NEAR(c.rotation(), 72, 1e-2);
    EXPECT_TRUE(c.child(0)->getComponent<ParticleSystem>()->isPlaying());
    EXPECT_TRUE(c.child(0)->getComponent<AudioSource>()->isPlaying());
    // The next container must still be off while this one pours; it is checked again after the
    // praise. The mint has none, hence the test for an empty name.
    if (*row.next) {
        EXPECT_FALSE(colliderOn(row.next));
    }

    seconds(2.6);  // 3.65 s in: the layer has grown and the mask has drained
    EXPECT_NEAR(layer(row.layer).localScale.x, 1, 1e-4);
    EXPECT_NEAR(object(row.mask).localPosition.y, -2.36f, 1e-4);
    // This call also moves the clock: the half second it watches runs from about 3.65 to 4.15 s,
    // around the praise at 4 s, and the next container is live by its end.
    EXPECT_EQ(praisesStartedIn(0.5), 1);  // at 4 s
    if (*row.next) {
        EXPECT_TRUE(colliderOn(row.next));
        EXPECT_TRUE(animatorOn(row.next));
    }
    seconds(1.1);
    EXPECT_NEAR(c.position().x, 6, 1e-3);
    EXPECT_EQ(world().faultCount(), 0);
}

// The mask names cannot be worked out from the row number, since the list goes from Mask3 to
// Mask5.
INSTANTIATE_TEST_SUITE_P(EightContainers, FillingChain,
                         ::testing::Values(ChainRow{"PotatoBowl", -2.01f, 0, "Mask", "AnardanaBowl"},
                                           ChainRow{"AnardanaBowl", -1.69f, 1, "Mask1", "OnionBowl"},
                                           ChainRow{"OnionBowl", -1.3f, 2, "Mask2", "CuminBowl"},
                                           ChainRow{"CuminBowl", -1.69f, 3, "Mask3", "GreenChili1"},
                                           ChainRow{"GreenChili1", -1.69f, 4, "Mask5", "RedChili"},
                                           ChainRow{"RedChili", -1.69f, 5, "Mask6", "Salt"},
                                           ChainRow{"Salt", -1.69f, 6, "Mask7", "MintLeave"},
                                           ChainRow{"MintLeave", -1.69f, 7, "Mask8", ""}),
                         [](const auto& info) { return std::string(info.param.container); });

TEST_F(Filling, OnlyThePotatoIsLiveAtTheStart) {
    EXPECT_TRUE(colliderOn("PotatoBowl"));
    EXPECT_TRUE(animatorOn("PotatoBowl"));
    for (const char* c : {"AnardanaBowl", "OnionBowl", "CuminBowl", "GreenChili1", "RedChili", "Salt", "MintLeave"}) {
        EXPECT_FALSE(colliderOn(c)) << c;
        EXPECT_FALSE(animatorOn(c)) << c;
    }
    EXPECT_FALSE(StirringState::of(world()).Anim);
}

TEST_F(Filling, AContainerNotYetLiveCanBeNeitherPickedUpNorPoured) {
    Object& anardana = object("AnardanaBowl");
    Vec3 at = anardana.position();
    // A finger on it and away: the bowl stays where it is.
    auto& in = *world().system<InputSystem>();
    Camera* cam = Camera::main(world());
    in.setMouse(cam->worldToScreen(at.xy()), true);
    frames();
    // Twenty steps of 0.2 pull the finger four units to the left, far enough to carry off a bowl
    // that could be dragged.
    for (int i = 1; i <= 20; ++i) {
        in.setMouse(cam->worldToScreen(at.xy() + Vec2{-0.2f * static_cast<float>(i), 0}), true);
        frames();
    }
    in.setMouse(cam->worldToScreen(at.xy()), false);
    frames();
    EXPECT_NEAR(anardana.position().x, at.x, 1e-4);
    // Put over the bowl before the potato has made it live: no sound, no pour.
    drop(anardana);
    EXPECT_EQ(clicksPlaying(), 0);
    seconds(2);
    // Contact must leave an idle container whole: it keeps its Drag, and its layer stays at its
    // starting scale of 0.001.
    EXPECT_NE(anardana.getComponent<Drag>(), nullptr);
    EXPECT_NEAR(layer(1).localScale.x, 0.001f, 1e-4);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Filling, APouredContainerCannotPourAgain) {
    arrive("PotatoBowl", "bowl-mix");
    EXPECT_EQ(clicksPlaying(), 1);
    EXPECT_TRUE(burstPlaying());
    // Long enough for the whole pour, including the slide out to x = 6.
    seconds(5.5);
    ASSERT_NEAR(object("PotatoBowl").position().x, 6, 1e-3);
    // Silences the clicks of the first pour, so that a count of 0 after the drop can only mean
    // that no new one started.
    for (const char* c : tovrel_namespace::tovrel::clickNames()) object(c).getComponent<AudioSource>()->stop();
    drop(object("PotatoBowl"));
    EXPECT_EQ(clicksPlaying(), 0);
    seconds(2);
    // Still exactly over the bowl: a second pour would have moved it to the pouring place at
    // -2.01.
    EXPECT_NEAR(object("PotatoBowl").position().x, object("bowl-mix").position().x, 1e-4);
    EXPECT_EQ(praisesStartedIn(3), 0);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Filling, TheSpoonEntersTheBowlWithoutClickOrBurst) {
    // The spoon touches the same bowl but is not a container: it must stay draggable, or the
    // stirring could not go on.
    arrive("SpoonSamosa", "bowl-mix");
    EXPECT_EQ(clicksPlaying(), 0);
    EXPECT_FALSE(burstPlaying());
    EXPECT_NE(object("SpoonSamosa").getComponent<Drag>(), nullptr);
    EXPECT_TRUE(colliderOn("SpoonSamosa"));
}

TEST_F(Filling, TheGreenChiliPoursWhileTheOtherLateContainersAreStillJumpingIn) {
    release("CuminBowl");
    arrive("CuminBowl", "bowl-mix");
    double at = world().time();
    // The chili is live at about 4 s, before the four late containers start to jump in at 4.5, 5,
    // 5.5 and 6 s.
    seconds(4.05);
    EXPECT_TRUE(colliderOn("GreenChili1"));
    std::vector<double> started(4, -1);
    bool poured = false;
    while (world().time() < at + 7) {
        frames();
        for (std::size_t i = 0; i < 4; ++i)
            if (started[i] < 0 && tween::isTweening(*bowl().RemainItems[i])) started[i] = world().time() - at;
        // Pours once, at the first frame from 5.1 s on. The flag matters because the condition
        // stays true for the rest of the loop.
        if (!poured && world().time() >= at + 5.1) {  // landed; the salt and the mint are not in yet
            arrive("GreenChili1", "bowl-mix");
            poured = true;
        }
    }
    EXPECT_EQ(bowl().RemainItems[0]->name, "GreenChili1");
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(started[i], 4.5 + 0.5 * static_cast<double>(i), 1.5 / 60) << "late container " << i;
    // Starts at 1 because the chili, at 0, has been moved by its own pour; the other three must
    // still reach their places.
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_NEAR(bowl().RemainItems[i]->position().x, bowl().PSTS[i].x, 1e-4);
        EXPECT_NEAR(bowl().RemainItems[i]->position().y, bowl().PSTS[i].y, 1e-4);
    }
    // About 1.9 s after its contact, so it is tipped and has not left yet. The late jumps must not
    // pull it back.
    EXPECT_NEAR(object("GreenChili1").position().x, -1.69f, 1e-3);  // pouring over the bowl
    EXPECT_NEAR(object("GreenChili1").rotation(), 72, 1e-2);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Filling, TheMintBringsTheSpoonAndItsStirringEndsWithNext) {
    release("MintLeave");
    arrive("MintLeave", "bowl-mix");
    seconds(4.6);
    EXPECT_NEAR(object("SpoonSamosa").position().x, 1.03f, 1e-3);
    EXPECT_NEAR(object("SpoonSamosa").position().y, -0.7f, 1e-3);

    stir("SpoonSamosa", object("bowl-mix").position().xy(), 1);
    // The list keeps its length when stirring destroys the layers; each entry then reads as null.
    for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(bowl().Items[k].get(), nullptr) << "layer " << k << " is still there";
    EXPECT_EQ(object("bowl-mix").children().size(), 3u);  // the inside, the stirred filling, the front
    EXPECT_TRUE(StirringState::of(world()).Anim);
    EXPECT_TRUE(visible("Mixing"));
    EXPECT_TRUE(world().findByPath("Canvas1/Bar")->getComponent<UIImage>()->enabled());
    EXPECT_GT(mixing().BarNumber, 0.1f);

    // Six more seconds fill the bar, which removes the spoon and stops the mixing animation. Its
    // sound is paused, not stopped.
    stir("SpoonSamosa", object("bowl-mix").position().xy(), 6);
    EXPECT_TRUE(gone("SpoonSamosa"));
    EXPECT_FALSE(animatorOn("Mixing"));
    EXPECT_TRUE(object("SpoonSound").getComponent<AudioSource>()->isPaused());
    seconds(1.1);
    EXPECT_NEAR(object("next").position().x, 3.9f, 1e-4);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Filling, NextLeavesThroughTheOverlayWithItsCrossPromotion) {
    // Any value other than 1 will do: it shows that Next writes the number itself.
    GameManager::of(world()).SceneNumber = 4;
    ASSERT_EQ(callOperation(object("Controller"), "Next").called, 1);
    EXPECT_EQ(GameManager::of(world()).SceneNumber, 1);
    frames();
    EXPECT_TRUE(gone("Canvas1"));
    EXPECT_TRUE(active("Loading"));
    EXPECT_FALSE(active("next"));
    seconds(2.05);
    EXPECT_TRUE(services().crossPromotion().isShowing());
    // A negative time means the line was never logged. At about 2 s the cross promotion shows in
    // place of the advert, and the loading line follows by 4.4 s.
    EXPECT_LT(loggedAt(LoadingScene::kAdvertLine), 0);
    seconds(2.3);
    EXPECT_GE(loggedAt(LoadingScene::kLoadingLine), 0);
    // The next scene is checked only when it is part of the build.
    if (built(kDough)) {
        EXPECT_EQ(world().sceneName(), "5.SamosaDough");
    }
}

TEST_F(Filling, TheBackKeyMidPourLoadsTheSelectionAtNormalSpeed) {
    world().setTimeScale(0.5);
    arrive("PotatoBowl", "bowl-mix");
    seconds(1);
    backKey(true);
    frames();  // held for one frame: a longer hold goes on to the menu, as it should
    backKey(false);
    EXPECT_EQ(world().sceneIndex(), 1);
    // Leaving from here resets the clock to 1, whereas the dough scene leaves it as it was.
    EXPECT_DOUBLE_EQ(world().timeScale(), 1);
    // Runs past the moments when the abandoned pour would have praised and made the next container
    // live; none of that may touch the destroyed scene.
    seconds(4);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Filling, TheBackKeyDuringTheOverlayLoadsTheSelection) {
    ASSERT_EQ(callOperation(object("Controller"), "Next").called, 1);
    seconds(1);
    backKey(true);
    frames();  // held for one frame: a longer hold goes on to the menu, as it should
    backKey(false);
    EXPECT_EQ(world().sceneIndex(), 1);
    // Five seconds after Next in all, later than the 4.4 s by which an undisturbed overlay logs
    // its loading line, so a surviving load would show up here.
    seconds(4);  // the overlay's load died with its scene
    EXPECT_EQ(world().sceneIndex(), 1);
    EXPECT_LT(loggedAt(LoadingScene::kLoadingLine), 0);
    EXPECT_EQ(world().faultCount(), 0);
}

}  // namespace
}  // namespace khana::test
