/*
 * Drives a World by hand, frame by frame, and checks what its objects and components may rely on:
 * finding, transforms, life cycle, destruction, scene loads, copies, calls by name and the order
 * of updates. A Probe component writes down the handlers run on it, and most checks compare that
 * record with the exact order expected. Its fields and operations are entered once in the global
 * registry, which the tests of copying and of access by name depend on. Destruction and ordinary
 * scene loads take effect only as frames run, so those tests step the world before they look.
 */
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"

using namespace khana;

namespace {

// Records its life-cycle handlers, and offers operations to call by name.
struct Probe : Component {
    // Not registered as a field, so a clone does not take it over and begins with a record of its
    // own.
    std::vector<std::string> calls;
    int value = 0;
    Ref<Object> other;
    std::vector<Ref<Object>> list;
    void awake() override { calls.push_back("awake"); }
    void onEnable() override { calls.push_back("enable"); }
    void onDisable() override { calls.push_back("disable"); }
    void start() override { calls.push_back("start"); }
    void update() override { calls.push_back("update"); }
    void onDestroy() override { calls.push_back("destroy"); }
    void Poke() { calls.push_back("Poke"); }
    void Btns(int select) { calls.push_back("Btns " + std::to_string(select)); }
    void Only(int select) { calls.push_back("Only " + std::to_string(select)); }
    // Runs up to the wait when called, and the rest runs from a later frame once a second has
    // passed.
    Routine Slow() {
        calls.push_back("Slow begins");
        co_await wait(1);
        calls.push_back("Slow ends");
    }
    // Stands for an operation that fails halfway, to show that the fault stays with this one call.
    void Broken() { throw SceneFault("no Bar1"); }
};

struct ObjectTest : ::testing::Test {
    // The registry is shared by the whole process, so this is done once before the first test and
    // not per test. "Btns" is entered twice, with an int and without, and the call picks the one
    // that suits its argument.
    static void SetUpTestSuite() {
        Registry::global()
            .add<Probe>("Probe")
            .field("value", &Probe::value)
            .field("other", &Probe::other)
            .field("list", &Probe::list)
            .op("Poke", &Probe::Poke)
            .op("Btns", &Probe::Btns)
            .op("Btns", &Probe::Poke)
            .op("Only", &Probe::Only)
            .op("Slow", &Probe::Slow)
            .op("Broken", &Probe::Broken);
    }
    // GoogleTest makes a new fixture for each test, so each starts with an empty world.
    World world;
    void frames(int n) {
        // Sixty of these make one second of unscaled time.
        for (int i = 0; i < n; ++i) world.frame(1.0 / 60);
    }
};

TEST_F(ObjectTest, FindSeesOnlyActiveObjectsInSceneOrder) {
    Object& a = world.createObject("a");
    Object& b = world.createObject("b", &a);
    Object& twin1 = world.createObject("twin", &b);
    // A second "twin" at the root, later in scene order than the nested one. It is what find()
    // falls back on once `a` is off.
    world.createObject("twin");
    EXPECT_EQ(world.find("twin"), &twin1);
    // Only `a` is switched off, yet `b` and the first twin below it disappear from find() too.
    // findAny() and findByPath() still reach them.
    a.setActive(false);
    EXPECT_EQ(world.find("b"), nullptr);
    EXPECT_NE(world.find("twin"), &twin1);
    EXPECT_EQ(world.findAny("b"), &b);
    EXPECT_EQ(world.findByPath("a/b/twin"), &twin1);
    EXPECT_EQ(a.child(0), &b);
    EXPECT_EQ(a.child(1), nullptr);
    EXPECT_THROW(world.require("nope", "test"), SceneFault);
}

TEST_F(ObjectTest, TransformsComposeThroughParents) {
    Object& p = world.createObject("p");
    Object& c = world.createObject("c", &p);
    p.localPosition = {1, 2, 0};
    p.localRotation = 90;
    p.localScale = {2, 2, 1};
    c.localPosition = {1, 0, 0};
    // The child's (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by (1,
    // 2), which gives (1, 4).
    EXPECT_NEAR(c.position().x, 1, 1e-5);
    EXPECT_NEAR(c.position().y, 4, 1e-5);
    // setPosition() takes a place in the world, so the child's local position has to be worked
    // back through the parent's move, turn and scale.
    c.setPosition({0, 0, 0});
    EXPECT_NEAR(c.position().x, 0, 1e-5);
    EXPECT_NEAR(c.position().y, 0, 1e-5);
    EXPECT_NEAR(c.rotation(), 90, 1e-5);
    // Re-parenting keeps the world pose.
    c.setParent(nullptr);
    EXPECT_NEAR(c.position().x, 0, 1e-5);
    EXPECT_NEAR(c.rotation(), 90, 1e-5);
    // Without a parent the child has to carry the parent's scale of 2 itself to look the same.
    EXPECT_NEAR(c.localScale.x, 2, 1e-5);
}

TEST_F(ObjectTest, LifeCycleHandlersFollowActivation) {
    Object& parent = world.createObject("parent");
    parent.setActive(false);
    Object& o = world.createObject("o", &parent);
    Probe& p = o.addComponent<Probe>();
    EXPECT_TRUE(p.calls.empty());  // not active in the hierarchy yet
    parent.setActive(true);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"awake", "enable"}));
    frames(2);
    // start comes once, just before the first update, and not at the moment of activation.
    EXPECT_EQ(p.calls, (std::vector<std::string>{"awake", "enable", "start", "update", "update"}));
    p.calls.clear();
    parent.setActive(false);
    frames(1);
    parent.setActive(true);
    // The frame run while the parent was off adds no update, and coming back on repeats neither
    // awake nor start.
    EXPECT_EQ(p.calls, (std::vector<std::string>{"disable", "enable"}));
}

