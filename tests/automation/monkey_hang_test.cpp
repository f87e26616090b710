// The monkey's alarm watches the scene loads too, not only the events.
#include <gtest/gtest.h>

#include <iostream>

#include "platform/automation/monkey.hpp"
#include "platform/core/world.hpp"

using namespace khana;

namespace {

TEST(MonkeyDeathTest, AHangWhileTheFirstSceneLoadsIsCaughtAndNamed) {
    automation::MonkeyOptions o;
    o.events = 10;
    o.scene = 0;
    o.sourceDir = KHANA_SOURCE_DIR;
    o.hangSeconds = 1;
    // A scene whose load never ends.
    o.prepareWorld = [](World& w) {
        w.sceneLoader = [](const std::string&, std::string&) -> SceneBuild {
            for (volatile bool on = true; on;) {
            }
            return {};
        };
    };
    EXPECT_EXIT(automation::runMonkey(o, std::cout, std::cerr), ::testing::ExitedWithCode(4), "while scene 0 loads");
}

}  // namespace
