// The main menu's panels with the menu behind them, pressed where things are drawn: while a
// panel is up a press reaches that panel alone, and a press that began on it reaches nothing
// else, also when the panel closes before the press is let go.
#include <gtest/gtest.h>

#include "shell/GrownUps.hpp"
#include "tests/shell/shell_world.hpp"

using namespace khana;
using namespace khana::test;

namespace {

class PanelPresses : public ShellWorld {
public:
    std::vector<std::string> gateEvents;

    // The menu with its items in place, the consent given or not.
    void menu(bool consent) {
        if (consent) setPref("Con", 1);
        start(0);
        seconds(3.6);
        services().gate().onEvent = [this](const std::string& e, const std::string& what) { gateEvents.push_back(e + " " + what); };
    }
    void gate() {
        menu(true);
        tap("GrownUps");
        ASSERT_TRUE(services().gate().isShowing());
    }
    void settings() {
        gate();
        answerGate();
        ASSERT_TRUE(active("Settings"));
    }
    void startAgain() {
        settings();
        tapScreen(drawnAt(object("StartAgain")));
        ASSERT_TRUE(active(grownups::kConfirm));
    }
    void exitDialog() {
        menu(true);
        pressBackKey();
        seconds(1.2);
        ASSERT_FLOAT_EQ(object("DialougeBox").localScale.x, 1);
    }
    void consent() {
        menu(false);
        ASSERT_TRUE(active("Consent"));
    }
    // Nothing of the menu behind answered: no scene change, nothing opened, nothing else asked.
    void nothingBehindAnswered() {
        seconds(1);
        EXPECT_EQ(world().sceneIndex(), 0);
        EXPECT_TRUE(services().urls().opened().empty());
        for (auto& e : gateEvents) EXPECT_EQ(e.find("link"), std::string::npos) << e;
    }
};

struct PanelRow {
    const char* panel;
    void (PanelPresses::*open)();
};

class PanelsOverTheMenu : public PanelPresses, public ::testing::WithParamInterface<PanelRow> {};

TEST_P(PanelsOverTheMenu, APressWhereAMenuButtonIsDrawnReachesThePanelAlone) {
    for (const char* behind : {"play", "Privacy-Policy", "GrownUps"}) {
        SCOPED_TRACE(behind);
        restart();
        gateEvents.clear();
        (this->*GetParam().open)();
        tapScreen(drawnAt(object(behind)));
        nothingBehindAnswered();
    }
}

INSTANTIATE_TEST_SUITE_P(Menu, PanelsOverTheMenu,
                         ::testing::Values(PanelRow{"gate", &PanelPresses::gate}, PanelRow{"settings", &PanelPresses::settings},
                                           PanelRow{"startAgain", &PanelPresses::startAgain},
                                           PanelRow{"exitDialog", &PanelPresses::exitDialog}, PanelRow{"consent", &PanelPresses::consent}),
                         [](const auto& info) { return std::string(info.param.panel); });

TEST_F(PanelPresses, TheRightAnswerOpensTheSettingsAndNothingOfTheMenuBeneathIt) {
    gate();
    answerGate();
    nothingBehindAnswered();
    EXPECT_TRUE(active("Settings"));
    EXPECT_EQ(gateEvents, (std::vector<std::string>{"asked settings", "passed settings"}));
}

TEST_F(PanelPresses, TheCardsBlankMiddleDoesNothingAndATapBesideItTurnsTheQuestionAway) {
    gate();
    tapScreen(drawnAt(*below(*services().gate().panel(), "Question")));
    EXPECT_TRUE(services().gate().isShowing());
    tapScreen({6, 6});
    EXPECT_FALSE(services().gate().isShowing());
    nothingBehindAnswered();
    EXPECT_FALSE(active("Settings"));
    EXPECT_EQ(gateEvents.back(), "cancelled settings");
}

TEST_F(PanelPresses, TheFullscreenToggleInTheSettingsOnlyTogglesFullscreen) {
    settings();
    tapScreen(drawnAt(object("Fullscreen")));
    EXPECT_TRUE(services().fullscreen());
    EXPECT_TRUE(active("Settings"));
    nothingBehindAnswered();
}

TEST_F(PanelPresses, APressThatBeganOnTheQuestionReachesNothingWhenTheQuestionGoesBeforeItsRelease) {
    gate();
    Vec2 play = drawnAt(object("play"));
    auto& in = *world().system<InputSystem>();
    in.setMouse(play, true);
    frames();
    pressBackKey();  // turns the question away while the finger is still down
    EXPECT_FALSE(services().gate().isShowing());
    frames(10);
    in.setMouse(play, false);
    frames(15);
    nothingBehindAnswered();
    EXPECT_FALSE(active("Settings"));
    tap("play");  // a new press is the menu's again
    EXPECT_EQ(world().sceneIndex(), 1);
}

}  // namespace
