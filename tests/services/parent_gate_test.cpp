// The grown-ups' gate in front of what leaves the game.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/services/services_fixture.hpp"

using namespace khana;
using namespace khana::testing;

namespace {

// Records what the gate does in two ways: ran counts how often the guarded action was run, and
// events lists the gate's reports as "kind subject", such as "asked settings".
struct ParentGateTest : ServicesTest {
    int ran = 0;
    std::vector<std::string> events;
    ParentGate& gate() { return services->gate(); }
    void SetUp() override {
        // The base goes first, because gate() reaches the gate through the services.
        ServicesTest::SetUp();
        gate().onEvent = [this](const std::string& e, const std::string& what) { events.push_back(e + " " + what); };
    }
    void askForSettings() {
        gate().ask("settings", [this] { ++ran; });
    }
    // Finds the button for a number by its place in the answers: with answers 9, 12, 7, 15 the
    // number 7 is at index 2, so its button is "Answer3". It uses EXPECT because gtest's ASSERT
    // cannot be used in a function that returns a value.
    Object& answerButton(int number) {
        const auto& answers = gate().answers();
        auto at = std::find(answers.begin(), answers.end(), number);
        EXPECT_NE(at, answers.end());
        return *child(gate().panel(), "Answer" + std::to_string(at - answers.begin() + 1));
    }
};

TEST_F(ParentGateTest, IsOnUntilSwitchedOff) { EXPECT_TRUE(gate().enabled); }

TEST_F(ParentGateTest, AsksASumInWordsWithTheRightAnswerAmongFourNumbers) {
    askForSettings();
    ASSERT_TRUE(gate().isShowing());
    EXPECT_EQ(world->findAny(ParentGate::kPanel), gate().panel());
    std::string question = textOf(child(gate().panel(), "Question"));
    EXPECT_EQ(question, gate().question());
    EXPECT_NE(question.find(" plus "), std::string::npos);
    EXPECT_EQ(question.find_first_of("0123456789"), std::string::npos) << question;  // no numerals to match
    const auto& answers = gate().answers();
    ASSERT_EQ(answers.size(), 4u);
    // Exactly one: with none the gate could not be passed, and with two a pair of buttons would
    // show the same number.
    EXPECT_EQ(std::count(answers.begin(), answers.end(), gate().rightAnswer()), 1);
    for (std::size_t i = 0; i < answers.size(); ++i)
        EXPECT_EQ(textOf(child(child(gate().panel(), "Answer" + std::to_string(i + 1)), "Label")), std::to_string(answers[i]));
}

TEST_F(ParentGateTest, TheActionWaitsForTheRightAnswerAndThenRunsOnce) {
    askForSettings();
    // Letting time pass must not run the action; it takes the answer.
    frames(10);
    EXPECT_EQ(ran, 0);
    tap(answerButton(gate().rightAnswer()));
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(gate().isShowing());
    EXPECT_EQ(world->findAny(ParentGate::kPanel), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"asked settings", "passed settings"}));
}

TEST_F(ParentGateTest, AWrongAnswerTurnsTheActionAway) {
    askForSettings();
    // Takes the first answer unless that is the right one, and then the second. As the right
    // number appears once, the pick is wrong in either case.
    int wrong = gate().answers()[0] == gate().rightAnswer() ? gate().answers()[1] : gate().answers()[0];
    tap(answerButton(wrong));
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(gate().isShowing());
    EXPECT_EQ(events.back(), "refused settings");
    gate().answerRight();  // nothing is asked any more
    EXPECT_EQ(ran, 0);
}

TEST_F(ParentGateTest, ATapBesideTheCardTurnsTheActionAway) {
    askForSettings();
    // The press and the release get a frame each, so the gate sees a full tap, close to the corner
    // and away from the card.
    input->setMouse({20, 20}, true);
    frames(1);
    input->setMouse({20, 20}, false);
    frames(1);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(gate().isShowing());
    EXPECT_EQ(events.back(), "cancelled settings");
}

