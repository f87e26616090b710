// `grown-up yes|no` answers the grown-ups' question as a finger would: by pressing the answer
// button where it is drawn.
#include "platform/services/services.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_pointer.hpp"
#include "tests/automation/script_world.hpp"

using namespace khana;
using namespace khana::test;

namespace {

// The members are set up in the order they are declared, so the pointer and the services are in
// the world before the box behind the question is made.
struct GrownUpStep : ScriptWorld {
    UiPointer& ui = world.addSystem<UiPointer>(world);
    Services& services = world.addSystem<Services>(world, ServicesOptions{data.path(), KHANA_SOURCE_DIR, data.path() + "/cache", "", 7u});
    // The game behind the question, under every answer.
    Object& behind = bigBox();
    int passed = 0;
    std::vector<std::string> events;

    Object& bigBox() {
        Object& o = box("Behind", {0, 0});
        // Wide enough to lie behind the answers, so a press that went through the question would
        // show in this object's log.
        o.getComponent<BoxCollider>()->size = {40, 40};
        return o;
    }
    // Each test starts with the question already up. Events are kept as kind and subject, such as
    // "passed settings", and the callback counts how often the way was opened.
    void SetUp() override {
        services.gate().onEvent = [this](const std::string& e, const std::string& what) { events.push_back(e + " " + what); };
        services.gate().ask("settings", [this] { ++passed; });
    }
};

TEST_F(GrownUpStep, YesPressesTheRightAnswerAndNothingBehindIt) {
    automation::RunResult r = play("grown-up yes");
    EXPECT_EQ(r.status, 0) << r.message;
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(events.back(), "passed settings");
    EXPECT_EQ(log(behind).kinds(), "");
}

// A wrong answer is what the script asked for, so the step succeeds although the gate refuses and
// the callback never runs.
TEST_F(GrownUpStep, NoPressesAWrongAnswer) {
    EXPECT_EQ(play("grown-up no").status, 0);
    EXPECT_EQ(passed, 0);
    EXPECT_EQ(events.back(), "refused settings");
    EXPECT_EQ(log(behind).kinds(), "");
}

TEST_F(GrownUpStep, FailsWhenNoQuestionIsUp) {
    // Takes the question down again, so the step has no answer button to press.
    services.gate().cancel();
    automation::RunResult r = play("grown-up yes");
    EXPECT_EQ(r.status, automation::kFailed);
    EXPECT_NE(r.message.find("found none up"), std::string::npos) << r.message;
    EXPECT_EQ(passed, 0);
}

TEST_F(GrownUpStep, FailsWhenSomethingDrawnOverTheAnswersTakesThePress) {
    Object& cover = world.createObject("Cover");
    // One above the gate's own order, so this canvas is drawn over the question.
    cover.addComponent<Canvas>().sortingOrder = ParentGate::kSortingOrder + 1;
    Object& sheet = world.createObject("Sheet", &cover);
    // Covers the whole canvas, so it takes the press wherever the answer is drawn. The step must
    // then fail, not report an answer that was never given.
    sheet.addComponent<RectTransform>().size = {Canvas::kWidth, Canvas::kHeight};
    sheet.addComponent<UIButton>();
    automation::RunResult r = play("grown-up yes");
    EXPECT_EQ(r.status, automation::kFailed);
    EXPECT_NE(r.message.find("did not take the press"), std::string::npos) << r.message;
    EXPECT_EQ(passed, 0);
}

}  // namespace
