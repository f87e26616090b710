/*
 * Builds a small scene in code and checks that conditions, written as a script would write them,
 * give the right verdict and the right wording of what was found. SetUp loads the scene through a
 * replaced loader and then puts preferences, time scale, sounds, log and recorder into the states
 * the table expects. Each condition goes through check(), which parses it as an expect line and
 * evaluates it against the world and the recorder. The number comparisons are also tested
 * directly, without a world. The hint test swaps in a global reader and has to clear it again at
 * the end.
 */
#include "platform/audio/audio_system.hpp"
#include "platform/automation/conditions.hpp"
#include "platform/automation/hint_state.hpp"
#include "platform/core/log.hpp"
#include "platform/store/preferences.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "tests/automation/script_world.hpp"

using namespace khana;
using namespace khana::test;

namespace {

// Stands in for the game's action button: conditions find it by class name only.
struct FakeActionButton : Component {};

// One table row: the text that follows "expect ", the verdict it must give, and the exact wording
// of what was found.
struct Case {
    const char* condition;
    bool holds;
    const char* found;
};

}  // namespace

struct Conditions : ScriptWorld {
    Preferences& prefs = world.addSystem<Preferences>(data.path());
    AudioSystem& audio = world.addSystem<AudioSystem>(world);
    automation::Recorder watcher{world};  // made after the subsystems, so it hears them

    // This static function hides the base's, so the base's has to be called by hand. The button
    // class is registered once for the suite, before any world builds an object with it.
    static void SetUpTestSuite() {
        ScriptWorld::SetUpTestSuite();
        Registry::global().add<FakeActionButton>("ActionButton");
    }

    void SetUp() override {
        // The loader ignores the path and hands back build(), so no menu.json is needed on disk.
        // Loading still takes the world's normal route.
        world.sceneLoader = [this](const std::string&, std::string&) -> SceneBuild {
            return [this](World&) { build(); };
        };
        // A scene loaded by file has index -1, which the two scene rows of the table rely on. If
        // loading fails the assert leaves SetUp here, before the find() calls below use objects
        // that were never made.
        ASSERT_TRUE(world.loadSceneFileNow("menu.json", "Menu"));
        prefs.setInt("Con", 1);
        prefs.setFloat("Timer", 2.5f);
        world.setTimeScale(0.5);
        world.find("Sounds")->getComponent<AudioSource>()->play();
        world.find("Music")->getComponent<AudioSource>()->play();
        // Both sources start before this frame and Music stops after it. That leaves Sounds
        // playing, Music played but no longer playing, and Quiet never started, one object for
        // each case in the table.
        world.frame(1.0 / 60);
        world.find("Music")->getComponent<AudioSource>()->stop();
        // The log condition matches part of a line: "Start" finds this one, "Stop" finds none.
        Log::info("Start pressed");
        // The recorder is told of the URL directly, so nothing is opened. The table asks for it by
        // its beginning only.
        watcher.urlOpenedEvent("https://example.org/privacy");
    }

    void build() {
        Object& cam = world.createObject("Main Camera");
        cam.tag = "MainCamera";
        cam.addComponent<Camera>();
        Object& stove = world.createObject("Stove");
        // Stove has no rotation or scale, so Pot's offsets simply add to its position: x is 1 +
        // 0.5 = 1.5 and y is 1 - 0.25 = 0.75, while local-y stays -0.25.
        stove.localPosition = {1, 1, 0};
        Object& pot = world.createObject("Pot", &stove);
        pot.localPosition = {0.5f, -0.25f, 0};
        // More than a full turn on purpose: it reads back as 10, and an expected 370 must match it
        // too.
        pot.localRotation = 370;
        // 1.2f is slightly more than the double 1.2, so "> 1.2" is false only because of the
        // comparison's tolerance.
        pot.localScale = {1.2f, 1, 1};
        auto& sprite = pot.addComponent<SpriteRenderer>();
        sprite.sprite.name = "pot_full";
        sprite.setAlpha(0.5f);
        pot.addComponent<BoxCollider>();
        Object& bar = world.createObject("Bar1");
        bar.addComponent<UIImage>().fillAmount = 0.25f;
        // Bar is made after Bar1 and has a hidden image. A lookup that took the first name
        // beginning with "Bar" would find Bar1 and call it visible.
        Object& frame = world.createObject("Bar");
        frame.addComponent<UIImage>().setEnabled(false);
        // Lid exists but is inactive, which separates "exists" from "active". Ghost, also named in
        // the table, is never made.
        world.createObject("Lid").setActive(false);
        Object& off = world.createObject("Off");
        off.addComponent<BoxCollider>().setEnabled(false);
        world.createObject("Next").addComponent<FakeActionButton>();
        // Has none of the components the table asks about, for the rows that report a missing one.
        world.createObject("Plain");
        world.createObject("Hours").addComponent<UIText>().text = "3 hours";
        world.createObject("Sounds").addComponent<AudioSource>().clip.name = "amazing";
        world.createObject("Music").addComponent<AudioSource>().clip.name = "music";
        world.createObject("Quiet").addComponent<AudioSource>().clip.name = "pour";
    }

