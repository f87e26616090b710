/*
 * Puts a live, a destroyed and an unset reference in one list and checks what elementOf makes of
 * each index, with faultOf turning a thrown SceneFault into text to compare.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/toolkit/toolkit_world.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana::test {
namespace {

// What a scene-set list gives for an index, or the one-line fault it raises.
template <class F>
std::string faultOf(F&& f) {
    try {
        f();
    } catch (const SceneFault& e) {
        return e.what();
    }
    // Empty means nothing was thrown, so a missing fault fails the comparison with its expected
    // message.
    return "";
}

class SceneListGuard : public ToolkitWorld {};

TEST_F(SceneListGuard, AListElementIsWhatTheSceneSetOrAFaultNamingTheListAndTheIndex) {
    Object& kept = world.createObject("Kept");
    Object& gone = world.createObject("Gone");
    std::vector<Ref<Object>> items{kept.ref(), gone.ref(), nullptr};
    world.destroy(gone);
    frames();
    EXPECT_EQ(&elementOf(items, 0, "Pan.Items"), &kept);
    EXPECT_EQ(faultOf([&] { elementOf(items, 1, "Pan.Items"); }), "Pan.Items[1] was destroyed");
    EXPECT_EQ(faultOf([&] { elementOf(items, 2, "Pan.Items"); }), "Pan.Items[2] is not set");
    // Index 3 equals the size, so it is the first out of range; index 2 exists but holds null.
    EXPECT_EQ(faultOf([&] { elementOf(items, 3, "Pan.Items"); }), "Pan.Items has no element 3 (it holds 3)");

    std::vector<Vec2> points{{1, 2}};
    EXPECT_EQ(elementOf(points, 0, "Pan.PSTS").y, 2);
    EXPECT_EQ(faultOf([&] { elementOf(points, 1, "Pan.PSTS"); }), "Pan.PSTS has no element 1 (it holds 1)");
}

}  // namespace
}  // namespace khana::test
