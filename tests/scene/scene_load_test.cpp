// Loading scene files into a world: the tree, references, prefabs and their overrides, clones,
// the installed loader and the build order.
#include <gmock/gmock.h>

#include <sstream>

#include "platform/anim/animation_system.hpp"
#include "platform/scene/build_order.hpp"
#include "tests/scene/scene_test_support.hpp"

using namespace khana;
using namespace khana::test;
using fixture::Button;
using fixture::Controller;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Each test starts with scene 0 already loaded into a world of its own, since gtest builds a fresh
// fixture per test. A test may therefore switch flags, clone or try a failing load without
// touching the others.
class SceneLoad : public SceneTest {
protected:
    void SetUp() override {
        world.addSystem<AnimationSystem>(world);
        // The loader and the build order go in before the load, because loadSceneNow is given no
        // more than an index: the build order ties 0 to a file, and the loader reads it.
        world.sceneLoader = makeSceneLoader(kDataDir);
        std::string error;
        // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can use the
        // scene's objects without first checking that the load worked.
        ASSERT_TRUE(installBuildOrder(world, kDataDir, error)) << error;
        ASSERT_TRUE(world.loadSceneNow(0));
    }
    // Throws instead of returning null, so a mistyped path fails one test with the path in the
    // message, where a null dereference would end the whole run. It finds inactive objects too:
    // the tests reach "Panel" and "Canvas/Bar" through it.
    Object& at(const std::string& path) {
        Object* o = world.findByPath(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    World world;
};

TEST_F(SceneLoad, BuildsTheTreeWithTransformsAndFlags) {
    Object& pot = at("pot");
    EXPECT_EQ(pot.tag, "Pot");
    EXPECT_FLOAT_EQ(pot.localPosition.y, -1);
    EXPECT_FLOAT_EQ(pot.localScale.x, 1.5f);
    EXPECT_FLOAT_EQ(pot.localScale.z, 1);  // a two-number scale keeps depth 1
    EXPECT_FLOAT_EQ(at("pot/spoon").localRotation, 15);
    EXPECT_EQ(pot.getComponent<SpriteRenderer>()->sortingOrder, 2);
    // A component's enabled flag and an object's active flag are separate: here the animator is
    // off while its object stays findable, and on the next line it is the object itself that is
    // off.
    EXPECT_FALSE(pot.getComponent<Animator>()->enabled());
    EXPECT_FALSE(at("Canvas/Bar").activeSelf());
    EXPECT_FLOAT_EQ(at("Canvas/Bar1").getComponent<UIImage>()->fillAmount, 0);
    EXPECT_EQ(at("Canvas/Bar1").getComponent<UIImage>()->fillMethod, 1);
    // find passes over inactive objects, while findByPath does not, which is why later tests can
    // still fetch the same panel with at().
    EXPECT_EQ(world.find("Panel"), nullptr);  // placed inactive
}

TEST_F(SceneLoad, ReferencesResolveAcrossTheTreeAfterEveryObjectExists) {
    auto* c = at("Controller").getComponent<Controller>();
    // Comparing addresses proves that the reference leads to the very object in this world, not to
    // an equal one. The next check does the same for a reference typed as a component, which
    // resolves to that component on the named object.
    EXPECT_EQ(c->pot.get(), &at("pot"));
    EXPECT_EQ(c->potSprite.get(), at("pot").getComponent<SpriteRenderer>());
    // "Canvas/Bar1" comes later in the file than the controller that names it.
    EXPECT_THAT(c->Items, ElementsAre(at("pot/spoon").ref(), at("Canvas/Bar1").ref()));
    EXPECT_FLOAT_EQ(c->BarNumber, 0.5f);
}

TEST_F(SceneLoad, PrefabOverridesApplyOverThePrefabsOwnValues) {
    Object& next = at("next");
    // The scene's value wins for the fields it sets. Fields it leaves alone keep the prefab's
    // values: the sprite checked below is listed under next.json's assets and not under the
    // scene's.
    EXPECT_FLOAT_EQ(next.localPosition.x, 8);
    auto* b = next.getComponent<Button>();
    EXPECT_EQ(b->targetObject.get(), &at("Controller"));  // the scene's path, from the scene's root
    EXPECT_EQ(b->ActionUp, "Next");
    EXPECT_EQ(next.getComponent<SpriteRenderer>()->sprite.name, "next_arrow");
    EXPECT_NE(world.findByPath("next/Glow"), nullptr);
}

// The panel's controller names its pot by a path that starts at the panel, so it must get
// "Panel/Pot" and not the scene's own top-level "pot". The root itself can be a target as well, as
// the first entry of Items shows.
TEST_F(SceneLoad, PathsInsideAPrefabAreRelativeToItsRoot) {
    Object& panel = at("Panel");
    auto* c = panel.getComponent<Controller>();
    EXPECT_EQ(c->pot.get(), &at("Panel/Pot"));
    EXPECT_THAT(c->Items, ElementsAre(panel.ref(), at("Panel/Pot/Lid").ref()));
    // A prefab placed inside the panel prefab: its "set" was written in panel.json.
    Object& close = at("Panel/close");
    EXPECT_FLOAT_EQ(close.localPosition.x, 1);
    auto* b = close.getComponent<Button>();
    EXPECT_EQ(b->targetObject.get(), &panel);
    EXPECT_EQ(b->ActionUp, "Btns");
    EXPECT_EQ(b->itemNumber, 2);
    EXPECT_FALSE(close.getComponent<Animator>()->enabled());  // switched off by the scene's "set"
    // An override belongs to one placement: switching off the animator of the panel's close button
    // must leave the one on "next" running.
    EXPECT_TRUE(at("next").getComponent<Animator>()->enabled());
}

TEST_F(SceneLoad, AnimatorsInPrefabsPlayThePrefabsClips) {
    Object& glow = at("next/Glow");
    // Thirty steps of 1/60 make half a second of clip time, at which point the glow is expected at
    // alpha 0.25. The tolerance absorbs the rounding of the added steps.
    for (int i = 0; i < 30; ++i) world.frame(1.0 / 60);
    EXPECT_NEAR(glow.getComponent<SpriteRenderer>()->alpha(), 0.25f, 1e-3);
}

TEST_F(SceneLoad, CloneKeepsFieldsAndFollowsReferencesInsideTheCopy) {
    Object& panel = at("Panel");
    Object& copy = world.clone(panel);
    auto* c = copy.getComponent<Controller>();
    // The copy's children are taken by position, because the path "Panel/Pot" is used here for the
    // original. Child 0 is the pot with its lid, child 1 the close button.
    Object* pot = copy.child(0);
    ASSERT_NE(pot, nullptr);
    EXPECT_NE(pot, &at("Panel/Pot"));
    EXPECT_EQ(c->pot.get(), pot);
    EXPECT_EQ(c->potSprite.get(), pot->getComponent<SpriteRenderer>());
    // Both entries must have moved: the original list held the panel and its lid, so the copied
    // list has to hold the copied root and the copied lid. A plain copy of the fields would still
    // point into the original.
    EXPECT_THAT(c->Items, ElementsAre(copy.ref(), pot->child(0)->ref()));
    EXPECT_EQ(c->clickSound.name, "click");
    EXPECT_EQ(copy.child(1)->getComponent<Button>()->targetObject.get(), &copy);
    // A reference that leaves the copied subtree still points at the original.
    Object& nextCopy = world.clone(at("next"));
    EXPECT_EQ(nextCopy.getComponent<Button>()->targetObject.get(), &at("Controller"));
    EXPECT_EQ(nextCopy.getComponent<Animator>()->clips(), at("next").getComponent<Animator>()->clips());
}

// The file has two separate mistakes, an unknown class on x and a text position on y. Reading must
// carry on past the first, report both, and leave the world untouched.
TEST_F(SceneLoad, AFailedLoadLeavesTheCurrentSceneInPlace) {
    TempSource src;
    std::string broken = src.write("broken.json", R"({ "objects": [ { "name": "x", "components": [ { "type": "Nope" } ] },
        { "name": "y", "position": "up" } ] })");
    std::vector<std::string> faults;
    world.onFault = [&](const std::string& f) { faults.push_back(f); };
    world.loadSceneFile(broken, "broken");
    // The load is given a frame to take effect; checking for the pot straight after the request
    // could pass merely because nothing had happened yet.
    world.frame(1.0 / 60);
    EXPECT_NE(world.find("pot"), nullptr);
    // One failed load makes one fault, whose text holds all the messages. It is an ASSERT because
    // faults[0] is read next.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_THAT(faults[0], HasSubstr("x: unknown class \"Nope\""));
    EXPECT_THAT(faults[0], HasSubstr("y: position: expected [x, y] or [x, y, z], found string"));
}

