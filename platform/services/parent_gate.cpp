/*
 * Holds one pending action behind a sum and runs it when the right number comes back, or at once
 * when the gate is disabled. ask() stores the action, draws the addends and shows the panel; the
 * answer buttons, a tap outside, the back key and a scene change all end in close(), which clears
 * the pending state before it reports and acts. panel_ doubles as the sign that a question is
 * open.
 */
#include "platform/services/parent_gate.hpp"

#include <algorithm>
#include <array>

#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"
#include "platform/services/service_panels.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"

namespace khana {

std::string numberInWords(int n) {
    static constexpr std::array<const char*, 21> kWords{"zero",    "one",     "two",       "three",    "four",    "five",    "six",
                                                        "seven",   "eight",   "nine",      "ten",      "eleven",  "twelve",  "thirteen",
                                                        "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen", "twenty"};
    // Numbers outside the table come back as digits, so 21 gives "21".
    if (n < 0 || n >= static_cast<int>(kWords.size())) return std::to_string(n);
    return kWords[static_cast<std::size_t>(n)];
}

std::string ParentGate::question() const { return "What is " + numberInWords(a_) + " plus " + numberInWords(b_) + "?"; }

void ParentGate::ask(const std::string& what, std::function<void()> onPass) {
    if (!enabled) {
        tell("passed", what);
        if (onPass) onPass();
        return;
    }
    // The new action is dropped, not queued, and the open question keeps its own.
    if (isShowing()) {
        tell("busy", what);
        return;
    }
    what_ = what;
    onPass_ = std::move(onPass);
    // Sums run from 4 to 18, so even the lowest wrong answer, 4 - 1 = 3, is positive.
    std::uniform_int_distribution<int> addend(2, 9);
    a_ = addend(questions_);
    b_ = addend(questions_);
    sum_ = a_ + b_;
    answers_ = {sum_};
    // Wrong answers are taken in turn above and below the sum, so they are distinct and close to
    // it: 7 gives 7, 8, 6, 9. The inner size check stops the list at kAnswers.
    for (int step = 1; static_cast<int>(answers_.size()) < kAnswers; ++step) {
        answers_.push_back(sum_ + step);
        if (static_cast<int>(answers_.size()) < kAnswers) answers_.push_back(sum_ - step);
    }
    // Unshuffled, the right answer would sit on the first button each time.
    std::shuffle(answers_.begin(), answers_.end(), questions_);
    show();
    tell("asked", what);
}

void ParentGate::show() {
    Object& layer = panel::layer(world_, kPanel, nullptr, 2000);
    // The whole view behind the card: a tap there turns the question away.
    Object& outside = panel::image(world_, "Outside", layer, {{0.5f, 0.5f}, {}, {Canvas::kWidth, Canvas::kHeight}}, "", {0, 0, 0, 0.45f});
    outside.addComponent<UIButton>().addListener([this] { cancel(); });
    Object& card = panel::image(world_, "Card", layer, {{0.5f, 0.5f}, {}, {780, 440}}, "panel", {});
    panel::text(world_, "ForGrownUps", card, {{0.5f, 1}, {0, -50}, {720, 50}}, "For grown-ups", 30);
    panel::text(world_, "Question", card, {{0.5f, 1}, {0, -125}, {720, 70}}, question(), 44);
    float x = -270;
    for (std::size_t i = 0; i < answers_.size(); ++i) {
        // The listener captures n by value, so each button keeps its own number after the loop
        // moves on.
        int n = answers_[i];
        panel::button(world_, "Answer" + std::to_string(i + 1), card, {{0.5f, 0}, {x, 110}, {150, 110}}, "btn_pill_blue",
                      std::to_string(n), [this, n] { answer(n); });
        x += 180;
    }
    panel_ = layer.ref();
}

void ParentGate::close(const char* event) {
    if (Object* p = panel_.get()) {
        // Hiding takes effect at once, while the object lasts until the end of the frame; close()
        // is often running inside a listener of this very panel.
        p->setActive(false);
        world_.destroy(*p);
    }
    panel_.reset();
    // The name and action are moved out before anything is called, so a callback may call ask()
    // again without its new question being wiped.
    std::string what = std::move(what_);
    what_.clear();
    auto onPass = std::move(onPass_);
    onPass_ = nullptr;
    tell(event, what);
    if (std::string(event) == "passed" && onPass) onPass();
}

void ParentGate::answer(int number) {
    if (!isShowing()) return;
    close(number == sum_ ? "passed" : "refused");
}

void ParentGate::answerWrong() {
    if (!isShowing()) return;
    close("refused");
}

void ParentGate::cancel() {
    if (!isShowing()) return;
    close("cancelled");
}

void ParentGate::frame() {
    // With no question up, the back key is neither read nor claimed here.
    if (!isShowing()) return;
    auto* input = world_.system<InputSystem>();
    if (!input || !input->backKey()) return;
    input->claimBackKey();
    cancel();
}

void ParentGate::sceneUnloading() {
    // The action belonged to the scene that is going: it is not run later somewhere else.
    cancel();
}

}  // namespace khana
