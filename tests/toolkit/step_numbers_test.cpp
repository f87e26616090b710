// Numbers in step tables may be as large as scene data allows (anything that fits a float):
// a counter or a whole-number field taken past the ends of its range stops there, rather than
// overflowing (found by fuzz/steps_fuzz; undefined behaviour before).
#include <gtest/gtest.h>

#include <climits>

#include "platform/core/registry.hpp"
#include "tests/shell/shell_world.hpp"
#include "toolkit/Stopani.hpp"

namespace khana::test {
namespace {

struct BigNumber {
    const char* op;
    const char* logged;  // the row's last log line
    int a;               // Stopani.A afterwards
};

void PrintTo(const BigNumber& b, std::ostream* os) { *os << b.op; }

const BigNumber kBig[] = {
    {"StopAni1", "n is 2147483647", 0},
    {"StopAni2", "n is -2147483648", 0},
    {"StopAni3", "A is 2147483647", INT_MAX},
    {"StopDough", "A counted -2147483647", INT_MIN + 1},
    {"StopKheer", "A counted 2147483647", INT_MAX},
};

class StepNumbers : public ShellWorld, public ::testing::WithParamInterface<BigNumber> {};

TEST_P(StepNumbers, StopAtTheEndsOfTheirRange) {
    ASSERT_TRUE(world().loadSceneFileNow(KHANA_SOURCE_DIR "/tests/toolkit/scenes/big-numbers.json", "big-numbers"));
    Object& flour = object("Flour");
    callOperation(flour, GetParam().op);
    EXPECT_EQ(logged(GetParam().logged), 1);
    EXPECT_EQ(flour.getComponent<Stopani>()->A, GetParam().a);
    EXPECT_EQ(world().faultCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, StepNumbers, ::testing::ValuesIn(kBig), [](const auto& info) { return std::string(info.param.op); });

}  // namespace
}  // namespace khana::test
