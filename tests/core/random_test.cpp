#include <gtest/gtest.h>

#include "platform/core/world.hpp"

using namespace khana;

// A seed must play the same game wherever the game runs: the numbers are pinned here as the
// desktop has always drawn them, so a library of another platform (the browser's maps the
// standard distributions its own way) cannot change them unnoticed.
TEST(Random, ASeedDrawsTheSameNumbersOnEveryPlatform) {
    Random r;
    r.seed(7);
    std::vector<int> ints;
    for (int k = 0; k < 4; ++k) ints.push_back(r.range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{7, 22, 77, 31}));
    const float floats[] = {0.192046165f, 2.89111471f, 1.61732602f, 0.277924538f};
    for (float f : floats) EXPECT_EQ(r.range(-2.0f, 3.0f), f);
}

TEST(Random, RangesStayInsideTheirEnds) {
    Random r;
    r.seed(1);
    for (int k = 0; k < 10000; ++k) {
        int i = r.range(-3, 4);
        EXPECT_GE(i, -3);
        EXPECT_LT(i, 4);
        float f = r.range(0.5f, 0.75f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LT(f, 0.75f);
    }
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(2.0f, 1.0f), 2.0f);
}
