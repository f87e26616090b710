/*
 * Checks which colliders a point or a ray finds, and in what order, using boxes without
 * rigidbodies placed at chosen z positions. The queries run with no physics step since the latest
 * change, so the results have to come from current transforms and fields. Smaller z is nearer, as
 * the rays start at z -10 and run towards positive z.
 */
#include "platform/render/sprite_renderer.hpp"
#include "tests/physics/physics_fixture.hpp"

using namespace khana;
using namespace khana::test;

namespace {

struct Queries : PhysicsWorld {
    // Initialized after the base class, so world already exists and the camera precedes the test's
    // boxes in the scene.
    Object& camera = cameraObject();

    Object& cameraObject() {
        Object& o = world.createObject("Main Camera");
        o.tag = "MainCamera";
        o.localPosition = {0, 0, -10};
        o.addComponent<Camera>();
        return o;
    }
    Object& at(const std::string& name, Vec3 p, int sortingOrder = 0, bool withRenderer = false, float depth = 1) {
        Object& o = box(name, p.xy());
        o.localPosition.z = p.z;
        o.getComponent<BoxCollider>()->depth = depth;
        // Without a renderer, the sortingOrder argument has no effect.
        if (withRenderer) o.addComponent<SpriteRenderer>().sortingOrder = sortingOrder;
        return o;
    }
    static std::vector<std::string> names(const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->object().name);
        return out;
    }
    static std::vector<std::pair<std::string, float>> names(const std::vector<RayHit>& hits) {
        std::vector<std::pair<std::string, float>> out;
        for (auto& h : hits) out.push_back({h.collider->object().name, h.distance});
        return out;
    }
};

TEST_F(Queries, PointQueryPutsTheNearestZFirstThenHigherSortingOrderThenLaterInScene) {
    at("back", {0, 0, 1}, 10, true);
    at("midFirst", {0.3f, 0, 0});
    at("midLow", {0, 0.3f, 0}, 1, true).getComponent<Collider>()->isTrigger = true;
    at("front", {0, 0, -1});
    at("midHigh", {-0.3f, 0, 0}, 5, true);
    at("midLater", {0, -0.3f, 0}, 0, true);
    at("off", {0, 0, -5}).getComponent<Collider>()->setEnabled(false);
    at("hidden", {0, 0, -5}).setActive(false);
    at("aside", {1.2f, 0, -5});
    // z decides first, so back comes last despite its order of 10. At z 0, orders 5 and 1 lead;
    // midFirst has no renderer and ties with midLater's 0, and the later one in the scene wins.
    EXPECT_EQ(names(physics.pointQuery({0.1f, 0.1f})),
              (std::vector<std::string>{"front", "midHigh", "midLow", "midLater", "midFirst", "back"}));
    EXPECT_EQ(physics.pick({0.1f, 0.1f})->object().name, "front");
    EXPECT_EQ(physics.pick({3, 3}), nullptr);
    EXPECT_TRUE(physics.pointQuery({NAN, 0}).empty());
}

TEST_F(Queries, PointQueryFollowsRotationOffsetAndTransformsMovedSinceTheLastStep) {
    Object& bar = at("bar", {0, 0, 0});
    auto& c = *bar.getComponent<BoxCollider>();
    c.size = {2, 0.2f};
    frames(2);
    bar.setRotation(90);  // no physics step since: the query still sees it
    EXPECT_EQ(names(physics.pointQuery({0, 0.9f})), (std::vector<std::string>{"bar"}));
    EXPECT_TRUE(physics.pointQuery({0.9f, 0}).empty());
    c.offset = {0.5f, 0};  // along the bar, in its own frame: now up the y axis
    // The box's centre is now (0, 0.5), so it spans y -0.5 to 1.5 and x -0.1 to 0.1.
    EXPECT_EQ(names(physics.pointQuery({0, 1.4f})), (std::vector<std::string>{"bar"}));
    EXPECT_TRUE(physics.pointQuery({0, -0.9f}).empty());
    EXPECT_EQ(physics.pointQuery({0.09f, 1.49f}).size(), 1u);
    EXPECT_TRUE(physics.pointQuery({0.11f, 1.49f}).empty());
}

TEST_F(Queries, RaycastReportsDistancesToFrontFacesNearestFirst) {
    at("plate", {0, 0, 0});
    at("thin", {0.2f, 0, 0}, 0, false, 0.2f);
    at("near", {0, 0.2f, -2}, 0, false, 0.2f);
    at("behind", {0, 0, -20});
    Object& parent = world.createObject("stretched");
    parent.localScale = {1, 1, 4};
    Object& deep = at("deep", {0, 0, 2});
    // Parenting keeps the world z of 2 but applies the scale: depth 1 becomes 4, which puts the
    // front face at z 0.
    deep.setParent(&parent);
    at("around", {0, 0, -10}, 0, false, 2);  // holds the ray's origin

    auto hits = physics.raycast(Vec3{0.1f, 0.1f, -10});
    // Each distance runs from z -10 to the front face: near has centre -2 and half depth 0.1, so
    // -2.1 + 10 = 7.9. The box around the origin gives 0, and the one behind it is left out.
    std::vector<std::pair<std::string, float>> expect{{"around", 0}, {"near", 7.9f}, {"plate", 9.5f}, {"thin", 9.9f}, {"deep", 10}};
    ASSERT_EQ(hits.size(), expect.size());
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].collider->object().name, expect[i].first);
        EXPECT_NEAR(hits[i].distance, expect[i].second, 1e-4f) << expect[i].first;
        EXPECT_NEAR(hits[i].point.z, -10 + expect[i].second, 1e-4f);
        EXPECT_NEAR(hits[i].point.x, 0.1f, 1e-6f);
    }
    // The limit is inclusive: plate at 9.5 counts, thin at 9.9 does not.
    EXPECT_EQ(physics.raycast(Vec3{0.1f, 0.1f, -10}, 9.5f).size(), 3u);

    // The same ray from the camera through the screen point over (0.1, 0.1).
    auto& cam = *camera.getComponent<Camera>();
    auto fromCamera = physics.raycast(cam, cam.worldToScreen({0.1f, 0.1f}));
    ASSERT_EQ(fromCamera.size(), hits.size());
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(fromCamera[i].collider, hits[i].collider);
        EXPECT_NEAR(fromCamera[i].distance, hits[i].distance, 1e-3f);
    }
}

// What a button asks: is my own collider hit, with nothing else up to 0.01 before it?
TEST_F(Queries, RaycastAnswersTheButtonsBlockingQuestion) {
    Object& button = at("button", {0, 0, 0}, 0, false, 0.2f);
    Object& cover = at("cover", {0.4f, 0, 0}, 0, false, 0.2f);
    auto blocked = [&] {
        auto hits = physics.raycast(Vec3{0.1f, 0, -10});
        // Stays negative if the ray misses the button, which the check after the loop reports.
        float own = -1;
        for (auto& h : hits)
            if (&h.collider->object() == &button) own = h.distance;
        EXPECT_GE(own, 0);
        // The button's face is 9.9 away, so this ray ends at 9.89. The cover's face lies at 9.9,
        // then 9.895, then 9.88, and only the last is within reach.
        return !physics.raycast(Vec3{0.1f, 0, -10}, own - 0.01f).empty();
    };
    EXPECT_FALSE(blocked());  // level with it: not in front
    cover.localPosition.z = -0.005f;
    EXPECT_FALSE(blocked());
    cover.localPosition.z = -0.02f;
    EXPECT_TRUE(blocked());
}

}  // namespace