TEST_F(ObjectTest, AComponentAddedWhileItsObjectIsOffWakesWhenItComesOn) {
    Object& o = world.createObject("o");
    o.setActive(false);
    Probe& p = o.addComponent<Probe>();
    EXPECT_TRUE(p.calls.empty());
    o.setActive(true);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"awake", "enable"}));
    frames(1);
    EXPECT_EQ(p.calls.back(), "update");
}

TEST_F(ObjectTest, DestroyIsDeferredAndDelayCountsScaledTime) {
    Object& o = world.createObject("o");
    Probe& p = o.addComponent<Probe>();
    Ref<Object> ref = o.ref();
    // A second reference, to the component, which must go dead together with its object.
    Ref<Probe> pref = p.refAs<Probe>();
    world.setTimeScale(0.5);
    // The delay is in scaled time: 0.5 at half speed is one real second, or 60 frames. After 59
    // frames the object must still be there, and the next one removes it.
    world.destroy(o, 0.5);
    frames(59);
    EXPECT_TRUE(ref);
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    // Using a dead reference throws instead of reading an object that is gone. The cast only
    // discards the value.
    EXPECT_THROW(static_cast<void>(ref->name), SceneFault);
    EXPECT_EQ(world.findAny("o"), nullptr);
}

TEST_F(ObjectTest, DestroyTakesChildrenAndDontDestroySurvivesLoads) {
    Object& keep = world.createObject("keep");
    Object& kid = world.createObject("kid", &keep);
    // Only the child is marked, yet its parent must outlive the load as well, as keepRef shows
    // below.
    world.markDontDestroyOnLoad(kid);
    Object& gone = world.createObject("gone");
    Ref<Object> goneRef = gone.ref(), keepRef = keep.ref();
    // Takes the place of reading a scene file, so "somewhere.json" need not exist.
    world.sceneLoader = [](const std::string&, std::string&) -> SceneBuild {
        return [](World& w) { w.createObject("fresh"); };
    };
    world.loadSceneFile("somewhere.json", "Fresh");
    EXPECT_TRUE(goneRef);  // loads happen at the end of the frame
    frames(1);
    EXPECT_FALSE(goneRef);
    EXPECT_TRUE(keepRef);
    EXPECT_NE(world.find("fresh"), nullptr);
    EXPECT_EQ(world.sceneName(), "Fresh");
}

