#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/core/world.hpp"
#include "platform/text/catalogue.hpp"

namespace khana {

class World;
class Object;

// The grown-ups' gate in front of everything that leaves the game or hands something to the
// desktop (pages, the store, shares, picture links) and in front of the grown-ups' settings.
// It asks a product of two numbers from 3 to 9 written in words ("What is seven times six?")
// with four answers written as numbers, the wrong ones the products of neighbouring numbers
// (6 x 6, 7 x 5, ...), so none stands out by its size. A grown-up answers in a few seconds; a
// child needs to read the words and know the times tables, which children learn at eight or
// nine. A wrong answer, the back key or a tap beside the card turns it away; the game goes on
// behind the panel. While one question is up, further asks are passed over. Switched off,
// every ask goes through at once.
//
// The question is drawn from its own generator: seeded from the run's seed when one is given
// (tests replay it, and the browser asks what the desktop asks), from a fresh random source
// otherwise, so it differs at every start.
class ParentGate {
public:
    static constexpr const char* kPanel = "ParentGate";
    static constexpr int kAnswers = 4;
    static constexpr int kLowest = 3, kHighest = 9;
    static constexpr int kSortingOrder = 3000;

    ParentGate(World& world, std::optional<unsigned> seed);

    bool enabled = true;

    // Runs `onPass` once a grown-up answers (at once when the gate is off). `what` names the
    // action for the trace ("link https://...", "text share", "settings").
    void ask(const std::string& what, std::function<void()> onPass);
    bool isShowing() const { return static_cast<bool>(panel_); }
    Object* panel() const { return panel_.get(); }
    const std::string& asking() const { return what_; }

    // The back key or a tap beside the card.
    void cancel();

    // The numbers asked, the right answer and the answers shown, in button order ("Answer1"
    // first); a grown-up reads them off the panel, tests read them here.
    int first() const { return a_; }
    int second() const { return b_; }
    int rightAnswer() const { return product_; }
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
    // The answer buttons' own handler.
    void answer(int number);
    void close(const char* event);
    void tell(const char* e, const std::string& what) {
        if (onEvent) onEvent(e, what);
    }

    World& world_;
    Ref<Object> panel_;
    std::string what_;
    std::function<void()> onPass_;
    int a_ = 0, b_ = 0, product_ = 0;
    std::vector<int> answers_;
    Random questions_;
};

// The words the question is made of, each a whole message to be translated: the sentence with
// its two places, and the numbers that fill them.
namespace gate_words {
inline constexpr const char* kQuestion = N_("What is {a} times {b}?");
// "zero" to "twenty".
extern const std::array<const char*, 21> kNumbers;
}  // namespace gate_words

// "four" for 4, 0 to 20; other numbers in digits.
std::string numberInWords(int n);
// The sentence with {a} and {b} filled in.
std::string fillQuestion(const std::string& sentence, const std::string& a, const std::string& b);

}  // namespace khana
