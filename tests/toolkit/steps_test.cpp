// Step tables in scene data: what a receiver does with the items it accepts, and the rows of
// operations. The fixture scene tests/toolkit/scenes/receiver.json holds a chain written in
// data alone; the broken tables below must fail at load with one line naming the row and step.
#include <gmock/gmock.h>

#include "platform/anim/animator.hpp"
#include "platform/core/registry.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/scene/scene_reader.hpp"
#include "tests/shell/shell_world.hpp"
#include "toolkit/ActionButton.hpp"
#include "toolkit/Drag.hpp"
#include "toolkit/Receiver.hpp"
#include "toolkit/Stopani.hpp"
#include "toolkit/tovrel.hpp"

namespace khana::test {
namespace {

using ::testing::ElementsAre;

// Loads the receiver scene afresh for each test and offers short looks at its objects by name. The
// helpers dereference the component they ask for, so a name passed to them must belong to an
// object that has it.
class Steps : public ShellWorld {
protected:
    Steps() {
        EXPECT_TRUE(world().loadSceneFileNow(KHANA_SOURCE_DIR "/tests/toolkit/scenes/receiver.json", "receiver"));
        frames(10);  // past the receiver's first tenth of a second
    }
    // Over the bowl; the contact comes with the next physics step.
    void drop(const std::string& name) {
        // Placed a little above the bowl's own position, at the same x and z. The two frames leave
        // room for the physics step that finds the contact and for the receiver's answer, so a
        // test can check straight after drop() what happens at once.
        object(name).setPosition(object("Bowl").position() + Vec3{0, 0.2f, 0});
        frames(2);
    }
    bool shown(const std::string& name) { return object(name).getComponent<SpriteRenderer>()->enabled(); }
    float x(const std::string& name) { return object(name).position().x; }
    bool playing(const std::string& name) { return object(name).getComponent<AudioSource>()->isPlaying(); }
    bool colliderOn(const std::string& name) { return object(name).getComponent<Collider>()->enabled(); }
    // Adds up the click sources that are sounding, each true counting as 1. A result of 1
    // therefore means exactly one of the named sources plays, whichever it is.
    int clicksPlaying() {
        int n = 0;
        for (const char* c : tovrel_namespace::tovrel::clickNames()) n += playing(c);
        return n;
    }
};

TEST_F(Steps, AnAcceptedItemIsTakenAtOnceThenPouredOnTheGameClock) {
    drop("Apple");
    Object& apple = object("Apple");
    EXPECT_FALSE(apple.getComponent<Collider>()->enabled());
    EXPECT_EQ(apple.getComponent<Drag>(), nullptr);
    EXPECT_FALSE(shown("Front"));
    // By now the move to (-1, 1) and the tilt to 60 degrees are over while the spout is still
    // idle, which shows that the pour comes after the tilt and not along with it.
    seconds(0.55);
    EXPECT_NEAR(apple.position().x, -1, 1e-4f);
    EXPECT_NEAR(apple.position().y, 1, 1e-4f);
    EXPECT_NEAR(apple.rotation(), 60, 1e-3f);
    EXPECT_FALSE(object("Spout").getComponent<ParticleSystem>()->isPlaying());
    seconds(0.5);
    EXPECT_TRUE(object("Spout").getComponent<ParticleSystem>()->isPlaying());
    EXPECT_TRUE(playing("Spout"));
    seconds(3.5);  // the layer grows for 3 s after half a second
    EXPECT_NEAR(object("Juice").localScale.x, 1, 1e-4f);
    EXPECT_EQ(world().faultCount(), 0);
}

// The two looks lie on either side of the tween's end. At about 4.5 s the pear's collider is still
// off; at about 5.1 s the apple has reached x 6 and the pear is on. A row that did not wait would
// have released the pear by the first look.
TEST_F(Steps, AnAwaitedTweenHoldsTheRowUntilItEnds) {
    drop("Apple");
    seconds(4.5);  // the apple is leaving: the release waits for it to be gone
    EXPECT_FALSE(colliderOn("Pear"));
    seconds(0.6);
    EXPECT_NEAR(x("Apple"), 6, 1e-4f);
    EXPECT_TRUE(colliderOn("Pear"));
    EXPECT_TRUE(object("Pear").getComponent<Animator>()->enabled());
}

TEST_F(Steps, ItemsWithoutARowGetOnlyTheClickAndTheBurstAndQuietOnesNotEvenThat) {
    drop("Stone");
    EXPECT_EQ(clicksPlaying(), 1);
    // The burst is moved to the item that touched, so its x is compared with the stone's. The
    // stone also keeps its collider, since without a row it is not taken.
    EXPECT_NEAR(object("Hit_03").position().x, x("Stone"), 1e-4f);
    EXPECT_TRUE(object("Stone").getComponent<Collider>()->enabled());

    // Silences the click the stone started. Otherwise it could still be sounding after the ladle's
    // drop, and a count of 0 would not show that the ladle is quiet.
    for (const char* c : tovrel_namespace::tovrel::clickNames()) object(c).getComponent<AudioSource>()->stop();
    drop("Ladle");
    EXPECT_EQ(clicksPlaying(), 0);
    EXPECT_EQ(world().faultCount(), 0);
}

// Fig and plum share one row. After the fig a whole second passes with nothing shown, so the row
// is held by the count and not by a delay; the plum then shows Done within the two frames of
// drop(), and the arrow arrives at x 3.9 about a second later.
TEST_F(Steps, ATagRowCountsItsItemsAndGoesOnOnlyOnceAllHaveCome) {
    drop("Fig");
    seconds(1);
    EXPECT_FALSE(shown("Done"));
    drop("Plum");
    EXPECT_TRUE(shown("Done"));
    seconds(1.1);
    EXPECT_NEAR(x("next"), 3.9f, 1e-4f);
}

// The first call leaves A at 1 and stops there. The second logs 2, yet A reads 0 afterwards, so
// the number is logged before the counter goes back to its start.
TEST_F(Steps, ACountedOperationLogsEachCallAndActsOnTheSecond) {
    Object& flour = object("Flour");
    callOperation(flour, "StopFloor");
    EXPECT_EQ(flour.getComponent<Stopani>()->A, 1);
    EXPECT_EQ(logged("StopFloor 1"), 1);
    EXPECT_FALSE(shown("Dusted"));
    callOperation(flour, "StopFloor");
    EXPECT_EQ(logged("StopFloor 2"), 1);
    EXPECT_EQ(flour.getComponent<Stopani>()->A, 0);
    EXPECT_TRUE(shown("Dusted"));
    // The flour's component has to be read before this: the row destroys the flour, and after the
    // frame the world no longer finds it.
    frames();
    EXPECT_EQ(world().find("Flour"), nullptr);
}

TEST_F(Steps, AnOperationIsTheRowOfItsNameAndNoOther) {
    Object& flour = object("Flour");
    EXPECT_TRUE(hasOperation(flour, "StopFloor"));
    EXPECT_FALSE(hasOperation(flour, "StopKheer"));
    CallResult r = callOperation(flour, "StopKheer");
    EXPECT_EQ(r.called, 0);
    EXPECT_EQ(r.problem, "no operation \"StopKheer\" on \"Flour\"");
    EXPECT_EQ(world().faultCount(), 0);
}

// What a child does can take an object away while a row still runs for it: an item caught or
// cut away, a tool removed by the end of a stirring, a layer the overlay's scene change takes.
// Every path of the table was found at load, so this is no fault of the scene data: the steps
// on what is gone do nothing, and the row goes on, so the next fruit is still released.
struct GoneMidRow {
    const char* what;
    const char* object;  // destroyed while the apple's row runs (its child `child` when not -1)
    int child;
    double after;        // seconds into the row
};

// The times are picked from the apple's row: 0.3 s lies before the pour, 2 s falls while the layer
// grows, and 4.6 s falls while the apple is on its way out, after the check at 4.5 s that finds
// the pear still off and before it is on at about 5.1 s.
const GoneMidRow kGone[] = {
    {"the item while it pours", "Apple", -1, 2},
    {"the item as it leaves", "Apple", -1, 4.6},
    {"the item's spout before the pour", "Apple", 0, 0.3},
    {"the layer it grows", "Bowl", 0, 0.3},
};

// GoogleTest finds this overload by the argument's namespace and prints the label when a case
// fails, instead of the raw bytes of the struct.
void PrintTo(const GoneMidRow& c, std::ostream* os) { *os << c.what; }

// Takes the loaded scene and the helpers from Steps and adds the table row as parameter, so each
// row of kGone starts with an untouched scene.
class GoneObjects : public Steps, public ::testing::WithParamInterface<GoneMidRow> {};

TEST_P(GoneObjects, AnObjectDestroyedMidRowIsLeftOutAndTheRowGoesOnWithoutAFault) {
    drop("Apple");
    seconds(GetParam().after);
    Object& parent = object(GetParam().object);
    // A negative child means the named object itself goes; otherwise its child at that index does.
    // With "Bowl" and 0 the bowl stays and its first child is destroyed.
    Object* gone = GetParam().child < 0 ? &parent : parent.child(static_cast<std::size_t>(GetParam().child));
    ASSERT_NE(gone, nullptr);
    world().destroy(*gone);
    // Long enough to reach the end of the row in each case: even the earliest removal, at 0.3 s,
    // is followed up to about 6.3 s, while an undisturbed row releases the pear by about 5.1 s.
    seconds(6);
    EXPECT_EQ(world().faultCount(), 0);
    EXPECT_TRUE(colliderOn("Pear"));
}

INSTANTIATE_TEST_SUITE_P(Table, GoneObjects, ::testing::ValuesIn(kGone), [](const auto& info) {
    // Test names may hold only letters, digits and underscores, so every other character becomes
    // an underscore: "the item's spout before the pour" turns into
    // "the_item_s_spout_before_the_pour". Two labels must not become equal this way, since names
    // within a suite have to be unique.
    std::string n = info.param.what;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// A tool pressed before the row that notes where it rests has run (tests/toolkit/scenes/waits.json):
// the row sent to that place waits for it instead of faulting, then goes on.
class Waits : public ShellWorld {
protected:
    Waits() { EXPECT_TRUE(world().loadSceneFileNow(KHANA_SOURCE_DIR "/tests/toolkit/scenes/waits.json", "waits")); }
};

// The first operation starts the row that needs the place, the second the row that notes it. Done
// stays hidden for a full second in between, and no fault may be counted at the end, so the early
// row really waits and neither gives up nor skips the move.
TEST_F(Waits, ARowSentToAPlaceNotYetNotedWaitsForItThenGoesOn) {
    Object& cup = object("Cup");
    callOperation(cup, "StopAni1");
    seconds(1);
    EXPECT_FALSE(object("Done").getComponent<SpriteRenderer>()->enabled());
    // Three different positions show when the place is noted: (2, 1, 0) at the call, (-3, -1, 0)
    // during the next frame and (4, 0, 0) after it. The tool ends at (-3, -1), so it is neither
    // the position at the call nor the one at which the waiting row wakes.
    object("Tool").setPosition({2, 1, 0});
    callOperation(cup, "StopAni2");
    object("Tool").setPosition({-3, -1, 0});  // where it stands still: the rest notes that place
    frames(1);
    object("Tool").setPosition({4, 0, 0});
    frames(3);
    EXPECT_NEAR(object("Tool").position().x, -3, 1e-4f);
    EXPECT_NEAR(object("Tool").position().y, -1, 1e-4f);
    EXPECT_TRUE(object("Done").getComponent<SpriteRenderer>()->enabled());
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Steps, AReceiverIgnoresWhatTouchesItInItsFirstTenthOfASecond) {
    // The fixture has already run past the first tenth of a second, so the scene is loaded again
    // to start that time anew. The three frames below stay within it, and the apple, though right
    // on the bowl, is neither taken nor clicked at.
    ASSERT_TRUE(world().loadSceneFileNow(KHANA_SOURCE_DIR "/tests/toolkit/scenes/receiver.json", "receiver"));
    object("Apple").setPosition(object("Bowl").position());
    frames(3);
    EXPECT_TRUE(colliderOn("Apple"));
    EXPECT_EQ(clicksPlaying(), 0);
}

// Cloning points a step's target at the copy's own child when the target lies inside the cloned
// object, and leaves it alone when it lies outside. Without the first part, the copy would fill
// the layer of the original bowl.
TEST_F(Steps, ACopiedReceiverPoursIntoItsOwnLayer) {
    Object& copy = world().clone(object("Bowl"));
    const StepRow* row = copy.getComponent<Receiver>()->accepts.forItem(object("Apple"));
    ASSERT_NE(row, nullptr);
    // The indices 6 and 10 are positions in the apple's row of receiver.json, so adding, removing
    // or moving a step before them means changing them here too.
    EXPECT_EQ(row->steps[6].target.object.get(), copy.child(0));  // {"grow": "Bowl/Juice"}
    EXPECT_EQ(row->steps[10].target.object.get(), &object("Pear"));  // outside the copy: unchanged
}

// A receiver whose rows count passes, copy pieces and read pictures from its own fields, as a
// cutter does (tests/toolkit/scenes/passes.json).
class PassTable : public Receiver {
public:
    // Rows reach these fields by the names registered in Passes and not through C++. A field
    // renamed there no longer matches the scene's rows, which then fail at load.
    std::vector<Ref<Object>> Pieces;
    std::vector<SpriteName> Shapes;
    SpriteName Picture;
    // The count step keeps its number here, and a sprite step can use the same field as index into
    // Shapes. That is why the picture follows the number of passes.
    int A = 0;
};

class Passes : public ShellWorld {
protected:
    Passes() {
        world().addClasses([] {
            Registry::global()
                .add<PassTable>("PassTable")
                .inherits<Receiver>()
                .field("Pieces", &PassTable::Pieces)
                .field("Shapes", &PassTable::Shapes)
                .field("Picture", &PassTable::Picture)
                .field("A", &PassTable::A);
        });
        EXPECT_TRUE(world().loadSceneFileNow(KHANA_SOURCE_DIR "/tests/toolkit/scenes/passes.json", "passes"));
        frames(10);
    }
    // Into the cutter and out again: one pass.
    void pass(const std::string& name = "Carrot") {
        object(name).setPosition({0, 0, 0});
        frames(2);
        if (Object* o = world().find(name)) o->setPosition({3, 0, 0});
        frames(2);
    }
    int copies() { return count("Stick(Clone)") + count("Wedge(Clone)"); }
    PassTable* cutter() { return object("Cutter").getComponent<PassTable>(); }
    std::string sprite(const std::string& name) { return object(name).getComponent<SpriteRenderer>()->sprite.name; }
};

// Three passes end the count. With A at 1 and then 2, each pass adds a copy and sets the carrot's
// picture. On the third the steps before the end are skipped, so copies stay at 2, and the steps
// after them run: the carrot and the receiver go and the sign changes again.
TEST_F(Passes, ACountRunsTheStepsBeforeItOnEarlierPassesAndSkipsThemFromTheNth) {
    pass();
    EXPECT_EQ(copies(), 1);
    EXPECT_EQ(sprite("Carrot"), "tick");  // Shapes[A] with A now 1
    pass();
    EXPECT_EQ(copies(), 2);
    EXPECT_EQ(sprite("Carrot"), "next");
    EXPECT_EQ(sprite("Sign"), "star_gold");
    pass();
    EXPECT_EQ(copies(), 2);
    EXPECT_EQ(world().find("Carrot"), nullptr);
    EXPECT_EQ(cutter(), nullptr);  // the row removed its own receiver
    EXPECT_EQ(sprite("Sign"), "tick");  // Holder's Picture
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Passes, ACopyAppearsShownBesideItsHiddenTemplateWithinItsJitter) {
    pass();
    pass();
    ASSERT_EQ(copies(), 2);
    // Both copies may come from the same template, in which case the other name is not found and
    // is passed over. The assertion above makes sure that there is at least one to look at.
    for (const char* name : {"Stick(Clone)", "Wedge(Clone)"})
        if (Object* copy = world().find(name)) {
            // Cuts the name at the bracket to get back to the template: "Stick(Clone)" gives
            // "Stick".
            Object& original = object(std::string(name).substr(0, std::string(name).find('(')));
            EXPECT_TRUE(copy->activeInHierarchy());
            EXPECT_FALSE(original.activeSelf());
            EXPECT_EQ(copy->parent(), &object("Pieces"));
            EXPECT_NEAR(copy->position().y, original.position().y, 1e-5f);  // no jitter along y
            // The jitter reaches 0.2 to either side in x and 30 degrees in rotation; the small
            // extra allows for float rounding.
            EXPECT_LE(std::abs(copy->position().x - original.position().x), 0.2f + 1e-5f);
            EXPECT_LE(std::abs(copy->rotation() - original.rotation()), 30.0f + 1e-3f);
            // The limits above would also hold for a copy placed exactly on its template, so this
            // shows that the jitter was applied at all.
            EXPECT_NE(copy->position().x, original.position().x);
        }
}

TEST_F(Passes, APlayThatLeavesWhatPlaysDoesNotRestartTheSound) {
    pass();
    AudioSource& sound = *object("Cutter").getComponent<AudioSource>();
    ASSERT_TRUE(sound.isPlaying());
    // These extra frames make a restart visible. A sound started anew in the second pass would
    // stand about where the first pass left it, three frames short of the time noted below. At a
    // noted time of 0 the last check could not fail, hence the assertion.
    frames(3);
    double into = sound.time();
    ASSERT_GT(into, 0);
    pass();
    EXPECT_GE(sound.time(), into);
}

// The turnip touches the cutter but makes no copy and is not counted: after it and two passes of
// the carrot, A is 2 and not 3.
TEST_F(Passes, OnlyTheNamedItemIsCutAndTheCountLivesInTheOwnersField) {
    pass("Turnip");
    EXPECT_EQ(copies(), 0);
    pass();
    pass();
    EXPECT_EQ(cutter()->A, 2);
}

// A controller whose operations are the op rows of its presses, as a cutting board's tools'
// are (tests/toolkit/scenes/presses.json): the button that names one and the row that arms the
// next come before the table in the file.
class PressTable : public Component {
public:
    StepTable presses;
    std::vector<Vec2> Marks;
    int A = 0;
    bool AA = false;
    bool BB = false;
};

class Presses : public ShellWorld {
protected:
    Presses() {
        world().addClasses([] {
            Registry::global()
                .add<PressTable>("PressTable")
                .field("presses", &PressTable::presses)
                .field("Marks", &PressTable::Marks)
                .field("A", &PressTable::A)
                .field("AA", &PressTable::AA)
                .field("BB", &PressTable::BB);
        });
        EXPECT_TRUE(world().loadSceneFileNow(KHANA_SOURCE_DIR "/tests/toolkit/scenes/presses.json", "presses"));
        frames();
    }
    PressTable& table() { return *object("Controller").getComponent<PressTable>(); }
    Vec2 at(const std::string& name) { return object(name).position().xy(); }
    bool shown(const std::string& name) { return object(name).getComponent<SpriteRenderer>()->enabled(); }
};

TEST_F(Presses, EveryOpRowIsAnOperationOfItsComponentByItself) {
    Object& controller = object("Controller");
    for (const char* op : {"First", "Stroke", "Again"}) EXPECT_TRUE(hasOperation(controller, op)) << op;
    EXPECT_FALSE(hasOperation(controller, "presses"));
    // An int argument goes to a row as to a plain operation, unread.
    EXPECT_EQ(callOperation(controller, "Again", 3).called, 1);
    EXPECT_NE(object("Tool").getComponent<Drag>(), nullptr);
}

// The resting place is read before the first press. If the second press took the tool's position
// in the air as its home, the tool would come to rest there, and the last two checks would fail.
TEST_F(Presses, AToolPressedAgainWhileJumpingHomeGoesBackToWhereItRestsNotToMidAir) {
    const Vec2 home = at("Tool");
    callOperation(object("Controller"), "First");
    seconds(0.8);  // on its way home, its button already on again
    // Makes sure the second press really falls in mid-air; with the tool already landed the test
    // would prove nothing.
    ASSERT_GT((at("Tool") - home).length(), 0.3f);
    callOperation(object("Controller"), "First");
    seconds(0.2);  // the second press waits for the landing instead of leaving from mid-air
    EXPECT_LT((at("Tool") - home).length(), 0.3f);
    seconds(1.5);
    EXPECT_NEAR(at("Tool").x, home.x, 1e-4f);
    EXPECT_NEAR(at("Tool").y, home.y, 1e-4f);
    EXPECT_EQ(world().faultCount(), 0);
}

// Each stroke raises A by two and ends on the mark one below the new value: A goes from 0 to 2 and
// the tool stands on Marks[1], then to 4 and it stands on Marks[3]. The first stroke comes from a
// tap on the armed button, the second from a direct call. Done waits for A to be 4.
TEST_F(Presses, AnArmedButtonCallsItsNewOperationAndStrokesFollowTheCounterThroughTheMarks) {
    callOperation(object("Controller"), "First");
    // Time for the tool to come home and for its button to be armed with the new operation; the
    // tap below depends on both.
    seconds(1.2);
    ASSERT_EQ(object("Tool").getComponent<ActionButton>()->ActionDown, "Stroke");
    tap("Tool");
    seconds(0.8);
    EXPECT_EQ(table().A, 2);
    EXPECT_NEAR(at("Tool").x, 0, 1e-4f);  // Marks[1]
    EXPECT_NEAR(at("Tool").y, -1, 1e-4f);
    EXPECT_EQ(logged("strokes 2"), 1);
    EXPECT_FALSE(shown("Done"));  // A is not 4 yet
    callOperation(object("Controller"), "Stroke");
    seconds(0.8);
    EXPECT_EQ(table().A, 4);
    EXPECT_NEAR(at("Tool").x, 1, 1e-4f);  // Marks[3]
    EXPECT_NEAR(at("Tool").y, -1, 1e-4f);
    EXPECT_EQ(logged("strokes 4"), 1);
    EXPECT_TRUE(shown("Done"));
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Presses, AnAttachedPartComesOnceAndAWhenGoesOnOnlyOnceEveryFlagIsUp) {
    // The row hides Done at its end, so it has to be visible first for the change to be seen. It
    // stays so while AA alone is set and goes after the call made with both flags up.
    object("Done").getComponent<SpriteRenderer>()->setEnabled(true);
    table().AA = true;
    callOperation(object("Controller"), "Again");
    callOperation(object("Controller"), "Again");
    frames(2);
    EXPECT_TRUE(shown("Done"));
    table().BB = true;
    callOperation(object("Controller"), "Again");
    frames(2);
    EXPECT_FALSE(shown("Done"));
    // Again has run three times, and its attach step with it. One Drag on the tool shows that
    // attaching a part the object already has adds no second one.
    int drags = 0;
    for (auto& c : object("Tool").components()) drags += dynamic_cast<Drag*>(c.get()) != nullptr;
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(world().faultCount(), 0);
}

// A turn about the vertical axis, which only narrows what is drawn, goes with a rotate step
// when it names one; a rotate without it leaves that turn as it is.
class Turns : public ShellWorld {
protected:
    Turns() {
        EXPECT_TRUE(world().loadSceneFileNow(KHANA_SOURCE_DIR "/tests/toolkit/scenes/turns.json", "turns"));
        frames(10);
    }
};

// The two turns are kept apart: rotation() in the plane and localRotationY about the vertical.
// They go from (0, 37) at about 0.55 s to (45, 37) after a rotate that names no vertical turn, and
// to (0, 0) after one that names it again.
TEST_F(Turns, ARotateMayTurnAboutTheVerticalAxisTooAndOneWithoutLeavesThatTurn) {
    Object& spoon = object("Spoon");
    spoon.setPosition(object("Sheet").position());
    frames(2);
    seconds(0.55);
    EXPECT_NEAR(spoon.localRotationY, 37, 1e-3f);
    EXPECT_NEAR(spoon.rotation(), 0, 1e-3f);
    seconds(0.3);
    EXPECT_NEAR(spoon.rotation(), 45, 1e-3f);
    EXPECT_NEAR(spoon.localRotationY, 37, 1e-3f);
    seconds(0.3);
    EXPECT_NEAR(spoon.rotation(), 0, 1e-3f);
    EXPECT_NEAR(spoon.localRotationY, 0, 1e-3f);
    EXPECT_EQ(world().faultCount(), 0);
}

// Broken tables: one line each, naming the file, the object, the field, the row and the step.
struct BrokenTable {
    // The label names the test. The rows are the complete JSON array given to Receiver.accepts,
    // and the error is what follows the file, object and field in the reported line.
    const char* what;
    const char* rows;
    const char* error;
};

const BrokenTable kBroken[] = {
    {"unknown step", R"([{"item": "Apple", "steps": [{"juggle": 3}]}])",
     R"(row "Apple": steps[0]: no step word among "juggle")"},
    {"misspelt object", R"([{"item": "Apple", "steps": [{"wait": 1}, {"release": "Peer"}]}])",
     R"(row "Apple": steps[1] (release): no object at path "Peer")"},
    {"misspelt item", R"([{"item": "Banana", "steps": []}])", R"(row "Banana": no object at path "Banana")"},
    {"bad argument", R"([{"item": "Apple", "steps": [{"wait": "long"}]}])",
     R"(row "Apple": steps[0] (wait): wait: expected a number, found string)"},
    {"negative wait", R"([{"item": "Apple", "steps": [{"wait": -1}]}])",
     R"(row "Apple": steps[0] (wait): wait: expected seconds of 0 or more)"},
    {"unknown key", R"([{"item": "Apple", "steps": [{"hop": [1, 1], "speed": 2}]}])",
     R"(row "Apple": steps[0] (hop): unknown key "speed")"},
    {"two steps in one", R"([{"item": "Apple", "steps": [{"wait": 1, "praise": true}]}])",
     R"(row "Apple": steps[0] (praise): two steps in one: "praise" and "wait")"},
    {"unknown ease", R"([{"item": "Apple", "steps": [{"tilt": 60, "ease": "Wobbly"}]}])",
     R"(row "Apple": steps[0] (tilt): ease: no ease "Wobbly")"},
    {"tween without its time", R"([{"item": "Apple", "steps": [{"moveX": 2}]}])",
     R"(row "Apple": steps[0] (moveX): needs "time" (seconds))"},
    {"missing child", R"([{"item": "Apple", "steps": [{"hide": "child:7"}]}])",
     R"(row "Apple": steps[0] (hide): target "child:7": "Apple" has no child 7)"},
    {"a child named by a letter", R"([{"item": "Apple", "steps": [{"hide": "child:é"}]}])",
     "row \"Apple\": steps[0] (hide): target \"child:é\": expected child:N with N a child index"},
    {"missing part", R"([{"item": "Pear", "steps": [{"pour": true}]}])",
     R"(row "Pear": steps[0] (pour): "Pear" has no child 0 to pour from)"},
    {"unknown operation", R"([{"item": "Apple", "steps": [{"call": "Explode", "target": "Bowl"}]}])",
     R"(row "Apple": steps[0] (call): no operation "Explode" on "Bowl")"},
    {"a verb that must name its object", R"([{"item": "Apple", "steps": [{"release": true}]}])",
     R"(row "Apple": steps[0] (release): name the object it acts on)"},
    {"a row with no key", R"([{"steps": []}])", R"([0]: a row has exactly one of "item", "tag" or "op")"},
    {"steps before a count that are not there", R"([{"item": "Apple", "steps": [{"count": "A", "of": 2, "before": 2}, {"wait": 1}]}])",
     R"(row "Apple": steps[0] (count): before: only 1 steps follow)"},
    {"a copy from a list the owner lacks", R"([{"item": "Apple", "steps": [{"clone": {"oneOf": "Friess"}}]}])",
     R"(row "Apple": steps[0] (clone): clone: "Bowl" has no list of objects Friess)"},
    {"a picture from a field the owner lacks", R"([{"item": "Apple", "steps": [{"sprite": {"field": "Shapes", "index": "A"}, "target": "Apple/Front"}]}])",
     R"(row "Apple": steps[0] (sprite): sprite: "Bowl" has no sprite field Shapes)"},
    {"a jitter below nothing", R"([{"item": "Apple", "steps": [{"clone": "Apple", "jitter": [-1, 0]}]}])",
     R"(row "Apple": steps[0] (clone): jitter: expected sizes of 0 or more)"},
    {"removing a part of no class", R"([{"item": "Apple", "steps": [{"destroy": "self", "part": "Wand"}]}])",
     R"(row "Apple": steps[0] (destroy): part: no class "Wand")"},
    {"removing a part the object lacks", R"([{"item": "Apple", "steps": [{"destroy": "item", "part": "Animator"}]}])",
     R"(row "Apple": steps[0] (destroy): "Apple" has no Animator)"},
    {"arming what is no button", R"([{"item": "Apple", "steps": [{"arm": "Pear", "with": "Cut"}]}])",
     R"(row "Apple": steps[0] (arm): "Pear" has no ActionButton)"},
    {"a rest without its name", R"([{"item": "Apple", "steps": [{"rest": "Pear"}]}])",
     R"(row "Apple": steps[0] (rest): needs "as" (the name its resting place is noted under))"},
    {"a place with more to it", R"([{"item": "Apple", "steps": [{"hop": {"place": "home", "index": 1}}]}])",
     R"(row "Apple": steps[0] (hop): hop: unknown key "index" (a place stands alone))"},
    {"attaching a class there is not", R"([{"item": "Apple", "steps": [{"attach": "Pear", "part": "Wand"}]}])",
     R"(row "Apple": steps[0] (attach): part: no class "Wand" to attach)"},
    {"a place no rest step notes", R"([{"item": "Apple", "steps": [{"hop": {"place": "home"}}]}])",
     R"(row "Apple": steps[0] (hop): no rest step notes the place "home")"},
    {"waiting on a number the object lacks", R"([{"item": "Apple", "steps": [{"when": "AA", "target": "Pear"}]}])",
     R"(row "Apple": steps[0] (when): "Pear" has no number field AA)"},
};

void PrintTo(const BrokenTable& c, std::ostream* os) { *os << c.what; }

class BrokenSteps : public ShellWorld, public ::testing::WithParamInterface<BrokenTable> {};

TEST_P(BrokenSteps, FailAtLoadWithOneLine) {
    // The rows are spliced in as the value of "accepts", so the rest of the scene is the same and
    // valid in each case. The pear has a collider and an animator but no button and no children,
    // which several rows rely on.
    std::string scene = R"({ "objects": [
        { "name": "Bowl", "components": [ { "type": "BoxCollider", "isTrigger": true },
            { "type": "Receiver", "accepts": )" + std::string(GetParam().rows) + R"( } ] },
        { "name": "Apple", "components": [ { "type": "BoxCollider" } ],
          "children": [ { "name": "Spout" }, { "name": "Front", "components": [ { "type": "SpriteRenderer" } ] } ] },
        { "name": "Pear", "components": [ { "type": "BoxCollider" }, { "type": "Animator" } ] } ] })";
    SceneReader reader(KHANA_SOURCE_DIR);
    SceneReport report;
    // The scene is read from the string; the path serves to name it in the report, where it
    // appears relative to the root given to the reader, as "scenes/t.json".
    EXPECT_FALSE(reader.readText(scene, KHANA_SOURCE_DIR "/scenes/t.json", report));
    // ElementsAre with one string demands exactly one error with exactly this text, so a follow-up
    // message caused by the same mistake fails the test as well.
    EXPECT_THAT(report.errors, ElementsAre(std::string("scenes/t.json: Bowl: Receiver.accepts: ") + GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenSteps, ::testing::ValuesIn(kBroken), [](const auto& info) {
    std::string n = info.param.what;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

}  // namespace
}  // namespace khana::test
