// The grown-ups' gate in front of what leaves the game.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/services/services_fixture.hpp"

using namespace khana;
using namespace khana::testing;

namespace {

// Keeps a tally of what the gate let through: ran counts the runs of the waiting action, and
// events holds each report as its kind and the label given to ask(), such as "asked settings".
struct ParentGateTest : ServicesTest {
    int ran = 0;
    std::vector<std::string> events;
    ParentGate& gate() { return services->gate(); }
    void SetUp() override {
        ServicesTest::SetUp();
        // The base SetUp must come first, since it builds the services that own this gate. The
        // listener belongs to this one gate, so a test that calls restart() would have to set it
        // again.
        gate().onEvent = [this](const std::string& e, const std::string& what) { events.push_back(e + " " + what); };
    }
    void askForSettings() {
        gate().ask("settings", [this] { ++ran; });
    }
    // Turns an answer into its button. Positions count from 0 and button names from 1: with the
    // answers 27, 30, 18, 36, the number 18 is at position 2 and its button is "Answer3". The gate
    // must be showing and the number must be one of its answers.
    Object& answerButton(int number) {
        const auto& answers = gate().answers();
        auto at = std::find(answers.begin(), answers.end(), number);
        EXPECT_NE(at, answers.end());
        return *child(gate().panel(), "Answer" + std::to_string(at - answers.begin() + 1));
    }
};

TEST_F(ParentGateTest, IsOnUntilSwitchedOff) { EXPECT_TRUE(gate().enabled); }

TEST_F(ParentGateTest, AsksAProductInWordsWithTheRightAnswerAmongFourNumbers) {
    askForSettings();
    ASSERT_TRUE(gate().isShowing());
    EXPECT_EQ(world->findAny(ParentGate::kPanel), gate().panel());
    std::string question = textOf(child(gate().panel(), "Question"));
    EXPECT_EQ(question, "What is " + numberInWords(gate().first()) + " times " + numberInWords(gate().second()) + "?");
    EXPECT_EQ(gate().rightAnswer(), gate().first() * gate().second());
    const auto& answers = gate().answers();
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(std::count(answers.begin(), answers.end(), gate().rightAnswer()), 1);
    // The label is looked up inside its own button, because each of the buttons has a child of
    // that name and a search from the panel would stop at the first.
    for (std::size_t i = 0; i < answers.size(); ++i)
        EXPECT_EQ(textOf(child(child(gate().panel(), "Answer" + std::to_string(i + 1)), "Label")), std::to_string(answers[i]));
}

// Many questions in a row, as a child trying again and again would see them.
std::vector<std::vector<int>> questionsOf(std::optional<unsigned> seed, int n) {
    // A bare world is enough here, as no button is tapped and no frame is run. The gate draws from
    // the seed alone, or from a fresh one when none is given.
    World world;
    ParentGate gate(world, seed);
    std::vector<std::vector<int>> out;
    for (int i = 0; i < n; ++i) {
        gate.ask("settings", [] {});
        // One row holds the two factors and then the answers in button order, so 3 times 9 may
        // read 3, 9, 27, 30, 18, 36. The tests below rely on the answers starting at index 2.
        std::vector<int> q{gate.first(), gate.second()};
        q.insert(q.end(), gate.answers().begin(), gate.answers().end());
        out.push_back(q);
        // Without this the question would stay up and the next ask() would be passed over as busy,
        // so every row would repeat the first.
        gate.cancel();
    }
    return out;
}

TEST(ParentGateQuestions, StayInTheTablesFromThreeToNineWithFourDifferentPositiveAnswers) {
    for (const auto& q : questionsOf(11, 400)) {
        int a = q[0], b = q[1];
        EXPECT_TRUE(a >= 3 && a <= 9 && b >= 3 && b <= 9) << a << " x " << b;
        std::vector<int> answers(q.begin() + 2, q.end());
        EXPECT_EQ(std::count(answers.begin(), answers.end(), a * b), 1);
        // Sorting puts equal answers side by side, where adjacent_find sees them, and brings the
        // smallest to the front, so one check for a positive number covers all of them.
        std::sort(answers.begin(), answers.end());
        EXPECT_EQ(std::adjacent_find(answers.begin(), answers.end()), answers.end()) << a << " x " << b;
        EXPECT_GT(answers.front(), 0);
    }
}

TEST(ParentGateQuestions, PutTheRightAnswerOnEveryButtonInTurn) {
    // Each row has one right answer, so the counts add up to 400, or 100 a button on average. The
    // bound of 60 leaves room for chance, and the fixed seed makes the outcome the same on every
    // run.
    std::array<int, ParentGate::kAnswers> onButton{};
    for (const auto& q : questionsOf(12, 400))
        for (std::size_t i = 2; i < q.size(); ++i)
            if (q[i] == q[0] * q[1]) ++onButton[i - 2];
    for (int n : onButton) EXPECT_GT(n, 60) << "the right answer keeps to some buttons";
}

TEST(ParentGateQuestions, FollowTheRunsSeedAndAFreshOneWhenNoneIsGiven) {
    EXPECT_EQ(questionsOf(5, 8), questionsOf(5, 8));  // a test replays its run
    EXPECT_NE(questionsOf(5, 8), questionsOf(6, 8));
    // With no seed, two gates made one after the other must already differ somewhere in their
    // eight questions.
    EXPECT_NE(questionsOf(std::nullopt, 8), questionsOf(std::nullopt, 8));  // every start differs
}

// The draws are the world's own (Random), spelled out the same in every standard library: a
// seed asks the same questions, with the answers in the same order, on the desktop and in the
// browser. Pinned for a few seeds, the first two questions of each.
TEST(ParentGateQuestions, ASeedAsksTheSameQuestionsInTheSameOrderOnEveryPlatform) {
    struct Case {
        unsigned seed;
        std::vector<std::vector<int>> questions;  // first, second, then the answers in button order
    };
    // In the first row for seed 1, 3 times 9 is 27, on the first button; for seed 2, 9 times 3 is
    // again 27, but on the fourth. Any change in the number or order of the gate's draws alters
    // these rows.
    const Case cases[] = {
        {1, {{3, 9, 27, 30, 18, 36}, {8, 8, 64, 72, 65, 56}}},
        {2, {{9, 3, 18, 36, 30, 27}, {9, 8, 72, 80, 63, 64}}},
        {7, {{6, 5, 24, 30, 25, 35}, {4, 4, 20, 16, 12, 17}}},
        {12345, {{4, 5, 20, 24, 15, 25}, {6, 7, 49, 48, 35, 42}}},
        {4000000000u, {{8, 9, 80, 64, 72, 81}, {7, 9, 56, 63, 70, 72}}},
    };
    for (const Case& c : cases) {
        auto got = questionsOf(c.seed, 2);
        EXPECT_EQ(got, c.questions) << "seed " << c.seed;
        // The rows are also checked by rule, so a table pinned anew from a faulty run, with a
        // doubled or missing right answer, would still fail.
        for (const auto& q : got) {
            std::vector<int> answers(q.begin() + 2, q.end());
            ASSERT_EQ(answers.size(), 4u);
            EXPECT_EQ(std::count(answers.begin(), answers.end(), q[0] * q[1]), 1) << "seed " << c.seed;
            std::sort(answers.begin(), answers.end());
            EXPECT_EQ(std::adjacent_find(answers.begin(), answers.end()), answers.end()) << "seed " << c.seed;
        }
    }
}

TEST(ParentGateQuestions, AreOneSentenceWithItsNumberWordsFilledIn) {
    EXPECT_EQ(fillQuestion(gate_words::kQuestion, "seven", "six"), "What is seven times six?");
    EXPECT_EQ(fillQuestion("{b} und {a}", "drei", "vier"), "vier und drei");  // a language may turn them round
    EXPECT_EQ(numberInWords(9), "nine");
    // Numbers outside the word list come back as digits, so a caller gets something readable for
    // them too.
    EXPECT_EQ(numberInWords(21), "21");
}

TEST_F(ParentGateTest, TheActionWaitsForTheRightAnswerAndThenRunsOnce) {
    askForSettings();
    // Time alone must not let the action through.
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
    // Takes the first answer unless that is the right one, and then the second, which must be
    // wrong because the right answer is there only once.
    int wrong = gate().answers()[0] == gate().rightAnswer() ? gate().answers()[1] : gate().answers()[0];
    tap(answerButton(wrong));
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(gate().isShowing());
    EXPECT_EQ(events.back(), "refused settings");
    frames(1);
    EXPECT_EQ(world->findAny(ParentGate::kPanel), nullptr);  // nothing is asked any more
}

TEST_F(ParentGateTest, ATapBesideTheCardTurnsTheActionAwayAndOneOnItsBlankMiddleDoesNothing) {
    askForSettings();
    tap(*child(gate().panel(), "Question"));  // the card's words, no button
    EXPECT_TRUE(gate().isShowing());
    // There is no element beside the card to pass to tap(), so the press and the release are given
    // by hand, each with a frame to be seen in.
    input->setMouse({20, 20}, true);
    frames(1);
    input->setMouse({20, 20}, false);
    frames(1);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(gate().isShowing());
    EXPECT_EQ(events.back(), "cancelled settings");
}

TEST_F(ParentGateTest, TheBackKeyTurnsTheActionAwayAndTheSceneBehindDoesNotSeeIt) {
    askForSettings();
    input->setBackKey(true);
    frames(1);
    EXPECT_FALSE(gate().isShowing());
    EXPECT_EQ(events.back(), "cancelled settings");
    // The world must not see the key even in the frame that closed the gate, or one press would
    // both cancel the question and act on the scene.
    EXPECT_FALSE(input->backKey());  // answered by the gate
    frames(3);
    EXPECT_FALSE(input->backKey());  // still held: still the gate's
    // The key has to be seen released for a frame. Only then does the next press count as new, and
    // with no question up it reaches the scene.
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
    // The second action is dropped and not queued: it stays at 0 even after the first question is
    // answered rightly.
    gate().ask("text share", [&] { ++other; });
    EXPECT_EQ(events.back(), "busy text share");
    tap(answerButton(gate().rightAnswer()));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(other, 0);
}

TEST_F(ParentGateTest, SwitchedOffEveryActionRunsAtOnce) {
    gate().enabled = false;
    askForSettings();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(gate().isShowing());
    // There is no "asked" before it, since no question was put.
    EXPECT_EQ(events, std::vector<std::string>{"passed settings"});
}

TEST_F(ParentGateTest, ASceneChangeDropsTheWaitingAction) {
    world->sceneLoader = [](const std::string&, std::string&) -> SceneBuild { return [](World&) {}; };
    askForSettings();
    world->loadSceneFile("next.json", "next");
    frames(1);
    EXPECT_FALSE(gate().isShowing());
    EXPECT_EQ(world->findAny(ParentGate::kPanel), nullptr);
    EXPECT_EQ(ran, 0);
}

TEST_F(ParentGateTest, GuardedLinksOpenOnlyAfterTheAnswerAndRefusedOnesAreNotAsked) {
    EXPECT_TRUE(services->openGuarded("https://example.com/privacy"));
    // The true above means only that the link was accepted; nothing opens until the gate is
    // passed.
    EXPECT_TRUE(services->urls().opened().empty());
    tap(answerButton(gate().rightAnswer()));
    EXPECT_EQ(services->urls().opened(), std::vector<std::string>{"https://example.com/privacy"});
    // Cleared so that the empty list below speaks for the refused link alone. That link is turned
    // down before the gate is asked, so no question shows and no event is reported.
    events.clear();
    EXPECT_FALSE(services->openGuarded("javascript:alert(1)"));
    EXPECT_FALSE(gate().isShowing());
    EXPECT_TRUE(events.empty());
}

}  // namespace
