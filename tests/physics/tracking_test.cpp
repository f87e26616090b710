// What the physics system keeps up with between steps: colliders and bodies switched on and off,
// moved by a setter or by writing their fields, given a body or losing one, reparented, cloned,
// and the order in which several that appear together are seen.
#include <nlohmann/json.hpp>

#include "platform/core/registry.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "tests/physics/physics_fixture.hpp"

using namespace khana;
using namespace khana::test;

namespace {

using Tracking = PhysicsWorld;

std::vector<std::string> names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->object().name);
    return out;
}

TEST_F(Tracking, AStaticTriggerMovedOntoAKinematicBodyAtRestEntersAndStays) {
    Object& pot = box("pot", {3, 0}, Body::None, true);
    box("bowl", {0, 0}, Body::Kinematic);
    frames(2);  // step 1: apart
    pot.setPosition({0.3f, 0, 0});
    frames(2);  // steps 2, 3
    EXPECT_EQ(of("pot"), (std::vector<std::string>{"pot enter:bowl@2", "pot stay:bowl@3"}));
    take();
    pot.localPosition = {3, 0, 0};  // written directly, as scene code may
    frames(1);
    EXPECT_EQ(of("pot"), (std::vector<std::string>{"pot exit:bowl@4"}));
}

TEST_F(Tracking, ColliderFieldsAndParentPosesWrittenDirectlyAreFollowed) {
    box("pot", {0, 0}, Body::None, true, {0.2f, 0.2f});
    Object& tray = world.createObject("tray");
    tray.localPosition = {3, 0, 0};
    tray.addComponent<Rigidbody>().isKinematic = true;
    Object& cup = box("cup", {0, 0}, Body::None, false, {0.2f, 0.2f});
    cup.setParent(&tray, false);
    frames(2);  // step 1: the cup sits at 3
    EXPECT_TRUE(log.empty()) << log.front();
    tray.localPosition.x = 0.5f;  // the cup at 0.5: still 0.3 clear of the pot
    frames(1);
    EXPECT_TRUE(log.empty()) << log.front();
    cup.getComponent<BoxCollider>()->size = {1, 0.2f};  // now it reaches back to 0
    frames(1);
    EXPECT_EQ(of("pot"), (std::vector<std::string>{"pot enter:cup@3"}));
    take();
    cup.getComponent<BoxCollider>()->offset = {2, 0};
    frames(1);
    EXPECT_EQ(of("pot"), (std::vector<std::string>{"pot exit:cup@4"}));
}

TEST_F(Tracking, AColliderWhoseGrandparentIsMovedByWritingItsFieldsIsFollowed) {
    box("pot", {0, 0}, Body::Kinematic, true);
    Object& shelf = world.createObject("shelf");
    Object& tray = world.createObject("tray");
    tray.setParent(&shelf, false);
    Object& cup = box("cup", {0, 0}, Body::None, false, {0.2f, 0.2f});
    cup.setParent(&tray, false);
    shelf.localPosition = {3, 0, 0};
    frames(2);  // step 1: the cup sits at 3
    EXPECT_TRUE(log.empty()) << log.front();
    shelf.localPosition.x = 0.2f;
    frames(1);
    EXPECT_EQ(of("pot"), (std::vector<std::string>{"pot enter:cup@2"}));
    take();
    shelf.localRotation = 90;  // turned about itself: the cup stays where it is
    frames(1);
    EXPECT_EQ(of("pot"), (std::vector<std::string>{"pot stay:cup@3"}));
    take();
    tray.localPosition = {0, 1, 0};  // after the quarter turn, 1 up the tray is 1 to the left
    shelf.localScale = {2, 2, 1};    // and twice as far: the cup at (-1.8, 0)
    frames(1);
    EXPECT_EQ(of("pot"), (std::vector<std::string>{"pot exit:cup@4"}));
    EXPECT_NEAR(cup.position().x, -1.8f, 1e-5f);
}

