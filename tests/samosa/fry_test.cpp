/*
 * Plays the frying scene from the oil bottle to the results and checks what the player would see
 * at set moments. The fixture opens the scene afresh for each test, and its helpers stack up:
 * samosas go into the pan, fryAll waits until they are golden, and then skim or sweep lifts them
 * out. Time passes only through the frames and seconds calls, so the expected values belong to the
 * waits written just before them. The flags A to D on the skimmer's component record which samosas
 * it has lifted, and the serving follows once all four are set.
 */
#include <array>
#include <cmath>

#include "platform/core/registry.hpp"
#include "platform/ui/ui_image.hpp"
#include "recipes/samosa/SamosaCol.hpp"
#include "recipes/samosa/SamosaFryCol.hpp"
#include "recipes/samosa/SamosaFryScript.hpp"
#include "tests/samosa/samosa_world.hpp"

namespace khana::test {
namespace {

class Frying : public SamosaWorld {
protected:
    void SetUp() override { open(kFrying); }
    // The component is dereferenced without a check, so call this only while the frying scene is
    // open.
    SamosaFryCol& pan() { return *object("pan").getComponent<SamosaFryCol>(); }
    SamosaCol& skimmer() { return *object("spoon-fries").getComponent<SamosaCol>(); }
    // This is the running sum behind the bar. It goes on past 1, while the image's fill amount
    // stops there.
    float bar() { return object("Controller").getComponent<SamosaFryScript>()->BarNumber; }
    // Gives null once the canvas has been removed at the end of frying, which callers use as the
    // sign that the bar is gone.
    UIImage* barFill() {
        Object* o = world().findByPath("Canvas/Bar1");
        return o ? o->getComponent<UIImage>() : nullptr;
    }
    void intoThePan(const std::string& samosa) { arrive(samosa, "pan"); }
    // The skimmer put over a samosa, as a sweep would.
    void skim(const std::string& samosa) {
        // The skimmer is placed directly, without the pointer, so the path between two samosas
        // touches nothing. The two frames let the contact be noticed before the caller checks its
        // effects.
        object("spoon-fries").setPosition(object(samosa).position());
        frames(2);
    }
    // The mouse pressed on the skimmer and taken along the points in straight lines of
    // `steps` frames each (a script's drag: one line of 36), then let go.
    void sweep(const std::vector<Vec2>& through, int steps = 36) {
        // The press lands on the skimmer's own position, and a frame passes before the first move
        // so that the drag has begun. Each leg starts where the last one ended, so two points at
        // 12 steps make 24 moved frames.
        auto& in = *world().system<InputSystem>();
        Camera* cam = Camera::main(world());
        Vec2 at = object("spoon-fries").position().xy();
        in.setMouse(cam->worldToScreen(at), true);
        frames();
        for (Vec2 to : through) {
            for (int k = 1; k <= steps; ++k) {
                in.setMouse(cam->worldToScreen(at + (to - at) * (static_cast<float>(k) / static_cast<float>(steps))), true);
                frames();
            }
            at = to;
        }
        // The pointer rests for two frames at the last point, still pressed, so a contact made on
        // arrival counts before the release.
        frames(2);
        in.setMouse(cam->worldToScreen(at), false);
        frames();
    }
    // Counts the samosas lifted so far by adding the four flags: B and D set gives 2.
    int lifted() { return skimmer().A + skimmer().B + skimmer().C + skimmer().D; }
    void fryAll() {
        for (const char* s : {"Samosa1", "Samosa2", "Samosa3", "Samosa4"}) intoThePan(s);
        // The samosas need this time to settle in their places. The longer wait then covers the
        // whole frying, so on return the skimmer hangs over the pan ready to be dragged.
        seconds(0.6);
        seconds(6.0 + 1.0 + 0.6);  // 350 fill steps, a second, the skimmer's jump
    }
};

TEST_F(Frying, TheOilPoursAndThePlateOfSamosasComesIn) {
    EXPECT_TRUE(colliderOn("oil-bottle"));
    arrive("oil-bottle", "pan");
    Object& oil = object("oil-bottle");
    // From its arrival the bottle can no longer be pressed or dragged, so the player cannot
    // disturb the pouring.
    EXPECT_FALSE(colliderOn("oil-bottle"));
    EXPECT_EQ(oil.getComponent<Drag>(), nullptr);
    EXPECT_EQ(oil.getComponent<SpriteRenderer>()->sprite.name, "oil_pouring");
    seconds(1.05);
    EXPECT_NEAR(oil.position().x, -1.14f, 1e-3);
    EXPECT_NEAR(oil.position().y, 0.35f, 1e-3) << "tipped just above the pan";
    EXPECT_NEAR(oil.rotation(), 102.44f, 1e-2);
    EXPECT_TRUE(oil.child(0)->getComponent<ParticleSystem>()->isPlaying());
    seconds(3.3);  // 4.35 s in
    EXPECT_GT(object("OilLayer").localScale.x, 0.9f);
    EXPECT_FALSE(visible("hand"));
    // The waits add up from the arrival: at 4.35 s the oil layer is nearly full size and the hint
    // still hidden, at 4.6 s both are done, and at 5.1 s the bottle has left and the plate has
    // come in.
    seconds(0.25);
    EXPECT_NEAR(object("OilLayer").localScale.x, 1, 1e-4);
    EXPECT_TRUE(visible("hand"));
    seconds(0.5);
    EXPECT_NEAR(oil.position().x, 6, 1e-3);
    EXPECT_NEAR(object("plate").position().x, 2.7f, 1e-3);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Frying, EverythingThatEntersThePanGetsTheClickAndTheBurst) {
    intoThePan("Samosa2");
    EXPECT_EQ(clicksPlaying(), 1);
    EXPECT_TRUE(burstPlaying());
    EXPECT_NEAR(object("Hit_03").position().x, object("Samosa2").position().x, 0.1);
}

// The four samosas folded in the scene before, in one order or another: each goes to the place
// and angle of its tag, and frying starts with the last, whichever it is.
struct Place {
    const char* samosa;
    float x, y, angle;
};
// Side by side across the pan, so that the skimmer hung above it reaches each without
// touching another.
constexpr std::array<Place, 4> kPlaces{{{"Samosa1", -3.73f, -0.54f, 102.44f},
                                        {"Samosa2", -2.88f, -0.62f, 200},
                                        {"Samosa3", -2.03f, -0.62f, 300},
                                        {"Samosa4", -1.18f, -0.54f, 30}}};

// The parameter is an order of arrival, written as indexes into kPlaces: {2, 0, 3, 1} puts in
// Samosa3 first, then Samosa1, Samosa4 and Samosa2.
class PanOrders : public Frying, public ::testing::WithParamInterface<std::array<int, 4>> {};

TEST_P(PanOrders, EachSamosaTakesItsOwnPlaceAndTheLastStartsTheFrying) {
    const auto& order = GetParam();
    for (int k = 0; k < 4; ++k) {
        const Place& p = kPlaces[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
        // Looked at just before the fourth arrival: with three samosas in, the pan must still
        // accept another and the bar must stay hidden.
        if (k == 3) {
            EXPECT_TRUE(colliderOn("pan")) << "frying started before the last samosa";
            EXPECT_FALSE(world().findByPath("Canvas/Bar")->getComponent<UIImage>()->enabled());
        }
        intoThePan(p.samosa);
        EXPECT_FALSE(colliderOn(p.samosa));
        EXPECT_EQ(object(p.samosa).getComponent<Drag>(), nullptr);
        EXPECT_EQ(object(p.samosa).parent(), &object("PanSamosas"));
        EXPECT_TRUE(playing("stove"));
        seconds(0.6);
        EXPECT_NEAR(object(p.samosa).localPosition.x, p.x, 1e-3) << p.samosa;
        EXPECT_NEAR(object(p.samosa).localPosition.y, p.y, 1e-3) << p.samosa;
        EXPECT_NEAR(object(p.samosa).localRotation, p.angle, 1e-2) << p.samosa;
    }
    // With all four in, the pan takes nothing more and its own flags read false again, whatever
    // the order was.
    EXPECT_FALSE(colliderOn("pan"));
    EXPECT_FALSE(pan().A || pan().B || pan().C || pan().D);
    EXPECT_TRUE(world().findByPath("Canvas/Bar")->getComponent<UIImage>()->enabled());
    EXPECT_FALSE(visible("hand"));
    EXPECT_EQ(world().faultCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(FourOrders, PanOrders,
                         ::testing::Values(std::array<int, 4>{0, 1, 2, 3}, std::array<int, 4>{2, 0, 3, 1},
                                           std::array<int, 4>{3, 1, 2, 0}),
                         [](const auto& info) {
                             // Test names need to be unique within the suite, so the order is
                             // spelled out counting from one: {2, 0, 3, 1} becomes S3142.
                             std::string name = "S";
                             for (int i : info.param) name += std::to_string(i + 1);
                             return name;
                         });

TEST_F(Frying, TheBarIsFullAfter334OfItsStepsAndStaysFull) {
    for (const char* s : {"Samosa1", "Samosa2", "Samosa3", "Samosa4"}) intoThePan(s);
    int stepsWhenFull = -1;
    float last = -1;
    // The loop ends when the bar disappears, and the limit of 400 frames stops it if that never
    // happens.
    for (int i = 0; i < 400 && barFill(); ++i) {
        float fill = barFill()->fillAmount;
        // Dividing the sum by its step of 0.003 gives the number of steps taken, rounded because
        // the float sum is inexact. 333 steps reach only 0.999, so the bar first reads full at
        // step 334, with 1.002.
        if (stepsWhenFull < 0 && fill >= 1) stepsWhenFull = static_cast<int>(std::lround(bar() / 0.003f));
        if (stepsWhenFull >= 0) {
            EXPECT_FLOAT_EQ(fill, 1);
        }
        // Read before the frame advances, so after the loop it holds the sum from the last frame
        // in which the bar still existed: 350 steps, or 1.05.
        last = bar();
        frames();
    }
    EXPECT_EQ(stepsWhenFull, 334);
    EXPECT_NEAR(last, 350 * 0.003f, 1e-3);
}

TEST_F(Frying, AfterFryingTheSamosasAreGoldenAndTheSkimmerComes) {
    fryAll();
    EXPECT_TRUE(gone("Canvas"));
    for (const char* s : {"Samosa1", "Samosa2", "Samosa3", "Samosa4"}) {
        EXPECT_EQ(object(s).getComponent<SpriteRenderer>()->sprite.name, "samosa_fried") << s;
        EXPECT_TRUE(colliderOn(s)) << s;
    }
    // The pan loses its collider and body while the samosas get their colliders back, so the
    // skimmer meets the samosas and not the pan.
    EXPECT_EQ(object("pan").getComponent<Collider>(), nullptr);
    EXPECT_EQ(object("pan").getComponent<Rigidbody>(), nullptr);
    EXPECT_NEAR(object("spoon-fries").position().x, -2.45f, 1e-3);  // hung over the pan
    EXPECT_NEAR(object("spoon-fries").position().y, 0.45f, 1e-3);
    EXPECT_TRUE(visible("hand"));
    EXPECT_NEAR(object("plate").position().x, 8, 1e-3);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Frying, TheSkimmerLiftsEachSamosaOnceAndServesThemASecondAfterTheLast) {
    fryAll();
    Object& click5 = *world().findByPath("Feedback/click_5");
    skim("Samosa2");
    EXPECT_TRUE(click5.getComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(skimmer().B);
    EXPECT_FALSE(visible("Samosa2"));
    EXPECT_FALSE(colliderOn("Samosa2"));
    EXPECT_TRUE(visible("Fried2"));
    EXPECT_FALSE(visible("hand"));
    skim("Samosa1");
    skim("Samosa2");  // lifted already: nothing answers
    // C belongs to Samosa3, which is still in the pan. Touching the lifted Samosa2 again must not
    // set another samosa's flag.
    EXPECT_FALSE(skimmer().C);
    skim("Samosa3");
    EXPECT_FALSE(visible("Served1")) << "served before the fourth was lifted";
    skim("Samosa4");
    EXPECT_TRUE(skimmer().A && skimmer().B && skimmer().C && skimmer().D);
    // Serving runs in stages counted from the fourth lift: after about 1 s the skimmer can no
    // longer be dragged, by 1.55 s the serving plate is in place, and by 2.05 s the fried samosas
    // have changed from pan to plate.
    seconds(1.05);
    EXPECT_EQ(object("spoon-fries").getComponent<Drag>(), nullptr);
    EXPECT_FALSE(colliderOn("spoon-fries"));
    seconds(0.5);
    EXPECT_NEAR(object("PlateSamosa").position().x, 3.09f, 1e-3);
    EXPECT_NEAR(object("PlateSamosa").position().y, -1.22f, 1e-3);
    seconds(0.5);  // 2 s after the last
    EXPECT_FALSE(visible("spoon-fries"));
    for (const char* f : {"Oil", "Fried1", "Fried2", "Fried3", "Fried4"}) EXPECT_FALSE(visible(f)) << f;
    for (const char* s : {"Served1", "Served2", "Served3", "Served4"}) EXPECT_TRUE(visible(s)) << s;
    EXPECT_GT(object("next").position().x, 7);
    seconds(2.05);
    EXPECT_NEAR(object("next").position().x, 3.9f, 1e-3);
    EXPECT_EQ(world().faultCount(), 0);
}

// Each samosa lies in the pan so that a straight drag from where the skimmer hangs to it
// passes over no other: a child (or a script) that skims one at a time, waiting for the hint
// before each, lifts exactly one a drag, in any order, and the skimmer comes back for the next.
TEST_F(Frying, FourStraightDragsFromTheSkimmersRestLiftOneSamosaEach) {
    const std::array<std::array<int, 4>, 4> orders{{{1, 2, 3, 4}, {4, 3, 2, 1}, {1, 4, 2, 3}, {3, 1, 4, 2}}};
    for (const auto& order : orders) {
        // The scene is opened again for each order, so no flags or lifted samosas carry over from
        // the previous one.
        open(kFrying);
        fryAll();
        Vec2 rest = object("spoon-fries").position().xy();
        int n = 0;
        for (int k : order) {
            std::string samosa = "Samosa" + std::to_string(k);
            sweep({object(samosa).position().xy()});
            ++n;
            EXPECT_EQ(lifted(), n) << "drag " << n << " to " << samosa;
            EXPECT_TRUE(visible("Fried" + std::to_string(k))) << samosa;
            // After the fourth lift the serving takes over, so the return to the resting place is
            // required only after the first three. Without that return the next drag would start
            // elsewhere and its straight line could cross another samosa.
            if (n < 4) {
                ASSERT_NE(object("spoon-fries").getComponent<Drag>(), nullptr);
                EXPECT_NEAR(object("spoon-fries").position().x, rest.x, 1e-3);
                EXPECT_NEAR(object("spoon-fries").position().y, rest.y, 1e-3);
            }
        }
        seconds(2.1);
        for (const char* served : {"Served1", "Served2", "Served3", "Served4"}) EXPECT_TRUE(visible(served)) << served;
        EXPECT_EQ(world().faultCount(), 0);
    }
}

// The sweep still works: one drag over all four lifts all four and serves them.
TEST_F(Frying, OneSweepOverAllFourLiftsThemAll) {
    fryAll();
    std::vector<Vec2> path;
    // The path runs across the pan from Samosa4 to Samosa1, and with 12 steps a leg it takes 48
    // moved frames.
    for (const char* s : {"Samosa4", "Samosa3", "Samosa2", "Samosa1"}) path.push_back(object(s).position().xy());
    sweep(path, 12);
    EXPECT_EQ(lifted(), 4);
    seconds(2.1);
    for (const char* served : {"Served1", "Served2", "Served3", "Served4"}) EXPECT_TRUE(visible(served)) << served;
}

TEST_F(Frying, TheSkimmerTouchingAnythingElseOnlyClicks) {
    fryAll();
    Object& stranger = world().createObject("Teapot");
    stranger.addComponent<BoxCollider>().size = {0.5f, 0.5f};
    // Kinematic, so that the teapot stays where it is put while the skimmer touches it.
    stranger.addComponent<Rigidbody>().isKinematic = true;
    stranger.setPosition({0, 1.5f, 0});
    frames();
    skim("Teapot");
    EXPECT_TRUE(world().findByPath("Feedback/click_5")->getComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(skimmer().A || skimmer().B || skimmer().C || skimmer().D);
    EXPECT_TRUE(colliderOn("Teapot"));
    // Serving would have brought the plate to x 3.09 within 1.55 s of a fourth lift, so after 3 s
    // a plate still at 8 shows that it never started.
    seconds(3);
    EXPECT_NEAR(object("PlateSamosa").position().x, 8, 1e-3);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Frying, TheBackKeyLeavesForTheSelection) {
    // Leaving is tried with a samosa just arrived, while its move into place is still under way.
    intoThePan("Samosa1");
    backKey(true);
    frames();
    backKey(false);
    EXPECT_EQ(world().sceneIndex(), 1);
}

TEST_F(Frying, NextOpensTheResults) {
    // The operation is called by name on the controller, and exactly one component must answer to
    // it.
    ASSERT_EQ(callOperation(object("Controller"), "Next").called, 1);
    frames();
    EXPECT_EQ(world().sceneIndex(), 19);
}

}  // namespace
}  // namespace khana::test
