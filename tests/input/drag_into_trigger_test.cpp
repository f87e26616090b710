#include "platform/physics/rigidbody.hpp"
#include "tests/input/input_fixture.hpp"

using namespace khana;
using namespace khana::test;

namespace {

// Follows the pointer that pressed it, keeping the grip offset: what the game's drag does.
struct Dragger : Component {
    Vec2 grip{};
    Vec2 pointer() const {
        auto& in = *world().system<InputSystem>();
        return in.pointerWorld(*in.pressOn(object()));
    }
    void onPointerDown() override { grip = object().position().xy() - pointer(); }
    void onPointerDrag() override {
        Vec2 p = pointer() + grip;
        object().setPosition({p.x, p.y, object().position().z});
    }
};

// Counts the pot's trigger callbacks by physics step.
struct PotLog : Component {
    std::vector<std::pair<std::string, int>> events;
    int step() const { return static_cast<int>(world().clock().fixedTime / Clock::kFixedStep + 0.5); }
    void onTriggerEnter(Collider& o) override { events.push_back({"enter " + o.object().name, step()}); }
    void onTriggerStay(Collider& o) override { events.push_back({"stay " + o.object().name, step()}); }
    void onTriggerExit(Collider& o) override { events.push_back({"exit " + o.object().name, step()}); }
};

using DragIntoTrigger = InputWorld;

TEST_F(DragIntoTrigger, EntersOnceAndStaysOncePerPhysicsStep) {
    Object& pot = world.createObject("pot");
    pot.addComponent<BoxCollider>().isTrigger = true;
    auto& potLog = pot.addComponent<PotLog>();
    Object& spoon = world.createObject("spoon");
    spoon.localPosition = {-3, 0.3f, 0};
    spoon.addComponent<BoxCollider>().size = {0.5f, 0.5f};
    spoon.addComponent<Rigidbody>().isKinematic = true;
    spoon.addComponent<Dragger>();

    // Grab the spoon off its centre, drag it into the pot, hold it there a while, take it out.
    Vec2 p{-2.9f, 0.2f};
    mouse(p, true);
    frames();
    int firstInside = -1, lastInside = -1;
    auto advance = [&](Vec2 d, int n) {
        for (int i = 0; i < n; ++i) {
            p = p + d;
            mouse(p, true);
            // A frame's physics step runs before its input phase: it sees the spoon where the
            // last frame's drag left it.
            bool inside = std::fabs(spoon.position().x) < 0.75f;
            int before = static_cast<int>(world.clock().fixedTime / Clock::kFixedStep + 0.5);
            frames();
            int now = static_cast<int>(world.clock().fixedTime / Clock::kFixedStep + 0.5);
            if (now != before && inside) {
                if (firstInside < 0) firstInside = now;
                lastInside = now;
            }
        }
    };
    advance({0.05f, 0}, 60);  // to x -0.1: inside
    advance({0, 0}, 30);      // held still, inside
    advance({0.05f, 0}, 60);  // out to the right
    mouse(p, false);
    frames();

    EXPECT_NEAR(spoon.position().x, 3.0f, 1e-3f);
    ASSERT_GE(potLog.events.size(), 40u);  // some sixty steps with the spoon inside
    EXPECT_EQ(potLog.events.front().first, "enter spoon");
    int enter = potLog.events.front().second;
    EXPECT_LE(std::abs(enter - firstInside), 1);  // Box2D's skin may make it one step early
    for (std::size_t i = 1; i + 1 < potLog.events.size(); ++i) {
        EXPECT_EQ(potLog.events[i].first, "stay spoon");
        EXPECT_EQ(potLog.events[i].second, enter + static_cast<int>(i));
    }
    EXPECT_EQ(potLog.events.back().first, "exit spoon");
    EXPECT_LE(std::abs(potLog.events.back().second - (lastInside + 1)), 1);
    // Spoon grabbed 0.1 left of and 0.1 above its centre: the grip holds all the way.
    EXPECT_NEAR(spoon.position().y, 0.3f, 1e-4f);
}

}  // namespace
