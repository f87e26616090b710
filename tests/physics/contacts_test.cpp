#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <box2d/box2d.h>

#include "platform/core/registry.hpp"
#include "platform/physics/registration.hpp"
#include "tests/physics/physics_fixture.hpp"

using namespace khana;
using namespace khana::test;

namespace {

using Contacts = PhysicsWorld;

// Moving the kinematic box by its transform only, as a drag or a tween does.
TEST_F(Contacts, KinematicMoverIntoStaticTriggerEntersOnceStaysEveryStepAndExits) {
    Object& pot = box("pot", {0, 0}, Body::None, true);
    Object& mover = box("mover", {-2, 0}, Body::Kinematic);
    std::vector<int> overlapSteps;  // steps at which the boxes really overlap
    for (int f = 0; f < 150; ++f) {
        mover.setPosition({-2 + 0.03f * f, 0, 0});
        int before = steps();
        frames(1);
        if (steps() != before && std::fabs(mover.position().x) < 1.0f) overlapSteps.push_back(steps());
    }
    ASSERT_FALSE(overlapSteps.empty());
    ASSERT_GT(mover.position().x, 1.1f);

    for (const char* who : {"pot", "mover"}) {
        std::string other = std::string(who) == "pot" ? "mover" : "pot";
        auto events = of(who);
        ASSERT_GE(events.size(), 3u) << who;
        int enterStep = std::stoi(events.front().substr(events.front().find('@') + 1));
        EXPECT_EQ(events.front(), std::string(who) + " enter:" + other + "@" + std::to_string(enterStep));
        // Box2D's polygon skin (0.01 per box) may start the contact up to one step early.
        EXPECT_LE(std::abs(enterStep - overlapSteps.front()), 1);
        for (std::size_t i = 1; i + 1 < events.size(); ++i)
            EXPECT_EQ(events[i], std::string(who) + " stay:" + other + "@" + std::to_string(enterStep + static_cast<int>(i)));
        int exitStep = enterStep + static_cast<int>(events.size()) - 1;
        EXPECT_EQ(events.back(), std::string(who) + " exit:" + other + "@" + std::to_string(exitStep));
        EXPECT_LE(std::abs(exitStep - (overlapSteps.back() + 1)), 1);
    }
    EXPECT_EQ(log.size(), of("pot").size() * 2);
    EXPECT_FALSE(physics.touching(*pot.getComponent<Collider>(), *mover.getComponent<Collider>()));
}

struct PairCase {
    const char* name;
    Body a;
    bool aTrigger;
    Body b;
    bool bTrigger;
    const char* expected;  // what a logs in the first step: "", "enter" or "hit"
};

class ContactPairs : public PhysicsWorld, public ::testing::WithParamInterface<PairCase> {};

TEST_P(ContactPairs, OverlappingFromTheStart) {
    const PairCase& c = GetParam();
    box("a", {0, 0}, c.a, c.aTrigger);
    box("b", {0.5f, 0.2f}, c.b, c.bTrigger);
    frames(4);  // three steps
    std::string kind = c.expected;
    if (kind.empty()) {
        EXPECT_TRUE(log.empty()) << log.front();
    } else if (kind == "hit") {
        EXPECT_EQ(of("a"), (std::vector<std::string>{"a hit:b@1"}));
        EXPECT_EQ(of("b"), (std::vector<std::string>{"b hit:a@1"}));
    } else {
        EXPECT_EQ(of("a"), (std::vector<std::string>{"a enter:b@1", "a stay:b@2", "a stay:b@3"}));
        EXPECT_EQ(of("b"), (std::vector<std::string>{"b enter:a@1", "b stay:a@2", "b stay:a@3"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ContactPairs,
    ::testing::Values(PairCase{"StaticTriggerStaticSolid", Body::None, true, Body::None, false, ""},
                      PairCase{"StaticTriggers", Body::None, true, Body::None, true, ""},
                      PairCase{"KinematicSolidStaticSolid", Body::Kinematic, false, Body::None, false, ""},
                      PairCase{"KinematicSolids", Body::Kinematic, false, Body::Kinematic, false, ""},
                      PairCase{"KinematicSolidStaticTrigger", Body::Kinematic, false, Body::None, true, "enter"},
                      PairCase{"KinematicTriggerStaticSolid", Body::Kinematic, true, Body::None, false, "enter"},
                      PairCase{"KinematicTriggers", Body::Kinematic, true, Body::Kinematic, true, "enter"},
                      PairCase{"DynamicTriggerStaticSolid", Body::Dynamic, true, Body::None, false, "enter"},
                      PairCase{"DynamicSolidStaticSolid", Body::Dynamic, false, Body::None, false, "hit"},
                      PairCase{"DynamicSolidKinematicSolid", Body::Dynamic, false, Body::Kinematic, false, "hit"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, DynamicBoxFallsOntoSolidGroundHitsOnceAndRests) {
    Object& ground = box("ground", {0, -2}, Body::None, false, {10, 1});
    Object& crate = box("crate", {0.3f, 1}, Body::Dynamic);
    crate.getComponent<Rigidbody>()->useGravity = true;
    frames(30);
    EXPECT_LT(crate.position().y, 0.9f);  // written back while it falls
    EXPECT_LT(crate.getComponent<Rigidbody>()->velocity().y, -1.0f);
    frames(150);
    EXPECT_EQ(of("crate").size(), 1u);
    ASSERT_EQ(of("ground").size(), 1u);
    EXPECT_EQ(of("ground")[0].substr(0, 16), "ground hit:crate");
    // Resting on the ground's top face (y -1.5) within Box2D's skin.
    EXPECT_NEAR(crate.position().y, -1.0f, 0.03f);
    EXPECT_NEAR(crate.position().x, 0.3f, 0.01f);
    EXPECT_NEAR(crate.rotation(), 0.0f, 0.5f);
    EXPECT_EQ(ground.position().y, -2.0f);
}

TEST_F(Contacts, GravityScaleAndVelocity) {
    Object& floating = box("floating", {0, 0}, Body::Dynamic);
    Object& light = box("light", {5, 0}, Body::Dynamic);
    auto& lrb = *light.getComponent<Rigidbody>();
    lrb.useGravity = true;
    lrb.gravityScale = 0.5f;
    floating.getComponent<Rigidbody>()->setVelocity({1, 0});
    frames(60);  // 50 steps, one second
    EXPECT_NEAR(floating.position().x, 1.0f, 0.03f);
    EXPECT_NEAR(floating.position().y, 0.0f, 1e-4f);
    // Half of 9.81 m/s² for one second: about -2.45 m by semi-implicit Euler.
    EXPECT_NEAR(light.position().y, -0.5f * 4.905f, 0.1f);
    // A script moving a dynamic body teleports it.
    floating.setPosition({-3, 2, 0});
    frames(1);
    EXPECT_NEAR(floating.position().x, -3.0f, 0.05f);
    EXPECT_NEAR(floating.position().y, 2.0f, 1e-3f);
}

struct EndCase {
    const char* name;
    void (*act)(World&, Object& mover);
    std::vector<std::string> potAfter, moverAfter;  // what each logs once the action is done
};

class ContactEnds : public PhysicsWorld, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ContactEnds, AfterTheMoverGoesAway) {
    box("pot", {0, 0}, Body::None, true);
    Object& mover = box("mover", {0.2f, 0}, Body::Kinematic);
    frames(3);  // steps 1, 2
    take();
    GetParam().act(world, mover);
    frames(2);  // steps 3, 4 (and the destroy, if any, runs at the end of the first frame)
    EXPECT_EQ(of("pot"), GetParam().potAfter);
    EXPECT_EQ(of("mover"), GetParam().moverAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ContactEnds,
    ::testing::Values(
        EndCase{"DisabledCollider", [](World&, Object& m) { m.getComponent<Collider>()->setEnabled(false); },
                {"pot exit:mover@3"}, {"mover exit:pot@3"}},
        // The switched-off side's components are inactive and hear nothing.
        EndCase{"DeactivatedObject", [](World&, Object& m) { m.setActive(false); }, {"pot exit:mover@3"}, {}},
        // Destroys wait for the end of the frame: one more stay, then silence.
        EndCase{"DestroyedObject", [](World& w, Object& m) { w.destroy(m); }, {"pot stay:mover@3"},
                {"mover stay:pot@3"}},
        EndCase{"DestroyedCollider", [](World& w, Object& m) { w.destroy(*m.getComponent<Collider>()); },
                {"pot stay:mover@3"}, {"mover stay:pot@3"}},
        EndCase{"MovedAway", [](World&, Object& m) { m.setPosition({5, 0, 0}); }, {"pot exit:mover@3"},
                {"mover exit:pot@3"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, ReenabledColliderEntersAgain) {
    box("pot", {0, 0}, Body::None, true);
    Object& mover = box("mover", {0.2f, 0}, Body::Kinematic);
    auto& c = *mover.getComponent<Collider>();
    frames(2);  // step 1
    c.setEnabled(false);
    frames(1);  // step 2: exit
    c.setEnabled(true);
    frames(2);  // steps 3, 4
    EXPECT_EQ(of("pot"), (std::vector<std::string>{"pot enter:mover@1", "pot exit:mover@2", "pot enter:mover@3",
                                                   "pot stay:mover@4"}));
}

TEST_F(Contacts, RotatedAndScaledBoxesFollowTheirTransform) {
    Object& bar = box("bar", {0, 0}, Body::None, true, {4, 0.2f});
    box("probe", {1.2f, 1.2f}, Body::Kinematic, false, {0.2f, 0.2f});
    frames(2);
    EXPECT_TRUE(log.empty());
    bar.setRotation(45);  // the bar now runs through the probe
    frames(1);
    EXPECT_EQ(of("bar"), (std::vector<std::string>{"bar enter:probe@2"}));
    take();
    bar.setLocalScale({0.5f, 1, 1});  // half as long: its end is 1 unit from the centre
    frames(2);
    EXPECT_EQ(of("bar"), (std::vector<std::string>{"bar exit:probe@3"}));
    take();
    // A child collider follows its parent's rotation, position and scale.
    Object& arm = world.createObject("arm");
    Object& hand = world.createObject("hand", &arm);
    hand.localPosition = {2, 0, 0};
    hand.addComponent<BoxCollider>().isTrigger = true;
    auto& l = hand.addComponent<ContactLog>();
    l.out = &log;
    l.tagName = "hand";
    arm.localPosition = {0.49f, 0.49f, 0};
    arm.localScale = {0.5f, 0.5f, 1};   // the hand sits at 1 unit from the arm
    arm.setRotation(45);                // which puts it right on the probe
    frames(1);
    EXPECT_EQ(of("hand"), (std::vector<std::string>{"hand enter:probe@5"}));
}

TEST_F(Contacts, CollidersOfARigidbodyOnAParentMoveWithItAndNeverTouchEachOther) {
    box("pot", {3, 0}, Body::None, true);
    Object& tray = box("tray", {0, 0}, Body::Kinematic, true);
    Object& cup = world.createObject("cup", &tray);
    cup.localPosition = {0.5f, 0, 0};
    cup.addComponent<BoxCollider>();
    auto& l = cup.addComponent<ContactLog>();
    l.out = &log;
    l.tagName = "cup";
    frames(2);
    EXPECT_TRUE(log.empty()) << log.front();  // tray and cup overlap but are one body
    tray.setPosition({2, 0, 0});              // the cup (at 2.5) reaches the pot, the tray too
    frames(1);
    EXPECT_EQ(of("cup"), (std::vector<std::string>{"cup enter:pot@2"}));
    EXPECT_EQ(of("tray"), (std::vector<std::string>{"tray enter:pot@2"}));
}

// Removes the mover as soon as it touches the pot, and records who heard what.
struct Eater : Component {
    std::vector<std::string>* out = nullptr;
    void onTriggerEnter(Collider& other) override {
        out->push_back("eat " + other.object().name);
        world().destroy(other.object());
    }
};
struct SwitchOff : Component {
    void onTriggerEnter(Collider&) override { object().setActive(false); }
};
struct Faulty : Component {
    void onTriggerEnter(Collider&) override { throw SceneFault("no sprite \"lid\""); }
};

TEST_F(Contacts, CallbacksThatDestroyOrSwitchOffMidDeliveryAreSafe) {
    Object& pot = box("pot", {0, 0}, Body::None, true);
    pot.addComponent<Eater>().out = &log;
    box("bowl", {0.1f, 0}, Body::None, true);
    Object& lid = box("lid", {-0.1f, 0}, Body::None, true);
    lid.addComponent<SwitchOff>();
    // Comes after the switch-off on the lid, so it is inactive by its turn.
    auto& late = lid.addComponent<ContactLog>();
    late.out = &log;
    late.tagName = "late";
    Object& mover = box("mover", {0, 0}, Body::Kinematic);
    mover.addComponent<Faulty>();
    frames(3);
    // The mover lives to the end of the frame, so everyone overlapping it hears the enter once.
    EXPECT_EQ(of("pot"), (std::vector<std::string>{"pot enter:mover@1"}));
    EXPECT_EQ(of("bowl"), (std::vector<std::string>{"bowl enter:mover@1"}));
    EXPECT_EQ(of("lid"), (std::vector<std::string>{"lid enter:mover@1"}));
    EXPECT_EQ(of("eat"), (std::vector<std::string>{"eat mover"}));
    EXPECT_TRUE(of("late").empty());
    EXPECT_EQ(of("mover"), (std::vector<std::string>{"mover enter:pot@1", "mover enter:bowl@1", "mover enter:lid@1"}));
    // Each of the mover's three enters hit the faulty script once: one error each, no more.
    EXPECT_EQ(world.faultCount(), 3);
    EXPECT_EQ(world.findAny("mover"), nullptr);
    EXPECT_FALSE(lid.activeSelf());
}

// A callback that replaces the scene at once destroys every collider of the pending callbacks.
struct SceneSwitcher : Component {
    void onTriggerEnter(Collider&) override { world().loadSceneNow(0); }
};

TEST_F(Contacts, CollidersDestroyedAtOnceGetNoFurtherCallbacks) {
    // Named by process: other test programs run side by side.
    auto file = std::filesystem::temp_directory_path() /
                ("khana_physics_empty_scene-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << "{}";
    world.buildOrder = {{"empty", file.string()}};
    world.sceneLoader = [](const std::string&, std::string&) -> SceneBuild { return [](World&) {}; };
    Object& pot = box("pot", {0, 0}, Body::None, true);
    pot.addComponent<SceneSwitcher>();
    box("bowl", {0.1f, 0}, Body::None, true);
    box("mover", {0, 0}, Body::Kinematic);
    frames(3);
    // The first enter (pot's, the first-seen collider) unloads everything; nothing after it.
    EXPECT_EQ(log, (std::vector<std::string>{"pot enter:mover@1"}));
    EXPECT_EQ(world.find("mover"), nullptr);
    std::filesystem::remove(file);
}

TEST_F(Contacts, DegenerateAndBrokenBoxesNeverCrashAndNeverTouch) {
    box("pot", {0, 0}, Body::None, true);
    Object& flat = box("flat", {0, 0}, Body::Kinematic);
    flat.localScale = {0, 1, 1};
    Object& lost = box("lost", {NAN, 0}, Body::Kinematic);
    Object& far = box("far", {1e30f, 0}, Body::Dynamic);
    Object& tiny = box("tiny", {0, 0}, Body::Kinematic, false, {0.001f, 0.001f});
    frames(3);
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_TRUE(physics.pointQuery({0, 0}).size() == 1u);
    // Restored, they take part again.
    flat.localScale = {1, 1, 1};
    lost.localPosition = {0, 0, 0};
    far.localPosition = {0.1f, 0, 0};
    tiny.getComponent<BoxCollider>()->size = {1, 1};
    frames(1);
    EXPECT_EQ(of("pot").size(), 4u);
}

TEST(PhysicsClasses, AreBoundByNameWithTheirDefaults) {
    registerPhysicsClasses();
    const ClassInfo* box = Registry::global().find("BoxCollider");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->create);
    EXPECT_TRUE(box->isA("Collider"));
    for (const char* f : {"isTrigger", "size", "offset", "depth"}) EXPECT_NE(box->field(f), nullptr) << f;
    auto made = box->create();
    auto* b = dynamic_cast<BoxCollider*>(made.get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->size, (Vec2{1, 1}));
    EXPECT_EQ(b->depth, 1.0f);
    EXPECT_FALSE(b->isTrigger);
    const ClassInfo* rb = Registry::global().find("Rigidbody");
    ASSERT_NE(rb, nullptr);
    auto r = rb->create();
    EXPECT_EQ(rb->field("gravityScale")->getNumber(*r), 1.0);
    EXPECT_EQ(rb->field("useGravity")->getNumber(*r), 1.0);
    EXPECT_EQ(rb->field("isKinematic")->getNumber(*r), 0.0);
}

}  // namespace

// Box2D would ask the system clock about ten times a step for a profile nothing reads: the
// game's own b2Timer takes the library's place, so a busy step is timed at nothing at all.
TEST(StepTimer, BoxTwoDStepsGoUntimed) {
    World world;
    world.addSystem<PhysicsSystem>(world);  // the physics system's file carries the timer
    b2World box(b2Vec2(0, -10));
    b2BodyDef ground;
    b2PolygonShape floor;
    floor.SetAsBox(50, 1);
    box.CreateBody(&ground)->CreateFixture(&floor, 0);
    b2BodyDef falling;
    falling.type = b2_dynamicBody;
    b2PolygonShape square;
    square.SetAsBox(0.5f, 0.5f);
    for (int i = 0; i < 300; ++i) {
        falling.position.Set(static_cast<float>(i % 30) - 15, 2.0f + static_cast<float>(i / 30));
        box.CreateBody(&falling)->CreateFixture(&square, 1);
    }
    b2Timer timer;
    for (int i = 0; i < 60; ++i) box.Step(1.0f / 60, 8, 3);
    EXPECT_EQ(timer.GetMilliseconds(), 0.0f);
    EXPECT_EQ(box.GetProfile().step, 0.0f);
    EXPECT_EQ(box.GetProfile().solve, 0.0f);
    EXPECT_EQ(box.GetProfile().collide, 0.0f);
}
