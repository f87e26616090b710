/*
 * Plays the scene in which four sheets are filled and folded, and checks the spoon, the sheets and
 * the row of finished samosas. A sheet goes through a fixed cycle: dip the spoon, drop the
 * filling, do both again, then tap twice to fold. The GameManager's Dough flag is true from the
 * second spoonful until the second folding tap, and the spoon cannot be pressed during that time.
 * The helpers wait out each animation, so a test may call them one after another.
 */
#include <cmath>

#include "platform/core/registry.hpp"
#include "recipes/samosa/DoughBowl.hpp"
#include "recipes/samosa/DoughChange.hpp"
#include "tests/samosa/samosa_world.hpp"
#include "toolkit/ActionButton.hpp"

namespace khana::test {
namespace {

class Sheets : public SamosaWorld {
protected:
    void SetUp() override { open(kSheets); }
    Object& spoon() { return object("spoon"); }
    // The heap is the sheet's first child, and its scale shows how much has been dropped: 0.001
    // when empty, 0.5 after one spoonful, 1 after two.
    Object& filling(const std::string& sheet) { return *object(sheet).child(0); }
    DoughChange& folding(const std::string& sheet) { return *object(sheet).getComponent<DoughChange>(); }
    // Counts every Drag on the spoon, since getComponent gives just one and would hide a second
    // added by a repeated dip.
    int drags() {
        int n = 0;
        for (auto& c : spoon().components()) n += dynamic_cast<Drag*>(c.get()) != nullptr;
        return n;
    }
    // The spoon dipped and let go over the sheet, as a finger would leave it.
    void spoonful(const std::string& sheet) {
        // A failed ASSERT leaves only this helper, and the calling test carries on with its next
        // line.
        ASSERT_EQ(callOperation(object("Controller"), "Sp").called, 1);
        seconds(2.05);
        // The spoon can be dragged only once the dip is over, so the drag component shows that it
        // is loaded.
        ASSERT_NE(spoon().getComponent<Drag>(), nullptr);
        spoon().setPosition(object(sheet).position());
        frames(2);
        // Covers the tipping of the spoon and its return, so another spoonful can start straight
        // away.
        seconds(2.55);
    }
    void fillAndFold(const std::string& sheet) {
        spoonful(sheet);
        spoonful(sheet);
        tap(sheet);
        tap(sheet);
        // Gives the folded samosa time to reach the row and the next sheet time to slide in.
        seconds(1.1);
    }
};

TEST_F(Sheets, TheDipKeepsTheSpoonsButtonOffUntilItIsLoaded) {
    auto& in = *world().system<InputSystem>();
    Vec2 at = Camera::main(world())->worldToScreen(spoon().position().xy());
    in.setMouse(at, true);
    frames();
    in.setMouse(at, false);
    // The button goes off some frames after the release, so the test waits for it, for 30 frames
    // at most, and counts the dip's time from there.
    for (int i = 0; i < 30 && spoon().getComponent<ActionButton>()->enabled(); ++i) frames();
    ASSERT_FALSE(spoon().getComponent<ActionButton>()->enabled()) << "the dip leaves the spoon's button on";
    double began = world().time();
    EXPECT_FALSE(visible("hand"));
    tap("spoon");  // while it dips: nothing more starts
    // The tap has used up some frames, so the wait is worked out from the start of the dip. The
    // hint must be hidden at 1.95 s and shown at 2.05 s.
    seconds(began + 1.95 - world().time());
    EXPECT_FALSE(visible("hand1"));
    seconds(0.1);
    EXPECT_TRUE(visible("hand1"));
    EXPECT_EQ(drags(), 1);
    // A second dip started by the second tap would still be turning the spoon now.
    for (int i = 0; i < 20; ++i) {
        frames();
        EXPECT_NEAR(spoon().rotation(), 0, 1e-3);
    }
    seconds(2);
    EXPECT_NEAR(spoon().child(0)->getComponent<SpriteRenderer>()->alpha(), 1, 1e-3);
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Sheets, OneSpoonfulIsHalfAHeapAndNotEnoughToFold) {
    spoonful("Dough1");
    EXPECT_NEAR(filling("Dough1").localScale.x, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(object("Dough1").getComponent<DoughBowl>()->A, 0.5f);
    EXPECT_FALSE(folding("Dough1").enabled());
    // Half a heap leaves the flag false and the folding component off, so the tap below changes
    // neither the sprite nor the count.
    EXPECT_FALSE(GameManager::of(world()).Dough);
    EXPECT_TRUE(visible("hand"));
    EXPECT_TRUE(pressable("spoon"));
    EXPECT_TRUE(spoon().getComponent<ActionButton>()->enabled());
    EXPECT_NEAR(spoon().position().x, 3.17f, 1e-4);
    tap("Dough1");
    EXPECT_EQ(object("Dough1").getComponent<SpriteRenderer>()->sprite.name, "samosa_sheet");
    EXPECT_EQ(folding("Dough1").A, 0);
}

TEST_F(Sheets, TheSecondSpoonfulFillsTheSheetAndTwoTapsFoldIt) {
    spoonful("Dough1");
    spoonful("Dough1");
    EXPECT_NEAR(filling("Dough1").localScale.x, 1, 1e-4);
    EXPECT_TRUE(folding("Dough1").enabled());
    EXPECT_TRUE(GameManager::of(world()).Dough);
    EXPECT_TRUE(visible("hand2"));
    EXPECT_FALSE(visible("hand"));
    EXPECT_FALSE(pressable("spoon"));

    tap("Dough1");
    // The first tap hides the heap and shows the half-folded sheet. The flag stays true, because
    // the second tap is still to come.
    EXPECT_FALSE(filling("Dough1").getComponent<SpriteRenderer>()->enabled());
    EXPECT_EQ(object("Dough1").getComponent<SpriteRenderer>()->sprite.name, "samosa_half_folded");
    EXPECT_TRUE(GameManager::of(world()).Dough);

    tap("Dough1");
    EXPECT_EQ(object("Dough1").getComponent<SpriteRenderer>()->sprite.name, "samosa_raw");
    // Without its collider and body the finished samosa takes no more taps or spoonfuls on its way
    // to the row.
    EXPECT_EQ(object("Dough1").getComponent<Collider>(), nullptr);
    EXPECT_EQ(object("Dough1").getComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(GameManager::of(world()).Dough);
    EXPECT_EQ(folding("Dough1").A, 0);
    EXPECT_TRUE(pressable("spoon"));
    EXPECT_FALSE(visible("hand2"));
    EXPECT_TRUE(visible("hand"));
    seconds(1.1);
    EXPECT_NEAR(object("Dough1").position().x, 1.1182f, 1e-4);
    EXPECT_NEAR(object("Dough1").position().y, 1.41f, 1e-4);
    EXPECT_NEAR(object("Dough1").localScale.x, 0.5f, 1e-4);

    // A third tap: the sheet has no collider to tap, and the folding taps are over anyway.
    GameManager::of(world()).Dough = true;
    tap("Dough1");
    EXPECT_EQ(folding("Dough1").A, 0);
    EXPECT_EQ(object("Dough1").getComponent<SpriteRenderer>()->sprite.name, "samosa_raw");
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Sheets, TheLoadedSpoonLetGoAwayFromTheSheetGoesBackStillLoaded) {
    ASSERT_EQ(callOperation(object("Controller"), "Sp").called, 1);
    seconds(2.05);
    auto& in = *world().system<InputSystem>();
    Camera* cam = Camera::main(world());
    in.setMouse(cam->worldToScreen(spoon().position().xy()), true);
    frames();
    // This point is well to the right of the sheet, which lies at x -1.44, so the release counts
    // as a miss.
    in.setMouse(cam->worldToScreen({1.0f, 1.8f}), true);
    frames(3);
    in.setMouse(cam->worldToScreen({1.0f, 1.8f}), false);
    frames();
    EXPECT_NEAR(spoon().position().x, 3.17f, 1e-4);
    EXPECT_NE(spoon().getComponent<Drag>(), nullptr);
    seconds(2);
    EXPECT_NEAR(spoon().child(0)->getComponent<SpriteRenderer>()->alpha(), 1, 1e-3);
    // Still the starting scale, so nothing fell on the sheet.
    EXPECT_NEAR(filling("Dough1").localScale.x, 0.001f, 1e-4);
}

// Where each folded samosa goes in the row, and what comes after it.
struct FoldRow {
    const char* sheet;
    float rowX;
    const char* next;  // the sheet that slides in, "" for the last
};

class SheetRows : public Sheets, public ::testing::WithParamInterface<FoldRow> {};

TEST_P(SheetRows, TheFillingLandsOnTheSheetAndTheFoldedSamosaJoinsTheRow) {
    const FoldRow& row = GetParam();
    // Sheets come one at a time, so the ones before this row's sheet are folded first. For Dough3
    // that is Dough1 and Dough2; Dough4 matches no name here, so all three are folded.
    for (const char* before : {"Dough1", "Dough2", "Dough3"}) {
        if (std::string(before) == row.sheet) break;
        fillAndFold(before);
    }
    Object& sheet = object(row.sheet);
    EXPECT_NEAR(sheet.position().x, -1.44f, 1e-4);  // every sheet slides to the same place
    spoonful(row.sheet);
    // The heap lies on its sheet, just under where the spoon was tipped.
    Vec2 heap = filling(row.sheet).position().xy();
    Vec2 at = sheet.position().xy();
    EXPECT_LT(std::abs(heap.x - at.x), 0.6f);
    EXPECT_LT(std::abs(heap.y - at.y), 0.4f);
    // The heap lands 0.2 to the left of the sheet's centre.
    EXPECT_NEAR(heap.x, -1.64f, 1e-3);
    spoonful(row.sheet);
    tap(row.sheet);
    tap(row.sheet);
    seconds(1.1);
    EXPECT_NEAR(sheet.position().x, row.rowX, 1e-4);
    EXPECT_NEAR(sheet.position().y, 1.41f, 1e-4);
    // An empty name starts with the terminating zero, so the last sheet takes the other branch,
    // where the spoon and the bowl are gone and the next button has come in.
    if (*row.next) {
        EXPECT_NEAR(object(row.next).position().x, -1.44f, 1e-4);
        EXPECT_TRUE(active("spoon"));
    } else {
        EXPECT_TRUE(gone("spoon"));
        EXPECT_TRUE(gone("bowl-mix"));
        EXPECT_FALSE(visible("hand"));
        EXPECT_NEAR(object("next").position().x, 3.9f, 1e-4);
    }
    EXPECT_EQ(world().faultCount(), 0);
}

// The places in the row are about 0.824 apart, but the last gap is 1.02, so they are listed and
// not computed from a step.
INSTANTIATE_TEST_SUITE_P(FourSheets, SheetRows,
                         ::testing::Values(FoldRow{"Dough1", 1.1182f, "Dough2"}, FoldRow{"Dough2", 0.294f, "Dough3"},
                                           FoldRow{"Dough3", -0.53f, "Dough4"}, FoldRow{"Dough4", -1.55f, ""}),
                         [](const auto& info) { return std::string(info.param.sheet); });

TEST_F(Sheets, TheBackKeyLeavesForTheSelection) {
    // The tap starts a dip, so the scene is left while the spoon is still busy.
    tap("spoon");
    backKey(true);
    frames();
    backKey(false);
    EXPECT_EQ(world().sceneIndex(), 1);
}

}  // namespace
}  // namespace khana::test
