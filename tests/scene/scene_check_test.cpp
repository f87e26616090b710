// The scene check behind --check-scenes: its output and exit status.
#include <gmock/gmock.h>

#include <sstream>

#include "platform/scene/scene_check.hpp"
#include "tests/scene/scene_test_support.hpp"

using namespace khana;
using namespace khana::test;
using ::testing::HasSubstr;

namespace {

class SceneCheck : public SceneTest {};

TEST_F(SceneCheck, ValidScenesAndPrefabsPass) {
    std::ostringstream out;
    EXPECT_EQ(checkScenes(kDataDir, out), 0) << out.str();
    EXPECT_EQ(out.str(), "checked 1 scene file (1 not built yet) and 2 prefabs: 0 errors\n");
}

TEST_F(SceneCheck, EveryErrorIsPrintedAndTheStatusFails) {
    TempSource src;
    src.write("build-order.json", R"([ { "index": 0, "name": "", "file": "00-a.json" }, { "index": 1, "name": "B", "file": "01-b.json" } ])");
    src.write("00-a.json", R"({ "objects": [ { "name": "a", "components": [ { "type": "UIImage", "fillAmount": "x" } ] },
        { "prefab": "p", "name": "inst" } ] })");
    src.write("prefabs/p.json", R"({ "object": { "name": "p", "components": [ { "type": "SpriteRenderer", "sprite": 1 } ] }, "extra": 0 })");
    std::ostringstream out;
    EXPECT_EQ(checkScenes(src.dir(), out), 1);
    EXPECT_EQ(out.str(),
              "scenes/prefabs/p.json: unknown key \"extra\"\n"
              "scenes/00-a.json: a: UIImage.fillAmount: expected a number, found string\n"
              "scenes/prefabs/p.json: inst: SpriteRenderer.sprite: expected a string, found number\n"
              "scenes/prefabs/p.json: p: SpriteRenderer.sprite: expected a string, found number\n"
              "checked 1 scene file (1 not built yet) and 1 prefab: 4 errors\n");
}

TEST_F(SceneCheck, AMissingBuildOrderFails) {
    TempSource src;
    std::ostringstream out;
    EXPECT_EQ(checkScenes(src.dir(), out), 1);
    EXPECT_THAT(out.str(), HasSubstr("scenes/build-order.json: cannot open the file"));
}

}  // namespace
