/*
 * Runs each kind of tween on real objects and checks where it stands partway and at its end. A
 * test sets a start state, starts a tween, steps the world by a known number of frames and reads
 * the object back; 30 frames are half a second. Midpoints are mostly compared with a tolerance,
 * while many end values must match exactly. The last test covers targets that are missing or lack
 * the needed component.
 */
#include <cmath>

#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/curves.hpp"
#include "platform/ui/ui_image.hpp"
#include "tests/tween/tween_fixture.hpp"

using namespace khana;
using khana::testing::expectNear;

namespace {

struct TweenKinds : khana::testing::TweenTest {};

// Linear tweens of 1 s started before the first frame sit at t = k/60 after k frames.
TEST_F(TweenKinds, MoveReachesItsWorldPointAndDefaultsToOutQuad) {
    obj.setPosition({1, 1, 0});
    tween::move(obj, {3, -1, 2}, 1);
    frames(30);
    const float u = 0.75f;  // out-quad at t = 0.5
    // The move covers (2, -2, 2), so three quarters of it lands on (2.5, -0.5, 1.5).
    expectNear(obj.position(), {1 + 2 * u, 1 - 2 * u, 2 * u});
    frames(30);
    EXPECT_EQ(obj.position(), (Vec3{3, -1, 2}));
}

// The parent is shifted, scaled and turned, so the local position that gives (-1, 3) in the world
// is a different one. Writing the target straight into localPosition would miss it.
TEST_F(TweenKinds, MoveUnderAParentTargetsTheWorldPoint) {
    Object& parent = world.createObject("parent");
    parent.setPosition({2, 0, 0});
    parent.localScale = {2, 2, 1};
    parent.localRotation = 90;
    obj.setParent(&parent, false);
    tween::move(obj, {-1, 3, 0}, 0.5f);
    frames(30);
    expectNear(obj.position(), {-1, 3, 0});
}

TEST_F(TweenKinds, AxisMovesTouchOnlyTheirAxisAndRunSideBySide) {
    obj.setPosition({0, 0, 5});
    tween::moveX(obj, 3.9f, 1).ease(Ease::Linear);
    tween::moveY(obj, -2, 0.5f).ease(Ease::Linear);
    // Y has finished while x is halfway, at 1.95. A tween that wrote back the whole position from
    // its own start would undo the other axis, or the z of 5.
    frames(30);
    expectNear(obj.position(), {3.9f / 2, -2, 5});
    frames(30);
    expectNear(obj.position(), {3.9f, -2, 5});
}

TEST_F(TweenKinds, LocalMovesWorkInTheParentsFrame) {
    Object& parent = world.createObject("parent");
    parent.setPosition({10, 10, 0});
    parent.localScale = {2, 2, 1};
    obj.setParent(&parent, false);
    tween::localMove(obj, {1, 1, 0}, 1).ease(Ease::Linear);
    frames(60);
    expectNear(obj.localPosition, {1, 1, 0});
    // Local (1, 1) doubled by the parent's scale and added to (10, 10) gives (12, 12).
    expectNear(obj.position(), {12, 12, 0});
    tween::localMoveX(obj, -1, 1).ease(Ease::Linear);
    tween::localMoveY(obj, 0, 0.5f).ease(Ease::Linear);
    frames(30);
    // X is halfway from 1 to -1, and the shorter y tween has just ended.
    expectNear(obj.localPosition, {0, 0, 0});
    frames(30);
    expectNear(obj.localPosition, {-1, 0, 0});
}

TEST_F(TweenKinds, ScaleTakesAVectorOrOneNumber) {
    tween::scale(obj, {0.5f, 0.5f, 0}, 1).ease(Ease::Linear);
    frames(60);
    EXPECT_EQ(obj.localScale, (Vec3{0.5f, 0.5f, 0}));
    // The single number goes to all three axes, so z climbs from 0 to 1.2 as well.
    tween::scale(obj, 1.2f, 0.3f);
    frames(18);
    expectNear(obj.localScale, {1.2f, 1.2f, 1.2f});
}

TEST_F(TweenKinds, RotationTakesTheShortWayAndEndsOnTheGivenAngle) {
    struct Row {
        float from, to, half;
    };
    // The third number is the angle halfway along the shorter turn. From 0 to 270 that turn is
    // -90, so the middle is -45, the same as 315; from 720 to 45 it is +45, so the middle is
    // 742.5, the same as 22.5.
    const Row rows[] = {{350, 10, 0}, {10, 350, 0}, {0, 270, 315}, {0, 72, 36}, {720, 45, 22.5f}, {-170, 170, 180}};
    for (const Row& r : rows) {
        Object& o = world.createObject("r");
        o.setRotation(r.from);
        tween::rotate(o, r.to, 1).ease(Ease::Linear);
        frames(30);
        // Adding 540 before the remainder and taking 180 off after folds a difference of whole
        // turns to zero. A rotation of -45 against 315 gives -360 + 540 = 180, then 0.
        const float off = std::fmod(o.rotation() - r.half + 540.0f, 360.0f) - 180;  // same angle, any turn
        EXPECT_NEAR(off, 0, 1e-3) << r.from << " -> " << r.to;
        frames(30);
        // The end must be the number that was asked for, not just an equal angle: 0 to 270 ends on
        // 270, not on -90.
        EXPECT_FLOAT_EQ(o.rotation(), r.to) << r.from << " -> " << r.to;
    }
}

TEST_F(TweenKinds, RotationAboutTheVerticalAxisTurnsRotationY) {
    obj.setRotation(10);
    tween::rotate(obj, Vec3{0, 37, 0}, 0.5f).ease(Ease::Linear);
    frames(15);
    EXPECT_NEAR(obj.localRotationY, 18.5f, 1e-4);
    // The target vector has a z of 0, so the rotation of 10 is tweened away too, passing 5 at the
    // halfway point.
    EXPECT_NEAR(obj.rotation(), 5, 1e-4);
    frames(15);
    EXPECT_FLOAT_EQ(obj.localRotationY, 37);
    EXPECT_FLOAT_EQ(obj.rotation(), 0);
    EXPECT_TRUE(obj.hasChanged);
}

TEST_F(TweenKinds, JumpTweenFollowsTheCurveThroughItsEase) {
    obj.setPosition({-3, -1, 0});
    tween::jump(obj, {1, 0.86f, 0}, 2, 1, 0.5f);  // out-quad
    frames(15);
    // Halfway in time is 0.75 along the curve after out-quad, which is the value handed to
    // jumpPoint.
    expectNear(obj.position(), jumpPoint({-3, -1, 0}, {1, 0.86f, 0}, 2, 1, 0.75f));
    EXPECT_GT(obj.position().y, 0.86f);  // in the air above both ends
    frames(15);
    EXPECT_EQ(obj.position(), (Vec3{1, 0.86f, 0}));
}

TEST_F(TweenKinds, LocalJumpLandsOnTheLocalPoint) {
    Object& pan = world.createObject("pan");
    pan.setPosition({-1, 1, 0});
    obj.setParent(&pan, true);
    tween::localJump(obj, {0.1f, -0.19f, 0}, 2, 1, 0.5f).ease(Ease::Linear);
    frames(30);
    // The landing point is compared in the pan's frame; the pan itself stands at (-1, 1).
    EXPECT_EQ(obj.localPosition, (Vec3{0.1f, -0.19f, 0}));
}

TEST_F(TweenKinds, PunchScaleShakesAroundTheStartAndEndsThere) {
    obj.localScale = {1, 1, 1};
    // 1 s, vibrato 3: three segments; at u = 1/2 the offset is -e (2/3) of the punch.
    tween::punchScale(obj, {0.3f, 0.3f, 0}, 1, 3, 0.5f).ease(Ease::Linear);
    frames(30);
    // The offset is -0.5 (2/3) 0.3 = -0.1 on x and y; z has no punch and keeps its 1.
    expectNear(obj.localScale, {1 - 0.1f, 1 - 0.1f, 1});
    frames(30);
    EXPECT_EQ(obj.localScale, (Vec3{1, 1, 1}));
}

TEST_F(TweenKinds, PunchRotationShakesTheLocalAngles) {
    Object& jug = world.createObject("jug");
    jug.localRotation = 30;
    obj.setParent(&jug, false);
    obj.localRotation = 5;
    tween::punchRotation(obj, {0, 0, 2}, 1, 3, 0.5f).ease(Ease::Linear);
    frames(10);  // u = 1/6: the first segment's full reach
    // The punch of 2 adds to the object's own 5; the jug's 30 degrees must not enter the local
    // angle.
    EXPECT_NEAR(obj.localRotation, 7, 1e-4);
    EXPECT_FLOAT_EQ(obj.localRotationY, 0);
    frames(50);
    EXPECT_FLOAT_EQ(obj.localRotation, 5);
}

TEST_F(TweenKinds, FadeChangesOnlyTheAlpha) {
    auto& sprite = obj.addComponent<SpriteRenderer>();
    sprite.color = {0.2f, 0.4f, 0.6f, 1};
    tween::fade(sprite, 0, 1).ease(Ease::Linear);
    frames(30);
    EXPECT_NEAR(sprite.color.a, 0.5f, 1e-4);
    frames(30);
    // Red, green and blue are compared exactly, so a fade that rewrote them with rounding would
    // fail.
    EXPECT_EQ(sprite.color, (Color{0.2f, 0.4f, 0.6f, 0}));
    // The object form finds the sprite renderer.
    tween::fade(obj, 1, 0.5f);
    frames(30);
    EXPECT_EQ(sprite.color, (Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(TweenKinds, FillEndsAreClampedToZeroOne) {
    auto& image = obj.addComponent<UIImage>();
    image.fillAmount = 2;  // out of range, written directly
    tween::fill(image, 0.5f, 1).ease(Ease::Linear);
    frames(30);
    // The start is clamped before the tween begins: halfway from 1 to 0.5 is 0.75, while a start
    // of 2 would give 1.25.
    EXPECT_NEAR(image.fillAmount, 0.75f, 1e-4);  // from 1, not from 2
    frames(30);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.5f);

    tween::fill(obj, 4, 1).ease(Ease::OutBack);  // an end beyond 1 and an overshooting curve
    // Checked after every frame because out-back passes its end in mid-course. With the end
    // clamped to 1 the raw curve would still reach about 1.05.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        EXPECT_LE(image.fillAmount, 1.0f);
        EXPECT_GE(image.fillAmount, 0.5f - 1e-6f);
    }
    EXPECT_FLOAT_EQ(image.fillAmount, 1);
    // With a duration of zero the end value, clamped from -3 to 0, must be in place after one
    // frame.
    tween::fill(image, -3, 0);
    frames(1);
    EXPECT_FLOAT_EQ(image.fillAmount, 0);
}

TEST_F(TweenKinds, AnchoredMoveMovesTheRectTransform) {
    auto& rect = obj.addComponent<RectTransform>();
    rect.anchoredPosition = {0, -10};
    tween::anchoredMove(rect, {0, 10}, 1).ease(Ease::Linear);
    frames(15);
    // A quarter of the way from -10 to 10 is -5.
    EXPECT_NEAR(rect.anchoredPosition.y, -5, 1e-4);
    frames(45);
    EXPECT_EQ(rect.anchoredPosition, (Vec2{0, 10}));
    // Given an object instead of a RectTransform, the tween must act on the object's own rect.
    tween::anchoredMove(obj, {4, 0}, 0.5f).ease(Ease::Linear);
    frames(30);
    EXPECT_EQ(rect.anchoredPosition, (Vec2{4, 0}));
}

TEST_F(TweenKinds, EmptyTargetsAreFaultsOfTheSceneData) {
    Object& gone = world.createObject("gone");
    Ref<Object> goneRef = gone.ref();
    world.destroy(gone);
    frames(1);
    EXPECT_THROW(tween::move(goneRef, {1, 1, 0}, 1), SceneFault);
    EXPECT_THROW(tween::moveX(static_cast<Object*>(nullptr), 1, 1), SceneFault);
    EXPECT_THROW(tween::fade(Ref<SpriteRenderer>{}, 0, 1), SceneFault);
    try {
        tween::fade(obj, 0, 1);  // no sprite renderer on it
        FAIL();
    } catch (const SceneFault& f) {
        // The message must name the missing component, so that the fault can be traced to the
        // scene data.
        EXPECT_NE(std::string(f.what()).find("SpriteRenderer"), std::string::npos) << f.what();
    }
    EXPECT_THROW(tween::fill(obj, 1, 1), SceneFault);
    EXPECT_THROW(tween::anchoredMove(obj, {0, 0}, 1), SceneFault);
    // The rejected calls must leave no half-made tween behind in the system.
    EXPECT_EQ(running(), 0u);
    // Steering an object that is gone does nothing.
    tween::pause(goneRef);
    tween::kill(goneRef);
    EXPECT_FALSE(tween::isTweening(goneRef));
}

}  // namespace
