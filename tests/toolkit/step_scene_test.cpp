/*
 * Loads a small step scene afresh for each test and drives its Controller through frames and named
 * operations, then reads the world to see which rows ran.
 */
#include <gtest/gtest.h>

#include "platform/core/registry.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "tests/toolkit/toolkit_world.hpp"
#include "toolkit/StepScene.hpp"

using namespace khana;
using namespace khana::test;

namespace {

class StepSceneTest : public ToolkitWorld {
protected:
    StepSceneTest() { EXPECT_TRUE(world.loadSceneFileNow(KHANA_SOURCE_DIR "/tests/toolkit/scenes/step-scene.json", "")); }
    Object& controller() { return *world.find("Controller"); }
    void seconds(double s) {
        // The tiny slack keeps rounding in the summed frame times from costing an extra frame.
        double until = world.time() + s - 1e-9;
        while (world.time() < until) frames();
    }
};

TEST_F(StepSceneTest, TheStartRowOpensTheSceneAndAButtonRunsTheRowOfItsNumber) {
    // The sign must start hidden, or finding it shown after 0.6 seconds would prove nothing.
    EXPECT_FALSE(world.find("Sign")->getComponent<SpriteRenderer>()->enabled());
    seconds(0.6);
    EXPECT_TRUE(world.find("Sign")->getComponent<SpriteRenderer>()->enabled());
    ASSERT_EQ(callOperation(controller(), "Btns", 2).called, 1);
    EXPECT_NE(world.find("Door"), nullptr);
    EXPECT_EQ(controller().getComponent<StepScene>()->B, 1);
    EXPECT_EQ(world.faultCount(), 0);
    callOperation(controller(), "Btns", 3);  // a button with no row is a fault of the scene data
    // The count goes from 0 to 1: the fault is recorded by the world, not thrown out of
    // callOperation.
    EXPECT_EQ(world.faultCount(), 1);
}

TEST_F(StepSceneTest, NextLoadsItsScene) {
    ASSERT_EQ(callOperation(controller(), "Next").called, 1);
    frames();
    EXPECT_EQ(world.sceneIndex(), 0);
}

}  // namespace
