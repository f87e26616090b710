// Every kind of broken scene data gives one exact line naming the file, object path and field.
#include <gmock/gmock.h>

#include "tests/scene/scene_test_support.hpp"

using namespace khana;
using namespace khana::test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// One row of the table: a description that also becomes the test's name, the whole text of a scene
// file, and the single line that reading it must give. The scene should be right in everything but
// the one fault, or a second line would fail the comparison.
struct BrokenCase {
    std::string what;
    std::string scene;
    std::string error;
};

// One object "a" with a sprite, a controller "c" and a button "b" to point at.
std::string withBase(const std::string& objects, const std::string& clips = "{}") {
    // The base objects are valid on their own, so any error comes from what the case adds. They
    // differ on purpose: "a" has a SpriteRenderer but no operations, and "c" has a Controller's
    // operations but no SpriteRenderer. This lets a case point a reference or a button at an
    // object that exists but lacks the thing asked for. The comma is added only when there are
    // further objects, because JSON allows no trailing comma. Clips default to an empty map, so
    // cases about objects need not mention them.
    return R"({ "objects": [ { "name": "a", "components": [ { "type": "SpriteRenderer" } ] },
                               { "name": "c", "components": [ { "type": "Controller" } ] } )" +
           (objects.empty() ? "" : ", " + objects) + R"( ], "clips": )" + clips + " }";
}