// The gate claims the whole press, not just its first frame. Were the key visible again while
// still held, the scene behind would act on the press that closed the gate. The release needs a
// frame of its own before the second press can count as new.
TEST_F(ParentGateTest, TheBackKeyTurnsTheActionAwayAndTheSceneBehindDoesNotSeeIt) {
    askForSettings();
    input->setBackKey(true);
    frames(1);
    EXPECT_FALSE(gate().isShowing());
    EXPECT_EQ(events.back(), "cancelled settings");
    EXPECT_FALSE(input->backKey());  // answered by the gate
    frames(3);
    EXPECT_FALSE(input->backKey());  // still held: still the gate's
    input->setBackKey(false);
    frames(1);
    input->setBackKey(true);
    frames(1);
    EXPECT_TRUE(input->backKey());  // a new press is the scene's again
    EXPECT_EQ(ran, 0);
}

TEST_F(ParentGateTest, WhileAQuestionIsUpFurtherAsksArePassedOver) {
    askForSettings();
    int other = 0;
    // The second request is dropped and not queued: answering the first runs its action alone, and
    // the other one never runs.
    gate().ask("text share", [&] { ++other; });
    EXPECT_EQ(events.back(), "busy text share");
    gate().answerRight();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(other, 0);
}

TEST_F(ParentGateTest, SwitchedOffEveryActionRunsAtOnce) {
    gate().enabled = false;
    askForSettings();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(gate().isShowing());
    // There is no "asked" event, since nothing was asked; the action still reports that it passed.
    EXPECT_EQ(events, std::vector<std::string>{"passed settings"});
}

TEST_F(ParentGateTest, ASceneChangeDropsTheWaitingAction) {
    world->sceneLoader = [](const std::string&, std::string&) -> SceneBuild { return [](World&) {}; };
    askForSettings();
    world->loadSceneFile("next.json", "next");
    frames(1);
    EXPECT_FALSE(gate().isShowing());
    // Answering after the change must find nothing waiting, or an action from the old scene would
    // run in the new one.
    gate().answerRight();
    EXPECT_EQ(ran, 0);
}

TEST_F(ParentGateTest, GuardedLinksOpenOnlyAfterTheAnswerAndRefusedOnesAreNotAsked) {
    // True means the link was accepted and the question is up, not that the page has opened; the
    // list of opened links is still empty.
    EXPECT_TRUE(services->openGuarded("https://example.com/privacy"));
    EXPECT_TRUE(services->urls().opened().empty());
    gate().answerRight();
    EXPECT_EQ(services->urls().opened(), std::vector<std::string>{"https://example.com/privacy"});
    // Cleared so that an empty list below proves the refused link never reached the gate.
    events.clear();
    EXPECT_FALSE(services->openGuarded("javascript:alert(1)"));
    EXPECT_FALSE(gate().isShowing());
    EXPECT_TRUE(events.empty());
}

TEST_F(ParentGateTest, TheRatePromptCountsAsAnsweredOnlyOnceAGrownUpSaysYes) {
    auto& rate = services->ratePrompt();
    rate.storeUrl = "https://example.com/store/khana";
    for (int i = 0; i < RatePrompt::kEventsBeforePrompt; ++i) rate.countEvent();
    ASSERT_TRUE(rate.showIfDue());
    rate.rate();
    // A wrong answer leaves the prompt unanswered and still due, so it can be shown again without
    // counting further events.
    gate().answerWrong();
    EXPECT_FALSE(rate.answered());
    EXPECT_TRUE(services->urls().opened().empty());
    EXPECT_TRUE(rate.showIfDue());  // it may ask again later
    rate.rate();
    gate().answerRight();
    EXPECT_TRUE(rate.answered());
    EXPECT_EQ(services->urls().opened(), std::vector<std::string>{"https://example.com/store/khana"});
}

// Spot checks from zero to twenty; the gate's question is spelled with these words so that it
// holds no digits.
TEST(NumberInWords, NamesTheNumbersOfTheSums) {
    EXPECT_EQ(numberInWords(0), "zero");
    EXPECT_EQ(numberInWords(7), "seven");
    EXPECT_EQ(numberInWords(18), "eighteen");
    EXPECT_EQ(numberInWords(20), "twenty");
}

}  // namespace