// Index 1 does have an entry in the build order, named "1.Later", so this covers a listed scene
// that cannot be loaded, not an index out of range. The call returns false and scene 0 stays.
TEST_F(SceneLoad, ASceneNotBuiltYetIsRefused) {
    EXPECT_FALSE(world.loadSceneNow(1));
    EXPECT_NE(world.find("pot"), nullptr);
}

// These tests call the reader directly and need no world, just the class registration done by the
// shared base.
class SceneReading : public SceneTest {};

TEST_F(SceneReading, CollectsTheAssetNamesOfEachFile) {
    SceneReader reader(kDataDir);
    SceneReport report;
    ASSERT_TRUE(reader.read(kDataDir + "/scenes/00-kitchen.json", report)) << ::testing::PrintToString(report.errors);
    // Names are filed under the file that writes them, keyed by its path from the data folder. The
    // scene places the next prefab, yet "next_arrow" is absent here and stands under next.json,
    // while "pot" appears under both the scene and the panel because both use it.
    EXPECT_EQ(report.assets["scenes/00-kitchen.json"].sprites, (std::set<std::string>{"pot", "pot_stirred", "spoon", "bar_frame", "bar_fill"}));
    EXPECT_EQ(report.assets["scenes/prefabs/next.json"].sprites, (std::set<std::string>{"next_arrow", "glow"}));
    EXPECT_EQ(report.assets["scenes/prefabs/panel.json"].sprites, (std::set<std::string>{"pot"}));
    EXPECT_EQ(report.assets["scenes/prefabs/panel.json"].sounds, (std::set<std::string>{"click"}));
}

