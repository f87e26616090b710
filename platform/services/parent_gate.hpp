#pragma once
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/ref.hpp"

namespace khana {

class World;
class Object;

// The grown-ups' gate in front of everything that leaves the game or hands something to the
// desktop (pages, the store, shares, picture links) and in front of the grown-ups' settings.
// It asks a sum written in words ("What is four plus three?") with four answers written as
// numbers: a reader passes, a child who cannot read yet is turned away three times in four.
// A wrong answer, the back key or a tap beside the card turns it away; the game goes on behind
// the panel. While one question is up, further asks are passed over. Switched off, every ask
// goes through at once.
class ParentGate {
public:
    static constexpr const char* kPanel = "ParentGate";
    static constexpr int kAnswers = 4;

    explicit ParentGate(World& world) : world_(world) {}

    bool enabled = true;

    // Runs `onPass` once a grown-up answers (at once when the gate is off). `what` names the
    // action for the trace ("link https://...", "text share", "settings").
    void ask(const std::string& what, std::function<void()> onPass);
    bool isShowing() const { return static_cast<bool>(panel_); }
    Object* panel() const { return panel_.get(); }
    const std::string& asking() const { return what_; }

    // The panel's own answers, and what scripts' `grown-up yes` / `grown-up no` press.
    void answer(int number);
    void answerRight() { answer(sum_); }
    void answerWrong();
    // The back key or a tap beside the card.
    void cancel();

    // The sum asked and the answers shown (tests read them).
    int rightAnswer() const { return sum_; }
    const std::vector<int>& answers() const { return answers_; }
    std::string question() const;

    // Told of "asked", "passed", "refused", "cancelled", "busy" with what was asked (the trace
    // listens).
    std::function<void(const std::string& event, const std::string& what)> onEvent;

    // Polled each frame: the back key turns the question away.
    void frame();
    void sceneUnloading();

private:
    void show();
    void close(const char* event);
    void tell(const char* e, const std::string& what) {
        if (onEvent) onEvent(e, what);
    }

    World& world_;
    Ref<Object> panel_;
    std::string what_;
    std::function<void()> onPass_;
    int a_ = 0, b_ = 0, sum_ = 0;
    std::vector<int> answers_;
    std::minstd_rand questions_{20240611u};
    bool backWasHeld_ = false;
};

// "four" for 4, 0 to 20.
std::string numberInWords(int n);

}  // namespace khana
