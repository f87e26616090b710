// A placed prefab may rename and move the objects inside its copy, so one container prefab
// serves bowls whose masks the scene names apart.
#include <gmock/gmock.h>

#include "platform/core/world.hpp"
#include "platform/scene/scene_reader.hpp"
#include "tests/scene/scene_test_support.hpp"

using namespace khana;
using namespace khana::test;
using ::testing::ElementsAre;

namespace {

class PrefabInside : public SceneTest {
protected:
    // Runs before each test, so both tests start from the same prefab: a Mask with only a position
    // and a Front with only a scale.
    PrefabInside() {
        src.write("prefabs/bowl.json", R"({ "object": { "name": "bowl", "children": [
            { "name": "Mask", "position": [0, 1, 0] }, { "name": "Front", "scale": [2, 2] } ] } })");
    }
    // Reads one placed object from text in memory. The path is there for the messages, which show
    // it as "scenes/t.json", and the result is judged by the report alone.
    SceneReport read(const std::string& instance) {
        SceneReader reader(src.dir());
        SceneReport report;
        reader.readText(R"({ "objects": [ )" + instance + R"( ] })", src.dir() + "/scenes/t.json", report);
        return report;
    }
    TempSource src;
};

TEST_F(PrefabInside, RenamesAndMovesObjectsOfTheCopyOnly) {
    src.write("t.json", R"({ "objects": [
        { "prefab": "bowl", "name": "Tomato", "inside": { "Mask": { "name": "Mask1", "position": [0.5, 2] } } },
        { "prefab": "bowl", "name": "Garlic", "inside": { "Front": { "scale": [3, 1], "active": false } } } ] })");
    World world;
    // The world loads scene files through this loader, so it has to be set before the load below.
    world.sceneLoader = makeSceneLoader(src.dir());
    ASSERT_TRUE(world.loadSceneFileNow(src.dir() + "/scenes/t.json", "t"));
    Object* mask1 = world.findByPath("Tomato/Mask1");
    ASSERT_NE(mask1, nullptr);
    EXPECT_FLOAT_EQ(mask1->localPosition.x, 0.5f);
    EXPECT_FLOAT_EQ(mask1->localPosition.y, 2);
    // Renaming replaces the name: the copy's old path must no longer find anything.
    EXPECT_EQ(world.findByPath("Tomato/Mask"), nullptr);
    EXPECT_NE(world.findByPath("Garlic/Mask"), nullptr);  // the other copy keeps the prefab's name
    Object* front = world.findByPath("Garlic/Front");
    ASSERT_NE(front, nullptr);
    EXPECT_FLOAT_EQ(front->localScale.x, 3);
    EXPECT_FALSE(front->activeSelf());
}

// A refused new name is reported under the old path, "b/Mask", since the rename did not take
// place; the other two slips are reported against "inside" itself.
TEST_F(PrefabInside, NamesWhatIsWrongInOneLine) {
    EXPECT_THAT(read(R"({ "prefab": "bowl", "name": "b", "inside": { "Lid": { "name": "x" } } })").errors,
                ElementsAre("scenes/t.json: b: inside: no object at \"Lid\" in the prefab"));
    EXPECT_THAT(read(R"({ "prefab": "bowl", "name": "b", "inside": { "Mask": { "sprite": "x" } } })").errors,
                ElementsAre("scenes/t.json: b: inside: \"Mask\": unknown key \"sprite\""));
    EXPECT_THAT(read(R"({ "prefab": "bowl", "name": "b", "inside": { "Mask": { "name": "a/b" } } })").errors,
                ElementsAre("scenes/t.json: b/Mask: name: \"a/b\" may not hold '/', which separates object paths"));
}

}  // namespace

namespace {

// Prefabs that each place the next twice would make 2^20 objects; loading stops at its limit
// with one line instead of building them all.
TEST(PrefabCopies, PrefabsPlacingEachOtherOverAndOverStopAtTheObjectLimit) {
    TempSource src;
    // p0 places p1 twice, p1 places p2 twice, and so on down to p19. The number of objects doubles
    // with each level, so the first 15 levels alone hold 32767, already above the limit of 20000.
    for (int i = 0; i < 20; ++i)
        src.write("prefabs/p" + std::to_string(i) + ".json",
                  R"({ "object": { "name": "n", "children": [ { "prefab": "p)" + std::to_string(i + 1) + R"(" },
                       { "prefab": "p)" + std::to_string(i + 1) + R"(" } ] } })");
    // Ends the chain with a plain object, so the only thing wrong with these prefabs is how many
    // copies they make.
    src.write("prefabs/p20.json", R"({ "object": { "name": "leaf" } })");
    SceneReader reader(src.dir());
    SceneReport report;
    EXPECT_FALSE(reader.readText(R"({ "objects": [ { "prefab": "p0" } ] })", src.dir() + "/scenes/t.json", report));
    // Looks for the limit's line among the errors and does not fix what else may be reported.
    EXPECT_THAT(report.errors, ::testing::Contains(::testing::HasSubstr("more than 20000 objects")));
}

}  // namespace