TEST_F(Tracking, AColliderWhoseParentIsSwitchedOffLeavesAndEntersAgainWhenItIsSwitchedOn) {
    box("pot", {0, 0}, Body::Kinematic, true);
    Object& tray = world.createObject("tray");
    Object& cup = box("cup", {0.2f, 0}, Body::None);
    cup.setParent(&tray);
    frames(2);  // step 1: enter
    EXPECT_EQ(of("pot"), (std::vector<std::string>{"pot enter:cup@1"}));
    take();
    tray.setActive(false);
    frames(1);
    EXPECT_EQ(of("pot"), (std::vector<std::string>{"pot exit:cup@2"}));
    take();
    frames(1);
    EXPECT_TRUE(log.empty()) << log.front();
    tray.setActive(true);
    frames(1);
    EXPECT_EQ(of("pot"), (std::vector<std::string>{"pot enter:cup@4"}));
}

TEST_F(Tracking, ColliderFieldsSetByNameAsSceneDataDoesAreFollowed) {
    box("pot", {0, 0}, Body::None, true, {0.2f, 0.2f});
    Object& cup = box("cup", {1, 0}, Body::Kinematic, false, {0.2f, 0.2f});
    frames(2);  // step 1: apart
    EXPECT_TRUE(log.empty()) << log.front();
    auto& c = *cup.getComponent<BoxCollider>();
    const FieldInfo* size = c.classInfo()->field("size");
    ASSERT_NE(size, nullptr);
    FieldContext ctx;
    size->load(c, nlohmann::json::array({2.0, 0.2}), ctx);  // now it reaches back to 0
    frames(1);
    EXPECT_EQ(of("pot"), (std::vector<std::string>{"pot enter:cup@2"}));
    take();
    auto& pot = *world.find("pot")->getComponent<BoxCollider>();
    ASSERT_TRUE(setFieldNumber(pot, "isTrigger", 0));  // a static solid and a kinematic one never meet
    frames(1);
    EXPECT_EQ(of("pot"), (std::vector<std::string>{"pot exit:cup@3"}));
    take();
    ASSERT_TRUE(setFieldNumber(pot, "isTrigger", 1));
    frames(1);
    EXPECT_EQ(of("pot"), (std::vector<std::string>{"pot enter:cup@4"}));
}

TEST_F(Tracking, AColliderSwitchedOffAndOnWithinOneFrameKeepsItsContact) {
    box("pot", {0, 0}, Body::None, true);
    Object& bowl = box("bowl", {0.2f, 0}, Body::Kinematic);
    frames(2);  // step 1: enter
    auto& c = *bowl.getComponent<Collider>();
    c.setEnabled(false);
    c.setEnabled(true);
    bowl.setActive(false);
    bowl.setActive(true);
    frames(1);  // step 2
    EXPECT_EQ(of("pot"), (std::vector<std::string>{"pot enter:bowl@1", "pot stay:bowl@2"}));
}

TEST_F(Tracking, ARigidbodyAddedToAParentTakesItsChildCollidersAlongAndLeavesThemStaticWhenDestroyed) {
    box("pot", {0, 0}, Body::None, true);
    Object& tray = world.createObject("tray");
    Object& cup = box("cup", {0.2f, 0}, Body::None);
    cup.setParent(&tray);
    frames(2);  // step 1: two static colliders never touch
    EXPECT_TRUE(log.empty()) << log.front();
    auto& rb = tray.addComponent<Rigidbody>();
    rb.isKinematic = true;
    frames(1);  // step 2: the cup is part of the tray's body now
    EXPECT_EQ(of("cup"), (std::vector<std::string>{"cup enter:pot@2"}));
    tray.setPosition({0.1f, 0, 0});
    frames(1);  // step 3: it moves with it
    EXPECT_EQ(of("cup"), (std::vector<std::string>{"cup enter:pot@2", "cup stay:pot@3"}));
    take();
    world.destroy(rb);
    frames(2);  // step 4 still has the body, which goes at the end of its frame; step 5 does not
    EXPECT_EQ(of("cup"), (std::vector<std::string>{"cup stay:pot@4", "cup exit:pot@5"}));
    EXPECT_NEAR(cup.position().x, 0.3f, 1e-6f);
}

TEST_F(Tracking, ABodyTurnedFromKinematicToDynamicHitsWhatItLiesOn) {
    box("floor", {0, 0}, Body::None, false, {4, 1});
    Object& crate = box("crate", {0, 0.6f}, Body::Kinematic);
    frames(2);  // step 1: a kinematic solid and a static one make no contact
    EXPECT_TRUE(log.empty()) << log.front();
    crate.getComponent<Rigidbody>()->isKinematic = false;
    frames(1);
    EXPECT_EQ(of("crate"), (std::vector<std::string>{"crate hit:floor@2"}));
}

