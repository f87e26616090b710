// The results shelf and the eating table serve the juice of the fruit that was chosen.
#include "tests/juice/juice_world.hpp"

namespace khana::test {
namespace {

const char* const kFruits[] = {"apple", "blueberry", "grapes", "kiwi", "mango", "strawberry", "watermelon"};

class ServedJuice : public JuiceWorld, public ::testing::WithParamInterface<int> {
protected:
    std::string fruit() { return kFruits[GetParam()]; }
};

TEST_P(ServedJuice, TheShelfShowsTheGlassOfTheChosenFruitTheFirstTimeAndAfter) {
    openWith(19, GetParam());
    EXPECT_EQ(spriteOf("Juice"), "juice_cup_" + fruit());
    EXPECT_EQ(pref("I2"), 1);
    restart();  // the next run, when the juice already stands in its place
    openWith(19, GetParam());
    EXPECT_TRUE(active("JuiceDishPlace"));
    EXPECT_EQ(spriteOf("Juice1"), "juice_cup_" + fruit());
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_P(ServedJuice, TheTableServesTheGlassOfTheChosenFruit) {
    GameManager::of(world()).EatNumber = 2;
    openWith(21, GetParam());
    seconds(1.8);
    EXPECT_TRUE(active("Drinks"));
    EXPECT_EQ(spriteOf("Juice"), "juice_level_" + fruit());
    EXPECT_EQ(world().faultCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(SevenFruits, ServedJuice, ::testing::Range(0, 7), [](const auto& info) {
    return std::string(kFruits[info.param]);
});

}  // namespace
}  // namespace khana::test