    // A condition that does not parse is recorded as a failure and gives an empty verdict, so the
    // remaining rows still run.
    automation::Verdict check(const std::string& text) {
        auto parsed = automation::parseScript("expect " + text, "c.play");
        EXPECT_TRUE(parsed.ok()) << text;
        if (!parsed.ok()) return {};
        return automation::evaluate(std::get<automation::ExpectStep>(parsed.script.lines[0].step).condition, world, watcher);
    }
};

TEST_F(Conditions, Table) {
    // "not" does not turn a value that cannot be read into a success: both "alpha" on Plain and
    // its negation fail, as do both "x" rows on Ghost. For yes-or-no conditions absence is an
    // answer, so "not active" on Ghost and "not visible" on Plain hold. A missing preference reads
    // as 0.
    const Case cases[] = {
        {"scene -1", true, "scene -1 (\"Menu\")"},
        {"scene 0", false, "scene -1 (\"Menu\")"},
        {"scene-name \"Menu\"", true, "scene-name \"Menu\""},
        {"active \"Pot\"", true, "\"Pot\" active"},
        {"active \"Lid\"", false, "\"Lid\" inactive"},
        {"active \"Ghost\"", false, "no active object \"Ghost\""},
        {"not active \"Ghost\"", true, "no active object \"Ghost\""},
        {"active @ActionButton", true, "@ActionButton active"},
        {"exists \"Lid\"", true, "\"Lid\" exists"},
        {"exists \"Ghost\"", false, "no object \"Ghost\""},
        {"x \"Pot\" == 1.5", true, "1.5"},
        {"x \"Pot\" == 1.5009", true, "1.5"},
        {"x \"Pot\" == 1.502", false, "1.5"},
        {"y \"Pot\" == 0.75", true, "0.75"},
        {"local-y \"Pot\" == -0.25", true, "-0.25"},
        {"scale \"Pot\" > 1.1", true, "1.2"},
        {"scale \"Pot\" > 1.2", false, "1.2"},
        {"scale \"Pot\" >= 1.2", true, "1.2"},
        {"scale \"Pot\" < 1.2", false, "1.2"},
        {"scale \"Pot\" <= 1.2", true, "1.2"},
        {"scale \"Pot\" != 1.2", false, "1.2"},
        {"rotation \"Pot\" == 10", true, "10"},
        {"rotation \"Pot\" == 370", true, "10"},
        {"rotation \"Pot\" < 20", true, "10"},
        {"alpha \"Pot\" == 0.5", true, "0.5"},
        {"alpha \"Plain\" == 1", false, "no sprite renderer on \"Plain\""},
        {"not alpha \"Plain\" == 1", false, "no sprite renderer on \"Plain\""},
        {"x \"Ghost\" == 0", false, "no active object \"Ghost\""},
        {"not x \"Ghost\" == 0", false, "no active object \"Ghost\""},
        {"fill \"Bar1\" == 0.25", true, "0.25"},
        {"sprite \"Pot\" == \"pot_full\"", true, "\"pot_full\""},
        {"sprite \"Pot\" != \"pot_full\"", false, "\"pot_full\""},
        {"text \"Hours\" == \"3 hours\"", true, "\"3 hours\""},
        {"text \"Hours\" != \"3 hours\"", false, "\"3 hours\""},
        {"text \"Hours\" == \"3\"", false, "\"3 hours\""},
        {"not text \"Plain\" == \"3\"", false, "no UI text on \"Plain\""},
        {"visible \"Pot\"", true, "visible"},
        {"visible \"Bar\"", false, "hidden"},
        {"not visible \"Plain\"", true, "no sprite renderer or UI image on \"Plain\""},
        {"collider \"Pot\"", true, "an enabled collider"},
        {"collider \"Off\"", false, "a disabled collider"},
        {"button \"Next\"", true, "an enabled button"},
        {"button \"Pot\"", false, "no button on \"Pot\""},
        {"pref \"Con\" == 1", true, "1"},
        {"pref \"Timer\" > 2", true, "2.5"},
        {"pref \"Missing\" == 0", true, "0"},
        {"timescale == 0.5", true, "0.5"},
        {"playing \"Sounds\"", true, "playing"},
        {"playing \"Music\"", false, "not playing"},
        {"playing \"Plain\"", false, "no audio source on \"Plain\""},
        {"playing \"Ghost\"", false, "no object \"Ghost\""},
        {"played \"Music\"", true, "\"Music\" played"},
        {"played \"Quiet\"", false, "\"Quiet\" never played"},
        {"log \"Start\"", true, "such a log line"},
        {"log \"Stop\"", false, "no such log line"},
        {"url \"https://example.org/\"", true, "such a URL"},
        {"url \"https://store\"", false, "last URL \"https://example.org/privacy\""},
    };
    for (const Case& c : cases) {
        auto v = check(c.condition);
        EXPECT_EQ(v.holds, c.holds) << c.condition;
        EXPECT_EQ(v.found, c.found) << c.condition;
    }
}

