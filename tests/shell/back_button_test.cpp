// The back key on screen, for devices without keys: every dish scene and the selection screen
// have one, it leads where the key leads, and nothing the child plays with comes under it.
#include <algorithm>

#include "tests/shell/shell_world.hpp"

namespace khana::test {
namespace {

class BackButtonTest : public ShellWorld {
protected:
    struct Box {
        Vec2 lo, hi;
        bool meets(const Box& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
    };
    static Box boxOf(const Collider& c) {
        auto corners = c.worldCorners();
        Box b{corners[0], corners[0]};
        for (Vec2 p : corners) {
            b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y)};
            b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y)};
        }
        return b;
    }
};

TEST_F(BackButtonTest, EveryDishSceneAndTheSelectionHaveOneClearOfWhatTheChildPlaysWith) {
    for (int scene : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 22}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        restart();
        start(scene);
        frames();
        Object* button = world().find("BackButton");
        ASSERT_NE(button, nullptr);
        auto* own = button->getComponent<Collider>();
        ASSERT_NE(own, nullptr);
        Box b = boxOf(*own);
        // Big enough for a small finger (0.7 units are 90 of the view's 1280 pixels), in the view.
        EXPECT_GE(b.hi.x - b.lo.x, 0.69f);
        EXPECT_GE(b.hi.y - b.lo.y, 0.69f);
        EXPECT_GE(b.lo.x, -4.8f);
        EXPECT_LE(b.hi.y, 2.7f);
        // Through the scene's opening, nothing that can be pressed or dragged passes under it.
        for (int frame = 0; frame < 8 * 60; ++frame) {
            world().forEachObject([&](Object& o) {
                if (&o == button || !o.activeInHierarchy()) return;
                for (auto* c : o.getComponents<Collider>())
                    if (c->enabled() && boxOf(*c).meets(b)) ADD_FAILURE() << o.path() << " under the back button at frame " << frame;
            });
            if (HasFailure()) return;
            frames();
        }
    }
}

TEST_F(BackButtonTest, ItLeadsWhereTheBackKeyLeadsAndOnlyOneSceneBack) {
    for (int scene : {2, 8, 12, 14, 18, 22}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        restart();
        start(scene);
        frames(30);
        tap("BackButton");
        EXPECT_EQ(world().sceneIndex(), 1);
    }
    frames(30);
    tap("BackButton");
    EXPECT_EQ(world().sceneIndex(), 0);
    // A tap is one press of the key: the menu does not also open its exit dialog.
    frames(90);
    EXPECT_FLOAT_EQ(object("DialougeBox").localScale.x, 0);
}

}  // namespace
}  // namespace khana::test