// An object without a usable name is given by its place, as "objects[0]", and a named one by its
// path. Faults inside a clip name only the clip, while a missing operation or track path names the
// object with the Animator, as it depends on where the clip plays. Prefab faults name the file
// that holds the value: a wrong override is the scene's, a target never set is the prefab's. 1e39
// is a valid double but above the largest float, about 3.4e38, so it is refused. The last case
// nests 70 lists, past the limit of 64.
const BrokenCase kCases[] = {
    {"wrong field type", R"({ "objects": [ { "name": "Canvas", "children": [ { "name": "Bar1", "components": [ { "type": "UIImage", "fillAmount": "full" } ] } ] } ] })",
     "scenes/t.json: Canvas/Bar1: UIImage.fillAmount: expected a number, found string"},
    {"unknown class", R"({ "objects": [ { "name": "a", "components": [ { "type": "Sprite" } ] } ] })", "scenes/t.json: a: unknown class \"Sprite\""},
    {"unknown field", R"({ "objects": [ { "name": "a", "components": [ { "type": "SpriteRenderer", "sprit": "x" } ] } ] })",
     "scenes/t.json: a: SpriteRenderer: unknown field \"sprit\""},
    {"component without type", R"({ "objects": [ { "name": "a", "components": [ { "sprite": "x" } ] } ] })",
     "scenes/t.json: a: components[0]: missing \"type\" (the class name)"},
    {"unknown object key", R"({ "objects": [ { "name": "a", "colour": "red" } ] })", "scenes/t.json: a: unknown key \"colour\""},
    {"unknown file key", R"({ "objects": [], "lights": [] })", "scenes/t.json: unknown key \"lights\""},
    {"missing objects", R"({ "clips": {} })", "scenes/t.json: missing \"objects\""},
    {"not an object", R"([1, 2])", "scenes/t.json: expected an object with \"objects\", found list"},
    {"missing name", R"({ "objects": [ { "tag": "x" } ] })", "scenes/t.json: objects[0]: missing \"name\""},
    {"name with a slash", R"({ "objects": [ { "name": "a/b" } ] })",
     "scenes/t.json: objects[0]: name: \"a/b\" may not hold '/', which separates object paths"},
    {"child not an object", R"({ "objects": [ { "name": "a", "children": [ 3 ] } ] })", "scenes/t.json: a/children[0]: expected an object, found number"},
    {"bad position", R"({ "objects": [ { "name": "a", "position": "left" } ] })", "scenes/t.json: a: position: expected [x, y] or [x, y, z], found string"},
    {"bad scale", R"({ "objects": [ { "name": "a", "scale": [1, "2"] } ] })", "scenes/t.json: a: scale: expected [x, y] or [x, y, z], found [1,\"2\"]"},
    {"position beyond float range", R"({ "objects": [ { "name": "a", "position": [1e39, 0] } ] })",
     "scenes/t.json: a: position: expected [x, y] or [x, y, z], found [1e+39,0]"},
    {"particles beyond any sensible count", R"({ "objects": [ { "name": "a", "components": [ { "type": "ParticleSystem", "burst": 2147483647 } ] } ] })",
     "scenes/t.json: a: ParticleSystem.burst: expected 0 to 10000, found 2147483647"},
    {"number too large for a float", R"({ "objects": [ { "name": "a", "rotation": 1e300 } ] })", "scenes/t.json: a: rotation: expected degrees, found number"},
    {"float field out of range", R"({ "objects": [ { "name": "a", "components": [ { "type": "UIImage", "fillAmount": 1e300 } ] } ] })",
     "scenes/t.json: a: UIImage.fillAmount: expected a number, found 1e+300, which is out of range"},
    {"bad active", R"({ "objects": [ { "name": "a", "active": 1 } ] })", "scenes/t.json: a: active: expected true or false, found number"},
    {"bad enabled", R"({ "objects": [ { "name": "a", "components": [ { "type": "SpriteRenderer", "enabled": "no" } ] } ] })",
     "scenes/t.json: a: SpriteRenderer.enabled: expected true or false, found string"},
    {"reference to nothing", R"({ "objects": [ { "name": "c", "components": [ { "type": "Controller", "pot": "Kitchen/pot" } ] } ] })",
     "scenes/t.json: c: Controller.pot: no object at path \"Kitchen/pot\""},
    {"component reference to an object without it", withBase(R"({ "name": "d", "components": [ { "type": "Controller", "potSprite": "c" } ] })"),
     "scenes/t.json: d: Controller.potSprite: object \"c\" has no SpriteRenderer"},
    {"bad list element", withBase(R"({ "name": "d", "components": [ { "type": "Controller", "Items": ["a", 3] } ] })"),
     "scenes/t.json: d: Controller.Items: [1]: expected an object path, found number"},
    {"misspelt operation", withBase(R"({ "name": "b", "components": [ { "type": "Button", "targetObject": "c", "ActionUp": "Nxt" } ] })"),
     "scenes/t.json: b: Button.ActionUp: no operation \"Nxt\" on \"c\""},
    {"operation on an object without it", withBase(R"({ "name": "b", "components": [ { "type": "Button", "targetObject": "a", "ActionDown": "Next" } ] })"),
     "scenes/t.json: b: Button.ActionDown: no operation \"Next\" on \"a\""},
    {"operation without a target", withBase(R"({ "name": "b", "components": [ { "type": "Button", "ActionDown": "Next" } ] })"),
     "scenes/t.json: b: Button.ActionDown: names operation \"Next\" but targetObject is not set"},
    {"unknown clip", withBase(R"({ "name": "d", "components": [ { "type": "Animator", "clip": "spin" } ] })"),
     "scenes/t.json: d: Animator.clip: no clip \"spin\""},
    {"event operation missing", withBase(R"({ "name": "d", "components": [ { "type": "Animator", "clip": "k" } ] })", R"({ "k": { "length": 2, "events": [ { "time": 1.5, "op": "Stop" } ] } })"),
     "scenes/t.json: d: Animator.clip: clip \"k\": event at 1.5: no operation \"Stop\" on \"d\""},
    {"track path missing", withBase(R"({ "name": "d", "components": [ { "type": "Animator", "clip": "k" } ] })", R"({ "k": { "length": 2, "tracks": [ { "path": "Arm", "property": "rotation", "keys": [[0, 1]] } ] } })"),
     "scenes/t.json: d: Animator.clip: clip \"k\": tracks[0] (rotation): no object at \"Arm\""},
    {"sprite track without a renderer", withBase(R"({ "name": "d", "components": [ { "type": "Animator", "clip": "k" } ] })", R"({ "k": { "length": 2, "tracks": [ { "property": "alpha", "keys": [[0, 1]] } ] } })"),
     "scenes/t.json: d: Animator.clip: clip \"k\": tracks[0] (alpha): \"d\" has no SpriteRenderer"},
    {"key outside the clip", withBase("", R"({ "k": { "length": 2, "tracks": [ { "property": "rotation", "keys": [[0, 1], [3, 2]] } ] } })"),
     "scenes/t.json: clip \"k\": tracks[0].keys[1]: time 3 is outside the clip (0 to 2)"},
    {"keys out of order", withBase("", R"({ "k": { "length": 2, "tracks": [ { "property": "rotation", "keys": [[1, 1], [0.5, 2]] } ] } })"),
     "scenes/t.json: clip \"k\": tracks[0].keys[1]: keys must be in time order"},
    {"unknown property", withBase("", R"({ "k": { "length": 2, "tracks": [ { "property": "rot", "keys": [[0, 1]] } ] } })"),
     "scenes/t.json: clip \"k\": tracks[0].property: unknown property \"rot\""},
    {"sprite key not a name", withBase("", R"({ "k": { "length": 1, "tracks": [ { "property": "sprite", "keys": [[0, 4]] } ] } })"),
     "scenes/t.json: clip \"k\": tracks[0].keys[0]: expected a sprite name, found number"},
    {"clip without length", withBase("", R"({ "k": { "loop": true } })"), "scenes/t.json: clip \"k\": missing \"length\""},
    {"event argument not an int", withBase("", R"({ "k": { "length": 1, "events": [ { "time": 1, "op": "Btns", "arg": 2.5 } ] } })"),
     "scenes/t.json: clip \"k\": events[0].arg: expected an integer, found 2.5"},
    {"missing prefab", R"({ "objects": [ { "prefab": "missing" } ] })",
     "scenes/t.json: objects[0]: prefab: no prefab \"missing\" (scenes/prefabs/missing.json)"},
    {"prefab name that leaves the folder", R"({ "objects": [ { "prefab": "../../secret" } ] })",
     "scenes/t.json: objects[0]: prefab: \"../../secret\" is not a prefab name (letters, digits, '_', '-' and '.' only)"},
    {"override of a class the prefab lacks", withBase(R"({ "prefab": "next", "name": "n", "set": { "Button": { "targetObject": "c" }, "Glow/UIImage": { "fillAmount": 1 } } })"),
     "scenes/t.json: n: set: \"Glow/UIImage\": \"n/Glow\" has no UIImage"},
    {"override of a missing child", withBase(R"({ "prefab": "next", "name": "n", "set": { "Button": { "targetObject": "c" }, "Halo/SpriteRenderer": {} } })"),
     "scenes/t.json: n: set: \"Halo/SpriteRenderer\": no object at \"Halo\" in the prefab"},
    {"override with a wrong type is the scene's fault", withBase(R"({ "prefab": "next", "name": "n", "set": { "Button": { "targetObject": "c", "itemNumber": "x" } } })"),
     "scenes/t.json: n: Button.itemNumber: expected an integer, found \"x\""},
    {"prefab target left unset by the scene", R"({ "objects": [ { "prefab": "next", "name": "n" } ] })",
     "scenes/prefabs/next.json: n: Button.ActionUp: names operation \"Next\" but targetObject is not set"},
    {"too deep", (std::string(R"({ "objects": )") + std::string(70, '[') + std::string(70, ']') + "}"),
     "scenes/t.json: nested deeper than 64 levels"},
};