TEST(ConditionCompare, ToleranceAndAngles) {
    using automation::compare;
    using automation::compareAngle;
    using automation::CompareOp;
    // Values within about 0.001 count as equal, and that settles the strict operators too: 0.9995
    // is not less than 1, but 0.998 is.
    EXPECT_TRUE(compare(0.9995, CompareOp::Eq, 1));
    EXPECT_FALSE(compare(0.9995, CompareOp::Lt, 1));
    EXPECT_TRUE(compare(0.998, CompareOp::Lt, 1));
    EXPECT_FALSE(compare(1.0005, CompareOp::Gt, 1));
    EXPECT_TRUE(compare(1.0005, CompareOp::Ge, 1));
    // Angles are compared around the circle: 359.9995 is 0.0005 short of 0, and -90 and 270 are a
    // full turn apart. 180 and -180 are the same direction, so Ne is false.
    EXPECT_TRUE(compareAngle(359.9995, CompareOp::Eq, 0));
    EXPECT_TRUE(compareAngle(-90, CompareOp::Eq, 270));
    EXPECT_FALSE(compareAngle(180, CompareOp::Ne, -180));
    // 190 - 360 = -170.
    EXPECT_NEAR(automation::normalizeAngle(190), -170, 1e-9);
}

// `hint` and `hint on "NAME"` read what the game says its hints point at.
TEST_F(Conditions, HintsReadWhatTheGamePointsAt) {
    std::vector<std::string> on;
    // The reader holds a reference to the local list, so changing the list below changes what the
    // next check sees.
    automation::hintReader().set([&](const World&) { return on; });
    const Case none[] = {{"hint", false, "no hint"}, {"hint on \"Pot\"", false, "no hint"}, {"not hint", true, "no hint"}};
    for (const Case& c : none) {
        auto v = check(c.condition);
        EXPECT_EQ(v.holds, c.holds) << c.condition;
        EXPECT_EQ(v.found, c.found) << c.condition;
    }
    // With two hints up, the found text lists both in order, even when the condition asks about
    // one or about an object with none.
    on = {"Pot", "Lid"};
    const Case some[] = {{"hint", true, "a hint on \"Pot\", \"Lid\""},
                         {"hint on \"Lid\"", true, "a hint on \"Pot\", \"Lid\""},
                         {"hint on \"Next\"", false, "a hint on \"Pot\", \"Lid\""}};
    for (const Case& c : some) {
        auto v = check(c.condition);
        EXPECT_EQ(v.holds, c.holds) << c.condition;
        EXPECT_EQ(v.found, c.found) << c.condition;
    }
    // The reader is shared by the whole process and refers to a local of this test, so it must be
    // cleared before the list goes away.
    automation::hintReader().set({});
}