TEST_F(ObjectTest, LoadOfAnUnbuiltSceneKeepsTheCurrentOne) {
    // The second entry names a file that is not there. Asking for it leaves the current scene in
    // place and counts as no fault, unlike an index outside the list.
    world.buildOrder = {{"", ""}, {"1.Selection", "/nonexistent/01.json"}};
    world.createObject("still here");
    // This loader would build an empty scene, so "still here" can survive only if the load was not
    // carried out.
    world.sceneLoader = [](const std::string&, std::string&) -> SceneBuild { return [](World&) {}; };
    int faults = 0;
    world.onFault = [&](const std::string&) { ++faults; };
    world.loadScene("1.Selection");
    frames(1);
    EXPECT_NE(world.find("still here"), nullptr);
    EXPECT_EQ(faults, 0);
    world.loadScene(7);  // outside the build order: a fault
    frames(1);
    EXPECT_EQ(faults, 1);
}

TEST_F(ObjectTest, CloneKeepsPlaceFieldsAndRemapsInnerReferences) {
    Object& root = world.createObject("bowl");
    root.localPosition = {1, 2, 3};
    root.localRotation = 30;
    Object& inner = world.createObject("inner", &root);
    Object& outside = world.createObject("outside");
    Probe& p = root.addComponent<Probe>();
    p.value = 7;
    p.other = inner.ref();
    // One reference into the copied tree and one out of it, because the two are treated
    // differently when cloned.
    p.list = {inner.ref(), outside.ref()};
    Object& copy = world.clone(root);
    EXPECT_EQ(copy.name, "bowl(Clone)");
    EXPECT_NEAR(copy.position().x, 1, 1e-5);
    EXPECT_NEAR(copy.rotation(), 30, 1e-5);
    Probe* cp = copy.getComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->value, 7);
    // Points to the copy's own inner object and not to the original's, while the outside object in
    // the list stays the same one.
    EXPECT_EQ(cp->other.get(), copy.child(0));
    EXPECT_EQ(cp->list[1].get(), &outside);
    // Only two entries: the clone woke by itself, and the original's record was not added to it.
    EXPECT_EQ(cp->calls, (std::vector<std::string>{"awake", "enable"}));
}

TEST_F(ObjectTest, CallingByNameRunsEveryMatchingComponent) {
    Object& o = world.createObject("o");
    Probe& a = o.addComponent<Probe>();
    Probe& b = o.addComponent<Probe>();
    a.calls.clear();
    b.calls.clear();
    // `called` counts the components that ran the operation, here both probes on the object.
    EXPECT_EQ(callOperation(o, "Poke").called, 2);
    EXPECT_EQ(a.calls.back(), "Poke");
    EXPECT_EQ(b.calls.back(), "Poke");
    // With an argument the int overload runs; without one the plain overload.
    callOperation(o, "Btns", 3);
    EXPECT_EQ(a.calls.back(), "Btns 3");
    callOperation(o, "Btns");
    EXPECT_EQ(a.calls.back(), "Poke");
    // An int-only operation called without an argument runs nothing and says why.
    auto r = callOperation(o, "Only");
    EXPECT_EQ(r.called, 0);
    EXPECT_NE(r.problem.find("needs an int"), std::string::npos);
    EXPECT_NE(callOperation(o, "Nope").problem, "");
    // A routine starts as a routine of its component: first step now, the rest later.
    callOperation(o, "Slow");
    EXPECT_EQ(a.calls.back(), "Slow begins");
    // 60 frames at 1/60 are the one second that Slow waits for.
    frames(60);
    EXPECT_EQ(a.calls.back(), "Slow ends");
    // A fault in one call is reported, the other component still runs.
    int faults = 0;
    world.onFault = [&](const std::string&) { ++faults; };
    // A component whose operation threw still counts as called. Both throw here, so there are two
    // calls and two faults.
    EXPECT_EQ(callOperation(o, "Broken").called, 2);
    EXPECT_EQ(faults, 2);
    // Inactive objects take no calls.
    o.setActive(false);
    EXPECT_EQ(callOperation(o, "Poke").called, 0);
}