TEST_F(SceneReading, ReportsEveryErrorOfAFile) {
    SceneReader reader(kDataDir);
    SceneReport report;
    // The text is passed in directly, and the path beside it serves to label the errors, shortened
    // to start at scenes/. The target "a" does exist, so the third error is about the operation
    // alone: "Go" is looked up on the object that the button names.
    EXPECT_FALSE(reader.readText(R"({ "objects": [ { "name": "a", "tag": 3, "components": [ { "type": "SpriteRenderer", "sortingOrder": 1.5 } ] },
        { "name": "b", "components": [ { "type": "Button", "targetObject": "a", "ActionUp": "Go" } ] } ] })",
                                 kDataDir + "/scenes/t.json", report));
    EXPECT_THAT(report.errors, ElementsAre("scenes/t.json: a: tag: expected a string, found number",
                                           "scenes/t.json: a: SpriteRenderer.sortingOrder: expected an integer, found 1.5",
                                           "scenes/t.json: b: Button.ActionUp: no operation \"Go\" on \"a\""));
}

TEST_F(SceneReading, SyntaxErrorsNameTheFileAndPlace) {
    SceneReader reader(kDataDir);
    SceneReport report;
    // The text breaks off inside the first object. The check below stops at the word "column", so
    // the exact column is not pinned.
    EXPECT_FALSE(reader.readText("{ \"objects\": [ { \"name\": \"a\", ", kDataDir + "/scenes/t.json", report));
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_THAT(report.errors[0], HasSubstr("scenes/t.json: parse error at line 1, column"));
}

TEST_F(SceneReading, FaultsInsideAPrefabNameThePrefabFileOnce) {
    TempSource src;
    src.write("prefabs/lamp.json", R"({ "object": { "name": "lamp", "children": [ { "name": "Bulb",
        "components": [ { "type": "SpriteRenderer", "sortingOrder": "high" } ] } ] } })");
    // Two placements under different names show how an error is addressed: the file is the
    // prefab's, where the mistake is written, while the path begins with the name given by the
    // scene. Each placement reports the mistake once.
    std::string scene = src.write("s.json", R"({ "objects": [ { "prefab": "lamp", "name": "L1" }, { "prefab": "lamp", "name": "L2" } ] })");
    SceneReader reader(src.dir());
    SceneReport report;
    EXPECT_FALSE(reader.read(scene, report));
    EXPECT_THAT(report.errors, ElementsAre("scenes/prefabs/lamp.json: L1/Bulb: SpriteRenderer.sortingOrder: expected an integer, found \"high\"",
                                           "scenes/prefabs/lamp.json: L2/Bulb: SpriteRenderer.sortingOrder: expected an integer, found \"high\""));
    // Checked without a scene, the same mistake is addressed by the prefab's own root name,
    // "lamp".
    SceneReport alone;
    EXPECT_FALSE(reader.checkPrefab("lamp", alone));
    EXPECT_THAT(alone.errors, ElementsAre("scenes/prefabs/lamp.json: lamp/Bulb: SpriteRenderer.sortingOrder: expected an integer, found \"high\""));
}