// Lets GoogleTest show the case's description in a failure message instead of the raw bytes of
// three strings. It has to stay in the same namespace as the struct to be found.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.what; }

// SceneTest is already a test fixture, so only the parameter interface is added. TestWithParam
// would bring in a second Test base class and make the fixture ambiguous.
class SceneErrors : public SceneTest, public ::testing::WithParamInterface<BrokenCase> {};

// Runs once for each row of the table. A new kind of fault is covered by adding a row, with no
// change to this body.
TEST_P(SceneErrors, GiveOneExactLine) {
    // Uses the tests' own data folder as the source, since several cases place its "next" prefab
    // and override parts of it. The reader is made afresh for each case, so nothing read for one
    // case can affect the next.
    SceneReader reader(kDataDir);
    SceneReport report;
    // The text comes from the table and not from disk. The path only has to lie under the data
    // folder, so that messages show it as "scenes/t.json", the form the expected lines use. The
    // result must be false as well: a reader that reported the fault but still returned true would
    // let a caller carry on with a broken scene.
    EXPECT_FALSE(reader.readText(GetParam().scene, kDataDir + "/scenes/t.json", report));
    // Requires exactly one line with exactly this text. One fault that is also reported a second
    // time further on, for example once when a value is read and again when references are
    // resolved, fails here.
    EXPECT_THAT(report.errors, ElementsAre(GetParam().error));
}

// The descriptions hold spaces and apostrophes, which GoogleTest does not accept in test names, so
// each such character becomes an underscore: "bad scale" runs as "bad_scale". The descriptions
// must stay distinct after this change, as two tests of a suite cannot share a name.
INSTANTIATE_TEST_SUITE_P(Table, SceneErrors, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.what;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

}  // namespace
