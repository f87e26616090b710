/*
 * Checks the next arrow of a loaded scene: it starts off stage with a button and a box as big as
 * itself, slideInNext brings it to its usual x or to one passed in, and the same call throws once
 * the arrow has been destroyed.
 */
#include <gtest/gtest.h>

#include "platform/physics/collider.hpp"
#include "tests/toolkit/toolkit_world.hpp"
#include "toolkit/ActionButton.hpp"
#include "toolkit/NextArrow.hpp"

using namespace khana;
using namespace khana::test;

namespace {

class NextArrowTest : public ToolkitWorld {
protected:
    NextArrowTest() { EXPECT_TRUE(world.loadSceneFileNow(KHANA_SOURCE_DIR "/tests/toolkit/scenes/next.json", "")); }
};

TEST_F(NextArrowTest, TheArrowWaitsOffStageAsAButtonAndSlidesInInOneSecond) {
    Object& next = *world.find("next");
    EXPECT_GT(next.position().x, 4.8f);
    auto* button = next.getComponent<ActionButton>();
    ASSERT_NE(button, nullptr);
    auto* box = next.getComponent<BoxCollider>();  // added by the button, as big as the arrow
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->size.x, 1.3f);
    EXPECT_FLOAT_EQ(box->size.y, 1.0f);
    slideInNext(world);
    frames(30);
    EXPECT_LT(next.position().x, 8);
    frames(30);
    EXPECT_NEAR(next.position().x, kNextArrowX, 1e-4f);
    // The second slide starts from where the first one ended, and the x passed in replaces
    // kNextArrowX.
    slideInNext(world, 3.67f);
    frames(60);
    EXPECT_NEAR(next.position().x, 3.67f, 1e-4f);
}

TEST_F(NextArrowTest, WithoutAnArrowTheSlideIsASceneFault) {
    world.destroy(*world.find("next"));
    frames(1);
    EXPECT_THROW(slideInNext(world), SceneFault);
}

}  // namespace
