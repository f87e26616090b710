// The scene check behind --check-scenes: its output and exit status.
#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/scene/scene_check.hpp"
#include "tests/scene/scene_test_support.hpp"

using namespace khana;
using namespace khana::test;
using ::testing::HasSubstr;

namespace {

class SceneCheck : public SceneTest {};

TEST_F(SceneCheck, ValidScenesAndPrefabsPass) {
    std::ostringstream out;
    // A status of 0 means no errors; on failure the checker's own output is shown, which names
    // what went wrong.
    EXPECT_EQ(checkScenes(kDataDir, out), 0) << out.str();
    EXPECT_EQ(out.str(), "checked 1 scene file (1 not built yet) and 2 prefabs: 0 errors\n");
}

TEST_F(SceneCheck, EveryErrorIsPrintedAndTheStatusFails) {
    TempSource src;
    // The second entry names a file that is never written. That is no error: it is counted as "1
    // not built yet" in the last line.
    src.write("build-order.json", R"([ { "index": 0, "name": "", "file": "00-a.json" }, { "index": 1, "name": "B", "file": "01-b.json" } ])");
    src.write("00-a.json", R"({ "objects": [ { "name": "a", "components": [ { "type": "UIImage", "fillAmount": "x" } ] },
        { "prefab": "p", "name": "inst" } ] })");
    // Two faults in one prefab. The unknown key belongs to the file and is reported once, while
    // the bad sprite is reported twice: for the copy the scene places as "inst" and for the prefab
    // checked on its own as "p". With the scene's own bad fillAmount that makes 4 errors.
    src.write("prefabs/p.json", R"({ "object": { "name": "p", "components": [ { "type": "SpriteRenderer", "sprite": 1 } ] }, "extra": 0 })");
    std::ostringstream out;
    EXPECT_EQ(checkScenes(src.dir(), out), 1);
    // Compares the whole output, so the order of the lines and the singular "1 prefab" are fixed
    // as well.
    EXPECT_EQ(out.str(),
              "scenes/prefabs/p.json: unknown key \"extra\"\n"
              "scenes/00-a.json: a: UIImage.fillAmount: expected a number, found string\n"
              "scenes/prefabs/p.json: inst: SpriteRenderer.sprite: expected a string, found number\n"
              "scenes/prefabs/p.json: p: SpriteRenderer.sprite: expected a string, found number\n"
              "checked 1 scene file (1 not built yet) and 1 prefab: 4 errors\n");
}

// Shelf (tests/scene/fixture_classes.hpp) reads three items, three places and, when it has
// any, two looks: a shorter list fails at load, naming the object, the class, the field, the
// length it has and the length it needs.
struct ShortList {
    const char* what;
    // Pasted after the component's type, so it must be one or more JSON members without a trailing
    // comma.
    const char* fields;  // Shelf's fields in the scene
    // Empty when the lists are long enough and the scene must pass.
    std::vector<std::string> errors;
};

// Items and PSTS need at least 3 entries, and a list left out counts as 0. Looks needs 2 but may
// also be empty, so one look fails while none passes. A null entry still counts towards the
// length: four Items with one of them null are enough. When two lists are short, each gets its own
// line.
const ShortList kShortLists[] = {
    {"a list of objects one short", R"("Items": ["a", "b"], "PSTS": [[0, 0], [1, 0], [2, 0]])",
     {"scenes/00-a.json: shelf: Shelf.Items: holds 2 entries, needs at least 3"}},
    {"a list of places one short", R"("Items": ["a", "b", "c"], "PSTS": [[0, 0], [1, 0]])",
     {"scenes/00-a.json: shelf: Shelf.PSTS: holds 2 entries, needs at least 3"}},
    {"a list left out", R"("PSTS": [[0, 0], [1, 0], [2, 0]])",
     {"scenes/00-a.json: shelf: Shelf.Items: holds 0 entries, needs at least 3"}},
    {"a list that may be left out given too short",
     R"("Items": ["a", "b", "c"], "PSTS": [[0, 0], [1, 0], [2, 0]], "Looks": ["pot"])",
     {"scenes/00-a.json: shelf: Shelf.Looks: holds 1 entry, needs at least 2 (or none)"}},
    {"two short lists", R"("Items": ["a"], "PSTS": [])",
     {"scenes/00-a.json: shelf: Shelf.Items: holds 1 entry, needs at least 3",
      "scenes/00-a.json: shelf: Shelf.PSTS: holds 0 entries, needs at least 3"}},
    {"just long enough", R"("Items": ["a", "b", "c"], "PSTS": [[0, 0], [1, 0], [2, 0]], "Looks": ["pot", "pot"])", {}},
    {"longer, with an unset entry, and no looks", R"("Items": ["a", null, "c", "a"], "PSTS": [[0, 0], [1, 0], [2, 0], [3, 0]])", {}},
};