TEST_F(ObjectTest, FieldsByNameForScriptsThatReachAcross) {
    Object& o = world.createObject("o");
    Probe& p = o.addComponent<Probe>();
    Component* c = findComponentOfClass(o, "Probe");
    ASSERT_EQ(c, &p);
    EXPECT_TRUE(setFieldNumber(*c, "value", 5));
    EXPECT_EQ(p.value, 5);
    EXPECT_EQ(getFieldNumber(*c, "value"), 5.0);
    // `other` holds a reference and not a number, so the write is refused. Reading an unknown
    // field likewise gives nothing instead of a zero.
    EXPECT_FALSE(setFieldNumber(*c, "other", 1));
    EXPECT_FALSE(getFieldNumber(*c, "missing"));
}

TEST_F(ObjectTest, FaultInUpdateIsReportedAndTheGameGoesOn) {
    struct Bad : Component {
        int n = 0;
        void update() override {
            ++n;
            throw SceneFault("gone");
        }
    };
    Object& o = world.createObject("o");
    Bad& bad = o.addComponent<Bad>();
    std::vector<std::string> faults;
    world.onFault = [&](const std::string& f) { faults.push_back(f); };
    frames(3);
    // Throwing does not switch the component off: it is updated again in each frame and reports a
    // fault each time.
    EXPECT_EQ(bad.n, 3);
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_NE(faults[0].find("gone"), std::string::npos);
}

// Components without an update of their own drop out of the per-frame pass after their first
// frame; the rest keep the order they were added in, and one added during a pass waits for
// the next frame.
TEST_F(ObjectTest, UpdatesKeepTheirOrderWhileComponentsWithNothingToDoDropOut) {
    // Static because the member functions of a local class cannot use the ordinary local variables
    // around it. It therefore keeps its contents when the test is repeated in one process, hence
    // the clear().
    static std::vector<std::string> log;
    log.clear();
    struct Ticker : Component {
        std::string name;
        bool spawn = false;
        void update() override {
            log.push_back(name);
            if (spawn) {
                // Reset before the new component is added, so only one "late" is ever made.
                spawn = false;
                object().addComponent<Ticker>().name = "late";
            }
        }
        void fixedUpdate() override { log.push_back(name + " step"); }
    };
    struct Quiet : Component {
        void start() override { log.push_back("quiet starts"); }
    };
    Object& o = world.createObject("o");
    Ticker& a = o.addComponent<Ticker>();
    a.name = "a";
    o.addComponent<Quiet>();
    Object& off = world.createObject("off");
    off.setActive(false);
    off.addComponent<Quiet>();
    Ticker& b = o.addComponent<Ticker>();
    b.name = "b";
    b.spawn = true;
    world.frame(1.0 / 60);  // one fixed step first
    // "late" was added while this pass was running and is missing here. It first appears in the
    // next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "quiet starts", "b"}));
    log.clear();
    world.frame(1.0 / 60);
    // The quiet one has dropped out. Fixed steps come before all the updates, and "late" has no
    // step yet in the frame of its first update.
    EXPECT_EQ(log, (std::vector<std::string>{"a step", "b step", "a", "b", "late"}));
    log.clear();
    off.setActive(true);  // a quiet one switched on later still starts
    b.setEnabled(false);
    world.frame(1.0 / 60);
    // The quiet component on `off` was added after `a` and before `b`, and it starts in that place
    // although it was switched on much later. `b` is disabled and gets neither step nor update.
    EXPECT_EQ(log, (std::vector<std::string>{"a step", "late step", "a", "quiet starts", "late"}));
    log.clear();
    b.setEnabled(true);
    world.frame(1.0 / 60);
    // Enabled again, `b` returns to its old place ahead of "late" and not to the end.
    EXPECT_EQ(log, (std::vector<std::string>{"a step", "b step", "late step", "a", "b", "late"}));
}