TEST_F(Tracking, AColliderReparentedUnderAMovingBodyMovesWithIt) {
    box("pot", {3, 0}, Body::None, true);
    Object& tray = box("tray", {0, 0}, Body::Kinematic);
    Object& cup = box("cup", {0, 2}, Body::None);
    frames(2);
    cup.setParent(&tray);
    tray.setPosition({3, -2, 0});  // the cup, two above it, lands on the pot
    frames(1);
    EXPECT_EQ(of("cup"), (std::vector<std::string>{"cup enter:pot@2"}));
    EXPECT_TRUE(of("tray").empty());
}

TEST_F(Tracking, CollidersSwitchedOnTogetherAreSeenInSceneOrderNotInTheOrderTheyWoke) {
    Object& first = box("first", {0, 0}, Body::None, true);
    Object& second = box("second", {0.1f, 0}, Body::None, true);
    box("mover", {-0.1f, 0}, Body::Kinematic);
    first.setActive(false);
    second.setActive(false);
    frames(2);
    EXPECT_TRUE(log.empty()) << log.front();
    second.setActive(true);
    first.setActive(true);
    frames(1);
    EXPECT_EQ(of("mover"), (std::vector<std::string>{"mover enter:first@2", "mover enter:second@2"}));
}

TEST_F(Tracking, PickingAmongEqualsTakesTheLaterInSceneOrderWhateverOrderTheyWokeIn) {
    Object& a = box("a", {0, 0});
    box("b", {0.1f, 0});
    frames(2);
    a.getComponent<Collider>()->setEnabled(false);
    frames(1);
    a.getComponent<Collider>()->setEnabled(true);  // a wakes again after b, still first in the scene
    frames(1);
    EXPECT_EQ(names(physics.pointQuery({0.05f, 0})), (std::vector<std::string>{"b", "a"}));
    Object& holder = world.createObject("holder");
    a.setParent(&holder);  // now after b in scene order
    EXPECT_EQ(names(physics.pointQuery({0.05f, 0})), (std::vector<std::string>{"a", "b"}));
}

TEST_F(Tracking, AKinematicPlatformMovedBeforeAnyDynamicBodyExistsStopsACrateWhereItIsNow) {
    Object& platform = box("platform", {0, 0}, Body::Kinematic, false, {4, 0.5f});
    frames(5);
    platform.setPosition({0, -2, 0});
    frames(5);
    Object& crate = box("crate", {0, -1}, Body::Dynamic);
    crate.getComponent<Rigidbody>()->useGravity = true;
    frames(90);
    EXPECT_EQ(of("crate").size(), 1u);
    EXPECT_NEAR(crate.position().y, -1.25f, 0.03f);  // on the platform's top face at -1.75
    EXPECT_EQ(platform.position().y, -2.0f);
}

TEST_F(Tracking, CollidersThatWokeBeforeThePhysicsSystemExistedTakePart) {
    World early;
    Object& pot = early.createObject("pot");
    pot.addComponent<BoxCollider>().isTrigger = true;
    auto& heard = pot.addComponent<ContactLog>();
    heard.out = &log;
    heard.tagName = "pot";
    Object& bowl = early.createObject("bowl");
    bowl.addComponent<BoxCollider>();
    bowl.addComponent<Rigidbody>().isKinematic = true;
    early.addSystem<PhysicsSystem>(early);
    early.frame(1.0 / 60);
    early.frame(1.0 / 60);
    EXPECT_EQ(of("pot"), (std::vector<std::string>{"pot enter:bowl@1"}));
}

// Clones what enters it, to the left of the pot but still over it.
struct Copier : Component {
    void onTriggerEnter(Collider& other) override {
        if (other.object().name != "mover") return;
        Object& copy = world().clone(other.object());
        copy.setPosition({-0.3f, 0, 0});
    }
};

TEST_F(Tracking, AColliderClonedInsideAContactCallbackEntersAtTheNextStep) {
    Object& pot = box("pot", {0, 0}, Body::None, true);
    pot.addComponent<Copier>();
    box("mover", {0.3f, 0}, Body::Kinematic);
    frames(3);  // steps 1, 2
    EXPECT_EQ(of("pot"), (std::vector<std::string>{"pot enter:mover@1", "pot stay:mover@2", "pot enter:mover(Clone)@2"}));
}

}  // namespace
