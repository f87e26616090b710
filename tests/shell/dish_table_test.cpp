/*
 * Holds the dish table to two promises: the real file keeps its six known rows, and a faulty file
 * is refused with a message that says why. The real table is read from the source folder and
 * looked up by selector and eat number; bad ones are written as text to a temporary file, and read
 * must throw a SceneFault for them.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/fault.hpp"
#include "shell/DishTable.hpp"
#include "platform/automation/data_dir.hpp"

using namespace khana;

namespace {

// What stored progress and the scenes rely on: a row may be added, but these never move.
struct Kept {
    const char* flag;
    int selector, firstScene;
    const char *tickKey, *itemKey;
    int shelf, eatNumber;
};

// The numbers run on different counts: shelf from 0, item key and eat number from 1. Juice has
// selector 4 and T4, but shelf 1, I2 and eat number 2.
TEST(DishTable, TheSixDishesKeepTheirFlagsKeysScenesAndPlaces) {
    DishTable table = DishTable::read(std::string(KHANA_SOURCE_DIR) + "/" + DishTable::kFile);
    const Kept kept[] = {{"Baryani", 1, 2, "T1", "I1", 0, 1},  {"Datess", 2, 18, "T2", "I5", 4, 5}, {"Friesss", 3, 8, "T3", "I4", 3, 4},
                         {"Juice", 4, 14, "T4", "I2", 1, 2},   {"Kheeeer", 5, 12, "T5", "I6", 5, 6}, {"Samosaaa", 6, 4, "T6", "I3", 2, 3}};
    for (const Kept& k : kept) {
        const Dish* d = table.bySelector(k.selector);
        ASSERT_NE(d, nullptr) << k.flag;
        EXPECT_EQ(d->flag, k.flag);
        EXPECT_EQ(d->firstScene, k.firstScene) << k.flag;
        EXPECT_EQ(d->tickKey, k.tickKey) << k.flag;
        EXPECT_EQ(d->itemKey, k.itemKey) << k.flag;
        EXPECT_EQ(d->shelf, k.shelf) << k.flag;
        EXPECT_EQ(d->eatNumber, k.eatNumber) << k.flag;
        // Same pointer: both lookups must lead to one row of the table.
        EXPECT_EQ(table.byEatNumber(k.eatNumber), d) << k.flag;
    }
    EXPECT_EQ(table.bySelector(0), nullptr);
    EXPECT_EQ(table.bySelector(static_cast<int>(table.size()) + 1), nullptr);
    EXPECT_TRUE(DishTable::problems(KHANA_SOURCE_DIR).empty()) << DishTable::problems(KHANA_SOURCE_DIR).front();
}

struct Faulty {
    const char* text;
    const char* says;
};

class FaultyTables : public ::testing::TestWithParam<Faulty> {};

TEST_P(FaultyTables, AreRefusedWithWhatIsWrong) {
    TempDir dir;
    std::string file = dir.path() + "/dishes.json";
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // read opens the file.
    std::ofstream(file) << GetParam().text;
    try {
        DishTable::read(file);
        ADD_FAILURE() << "read " << GetParam().text;
    } catch (const SceneFault& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
    }
}

// Shelf and eat number are pasted without quotes and become JSON numbers; arguments must be string
// literals for the joining to work.
#define ROW(flag, tick, item, shelf, eat) \
    "{\"dish\": \"d\", \"flag\": \"" flag "\", \"firstScene\": 2, \"tickKey\": \"" tick "\", \"itemKey\": \"" item "\", \"shelf\": " shelf ", \"eatNumber\": " eat "}"

// A key must be unique across both kinds: T1 as B's item key clashes with A's tick key. With one
// dish, shelf 1 is already too far, since places start at 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, FaultyTables,
    ::testing::Values(Faulty{"[]", "a list of dishes"}, Faulty{"{", "a list of dishes"},
                      Faulty{"[" ROW("A", "T1", "I1", "0", "1") ", " ROW("A", "T2", "I2", "1", "2") "]", "the flag A is another dish's"},
                      Faulty{"[" ROW("A", "T1", "I1", "0", "1") ", " ROW("B", "T2", "T1", "1", "2") "]", "the key T1 is another dish's"},
                      Faulty{"[" ROW("A", "T1", "I1", "0", "1") ", " ROW("B", "T2", "I2", "0", "2") "]", "shelf place 0 is another"},
                      Faulty{"[" ROW("A", "T1", "I1", "1", "1") "]", "shelf place 1 is beyond the 1 dishes"},
                      Faulty{"[" ROW("A", "T1", "I1", "0", "2") "]", "eat number 2 is beyond"},
                      Faulty{"[" ROW("A", "T1", "", "0", "1") "]", "\"itemKey\" must be a non-empty string"},
                      Faulty{"[" ROW("A", "T1", "I1", "-1", "1") "]", "\"shelf\" must be a whole number from 0"},
                      Faulty{"[{\"dish\": \"d\", \"colour\": 1}]", "unknown key \"colour\""}));

TEST(DishTable, AMissingFileIsAFaultNamingIt) {
    EXPECT_THROW(DishTable::read("/nonexistent/dishes.json"), SceneFault);
    EXPECT_EQ(DishTable::problems("/nonexistent").size(), 1u);
}

}  // namespace