void PrintTo(const ShortList& c, std::ostream* os) { *os << c.what; }

class ListLengths : public SceneTest, public ::testing::WithParamInterface<ShortList> {};

TEST_P(ListLengths, AListShorterThanItsClassReadsFailsAtLoadNamingBothLengths) {
    TempSource src;
    src.write("build-order.json", R"([ { "index": 0, "name": "", "file": "00-a.json" } ])");
    // The objects a, b and c are there so that the paths in Items resolve and only the lengths can
    // fail. The first literal is wrapped in std::string because two character pointers cannot be
    // added with +.
    src.write("00-a.json", std::string(R"({ "objects": [ { "name": "a" }, { "name": "b" }, { "name": "c" },
        { "name": "shelf", "components": [ { "type": "Shelf", )") + GetParam().fields + R"( } ] } ] })");
    // Gives the errors as a list, without the closing count that checkScenes prints.
    SceneReport report = checkAllScenes(src.dir());
    EXPECT_EQ(report.errors, GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(Table, ListLengths, ::testing::ValuesIn(kShortLists), [](const auto& info) {
    std::string n = info.param.what;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// The prefab on its own has no Items or PSTS and still causes no error. The lengths are judged
// where the scene places it, and the line names the scene file because the short list was written
// there.
TEST_F(SceneCheck, APrefabMayLeaveItsListsToTheSceneWhoseShortListIsNamedInTheSceneFile) {
    TempSource src;
    src.write("build-order.json", R"([ { "index": 0, "name": "", "file": "00-a.json" } ])");
    src.write("prefabs/shelf.json", R"({ "object": { "name": "shelf", "components": [ { "type": "Shelf" } ] } })");
    // shelf1 passes although its three Items are the same object, as only the number of entries
    // matters; shelf2 is one short.
    src.write("00-a.json", R"({ "objects": [ { "name": "a" },
        { "prefab": "shelf", "name": "shelf1", "set": { "Shelf": { "Items": ["a", "a", "a"], "PSTS": [[0, 0], [1, 0], [2, 0]] } } },
        { "prefab": "shelf", "name": "shelf2", "set": { "Shelf": { "Items": ["a", "a"], "PSTS": [[0, 0], [1, 0], [2, 0]] } } } ] })");
    std::ostringstream out;
    EXPECT_EQ(checkScenes(src.dir(), out), 1);
    EXPECT_EQ(out.str(),
              "scenes/00-a.json: shelf2: Shelf.Items: holds 2 entries, needs at least 3\n"
              "checked 1 scene file (0 not built yet) and 1 prefab: 1 error\n");
}

TEST_F(SceneCheck, AMissingBuildOrderFails) {
    // Nothing is written to this source, so the very first file the check needs is absent.
    TempSource src;
    std::ostringstream out;
    EXPECT_EQ(checkScenes(src.dir(), out), 1);
    EXPECT_THAT(out.str(), HasSubstr("scenes/build-order.json: cannot open the file"));
}

}  // namespace