// An update that replaces the scene at once ends the pass without touching what went with it.
TEST_F(ObjectTest, AnUpdateThatReplacesTheSceneAtOnceEndsThePassSafely) {
    struct Switcher : Component {
        // Replaces the scene in the middle of its own update, so the Switcher itself is among the
        // things that go.
        void update() override { world().loadSceneNow(0); }
    };
    struct Counter : Component {
        // Points to a variable of the test, so the count can still be read after the components
        // are gone.
        int* n = nullptr;
        void update() override { ++*n; }
    };
    auto file = std::filesystem::temp_directory_path() / ("khana_core_empty_scene-" + std::to_string(::getpid()) + ".json");
    // The file has to exist, since a load of a missing one keeps the current scene. Its contents
    // do not matter, because the loader below ignores them.
    std::ofstream(file) << "{}";
    world.buildOrder = {{"empty", file.string()}};
    world.sceneLoader = [](const std::string&, std::string&) -> SceneBuild { return [](World&) {}; };
    int counted = 0;
    Object& o = world.createObject("o");
    o.addComponent<Switcher>();
    o.addComponent<Counter>().n = &counted;
    world.createObject("p").addComponent<Counter>().n = &counted;
    frames(2);
    // Neither the counter behind the Switcher on the same object nor the one on the other object
    // may run once the scene has been replaced.
    EXPECT_EQ(counted, 0);
    EXPECT_EQ(world.findAny("o"), nullptr);
    std::filesystem::remove(file);
}

}  // namespace

// The world's kept list of a component type is what a walk of the scene finds, after every
// kind of change to the scene's structure; each of those changes the structure's value.
TEST_F(ObjectTest, AKeptListOfComponentsIsWhatAWalkFindsAfterEveryChangeOfTheScene) {
    // The yardstick for the kept list, worked out afresh on each call. It takes one Probe per
    // object, so a second Probe on the same object does not lengthen it.
    auto walked = [&] {
        std::vector<Probe*> out;
        world.forEachObject([&](Object& o) {
            if (auto* p = o.getComponent<Probe>()) out.push_back(p);
        });
        return out;
    };
    Object& a = world.createObject("a");
    a.addComponent<Probe>();
    Object& b = world.createObject("b");
    Object& c = world.createObject("c", &b);
    world.sceneLoader = [](const std::string&, std::string&) -> SceneBuild {
        return [](World& w) { w.createObject("fresh").addComponent<Probe>(); };
    };
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes build on one another and must stay in this order: "d" is made before it is
    // destroyed, and the scene is replaced last because `a`, `b` and `c` go with it. Destroying
    // and loading are followed by a frame, as they take effect only then.
    const std::vector<Change> changes = {
        {"a component added", [&] { c.addComponent<Probe>(); }},
        {"a second one on the same object", [&] { c.addComponent<Probe>(); }},
        {"an object made with one", [&] { world.createObject("d").addComponent<Probe>(); }},
        {"an object moved before another", [&] { c.setParent(nullptr); }},
        {"an object moved under another", [&] { a.setParent(&c); }},
        {"an object switched off", [&] { b.setActive(false); }},
        {"an object switched on again", [&] { b.setActive(true); }},
        {"a child switched off under a parent that is off", [&] { b.setActive(false), c.setActive(false), b.setActive(true); }},
        {"a copy made", [&] { world.clone(c); }},
        {"a component destroyed", [&] { world.destroy(*a.getComponent<Probe>()), frames(1); }},
        {"an object destroyed", [&] { world.destroy(*world.findAny("d")), frames(1); }},
        {"the scene replaced", [&] { world.loadSceneFile("somewhere.json", "Fresh"), frames(1); }},
    };
    // Asked for once before any change, so that a list is already kept and could be found out of
    // date below.
    EXPECT_EQ(world.componentsOfType<Probe>(), walked());
    for (const Change& change : changes) {
        std::uint64_t before = world.structure();
        change.make();
        // Only a difference is asked for, since the value serves to tell whether the scene has
        // changed and not by how much.
        EXPECT_NE(world.structure(), before) << change.what;
        EXPECT_EQ(world.componentsOfType<Probe>(), walked()) << change.what;
    }
    EXPECT_EQ(world.componentsOfType<Probe>().size(), 1u);  // the fresh scene's
    World other;
    // The values of two worlds differ as well, so a list kept for one cannot be taken as current
    // for the other.
    EXPECT_NE(other.structure(), world.structure());
}