// Checking a leads into b, whose first child asks for a again; followed blindly, that would never
// end. The error names b.json, which holds the closing step of the circle, and gives the refused
// child by index, as it has no name.
TEST_F(SceneReading, APrefabThatPlacesItselfIsRefused) {
    TempSource src;
    src.write("prefabs/a.json", R"({ "object": { "name": "a", "children": [ { "prefab": "b" } ] } })");
    src.write("prefabs/b.json", R"({ "object": { "name": "b", "children": [ { "prefab": "a" } ] } })");
    SceneReader reader(src.dir());
    SceneReport report;
    EXPECT_FALSE(reader.checkPrefab("a", report));
    EXPECT_THAT(report.errors, ElementsAre("scenes/prefabs/b.json: a/b/children[0]: prefab: \"a\" would place itself inside itself"));
}

// The next button's target, "Controller", lives in the scene and cannot be found from the prefab
// alone. A check of the prefab by itself has to accept that, or no such prefab could pass.
TEST_F(SceneReading, APrefabChecksOnItsOwnLeavingTargetsToTheScene) {
    SceneReader reader(kDataDir);
    SceneReport report;
    EXPECT_TRUE(reader.checkPrefab("next", report)) << ::testing::PrintToString(report.errors);
    EXPECT_TRUE(reader.checkPrefab("panel", report)) << ::testing::PrintToString(report.errors);
}

TEST_F(SceneReading, AnEditedPrefabIsReadAgain) {
    TempSource src;
    src.write("prefabs/p.json", R"({ "object": { "name": "p" } })");
    SceneReader reader(src.dir());
    std::string why;
    // The first result is kept for two reasons: the second request must return an equal handle,
    // and its stamp is the base for the later file time set below.
    auto first = reader.prefab("p", why);
    ASSERT_TRUE(first);
    EXPECT_EQ(reader.prefab("p", why), first);  // unchanged: the parsed copy is kept
    src.write("prefabs/p.json", R"({ "object": { "name": "q" } })");
    // File times may be coarse: move the stamp on so the edit shows.
    std::filesystem::last_write_time(src.dir() + "/scenes/prefabs/p.json", first->stamp + std::chrono::seconds(5));
    auto second = reader.prefab("p", why);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->root["name"], "q");
}

TEST(BuildOrder, ReadsEntriesWithAbsoluteFiles) {
    std::vector<SceneEntry> entries;
    std::vector<std::string> errors;
    ASSERT_TRUE(readBuildOrder(kDataDir, entries, errors)) << ::testing::PrintToString(errors);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].file, kDataDir + "/scenes/00-kitchen.json");
    EXPECT_EQ(entries[1].name, "1.Later");
}

TEST(BuildOrder, ListsEveryBadEntry) {
    TempSource src;
    // Worked through: entry [1] says index 2 where its place calls for 1, repeats the name "A" and
    // points outside scenes/, giving three errors. Entry [2] says 2, which is right for its place
    // even after the bad entry before it, so just its extra key and its numeric name are reported.
    src.write("build-order.json", R"([ { "index": 0, "name": "A", "file": "00-a.json" },
        { "index": 2, "name": "A", "file": "../outside.json" },
        { "index": 2, "name": 5, "file": "02-b.json", "scene": 1 } ])");
    std::vector<SceneEntry> entries;
    std::vector<std::string> errors;
    EXPECT_FALSE(readBuildOrder(src.dir(), entries, errors));
    EXPECT_THAT(errors, ElementsAre("scenes/build-order.json: [1]: index: expected 1 (entries go in build order)",
                                    "scenes/build-order.json: [1]: name: \"A\" is used twice",
                                    "scenes/build-order.json: [1]: file: expected a .json file name inside scenes/",
                                    "scenes/build-order.json: [2]: unknown key \"scene\"",
                                    "scenes/build-order.json: [2]: name: expected a string (\"\" when the scene is loaded by index only)"));
}

}  // namespace
