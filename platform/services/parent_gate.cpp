#include "platform/services/parent_gate.hpp"

#include <algorithm>
#include <array>
#include <random>

#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"
#include "platform/services/service_panels.hpp"
#include "platform/text/translator.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"

namespace khana {

namespace gate_words {
const std::array<const char*, 21> kNumbers{
    N_("zero"), N_("one"), N_("two"), N_("three"), N_("four"), N_("five"), N_("six"), N_("seven"), N_("eight"), N_("nine"), N_("ten"), N_("eleven"), N_("twelve"), N_("thirteen"), N_("fourteen"), N_("fifteen"), N_("sixteen"), N_("seventeen"), N_("eighteen"), N_("nineteen"), N_("twenty")};
}  // namespace gate_words

std::string numberInWords(int n) {
    if (n < 0 || n >= static_cast<int>(gate_words::kNumbers.size())) return std::to_string(n);
    return gate_words::kNumbers[static_cast<std::size_t>(n)];
}

std::string fillQuestion(const std::string& sentence, const std::string& a, const std::string& b) {
    std::string out;
    for (std::size_t i = 0; i < sentence.size();) {
        if (sentence.compare(i, 3, "{a}") == 0) {
            out += a;
            i += 3;
        } else if (sentence.compare(i, 3, "{b}") == 0) {
            out += b;
            i += 3;
        } else {
            out += sentence[i++];
        }
    }
    return out;
}

namespace {

// A seed of the gate's own from the run's seed, so the questions do not follow the game's
// other random numbers. The draws are the world's own kind (Random), which every standard
// library makes alike, so a seed asks the same question on the desktop and in the browser.
Random questionGenerator(std::optional<unsigned> seed) {
    Random r;
    r.seed((seed ? *seed : std::random_device{}()) ^ 0x67617465u);
    return r;
}

// Fisher and Yates's shuffle over Random's draws (std::shuffle's order is each library's own).
template <class It>
void shuffle(It first, It last, Random& random) {
    for (auto n = static_cast<int>(last - first); n > 1; --n) std::iter_swap(first + (n - 1), first + random.range(0, n));
}

}  // namespace

ParentGate::ParentGate(World& world, std::optional<unsigned> seed) : world_(world), questions_(questionGenerator(seed)) {}

// In the game's language: its template, and its own words for the numbers.
std::string ParentGate::question() const {
    return fillQuestion(translated(world_, gate_words::kQuestion), translated(world_, numberInWords(a_)), translated(world_, numberInWords(b_)));
}

void ParentGate::ask(const std::string& what, std::function<void()> onPass) {
    if (!enabled) {
        tell("passed", what);
        if (onPass) onPass();
        return;
    }
    if (isShowing()) {
        tell("busy", what);
        return;
    }
    what_ = what;
    onPass_ = std::move(onPass);
    a_ = questions_.range(kLowest, kHighest + 1);
    b_ = questions_.range(kLowest, kHighest + 1);
    product_ = a_ * b_;
    // The wrong answers: products of neighbouring numbers, then the nearest numbers if those
    // are too few (seven times seven has only two neighbours of its own).
    std::vector<int> near{(a_ - 1) * b_, (a_ + 1) * b_, a_ * (b_ - 1), a_ * (b_ + 1)};
    for (int step = 1; step <= kAnswers; ++step) {
        near.push_back(product_ + step);
        near.push_back(product_ - step);
    }
    answers_ = {product_};
    auto nearby = near.begin() + 4;
    shuffle(near.begin(), nearby, questions_);
    for (int n : near) {
        if (static_cast<int>(answers_.size()) == kAnswers) break;
        if (n > 0 && std::find(answers_.begin(), answers_.end(), n) == answers_.end()) answers_.push_back(n);
    }
    shuffle(answers_.begin(), answers_.end(), questions_);
    show();
    tell("asked", what);
}

void ParentGate::show() {
    // In front of every other panel: the settings or a dialog may be up behind it.
    Object& layer = panel::panelLayer(world_, kPanel, nullptr, kSortingOrder);
    // The whole view beside the card: a tap there turns the question away; one on the card's
    // blank middle does nothing.
    Object& outside = panel::image(world_, "Outside", layer, {{0.5f, 0.5f}, {}, {Canvas::kWidth, Canvas::kHeight}}, "", {0, 0, 0, 0.45f});
    outside.addComponent<UIButton>().addListener([this] { cancel(); });
    Object& card = panel::image(world_, "Card", layer, {{0.5f, 0.5f}, {}, {780, 440}}, "panel", {});
    panel::inert(card);
    // Inside the card's paper by the panels' padding (ui/panel.hpp).
    panel::text(world_, "ForGrownUps", card, {{0.5f, 1}, {0, -80}, {660, 50}}, N_("For grown-ups"), 30);
    panel::text(world_, "Question", card, {{0.5f, 1}, {0, -150}, {660, 80}}, question(), 44);
    float x = -255;
    for (std::size_t i = 0; i < answers_.size(); ++i) {
        int n = answers_[i];
        panel::button(world_, "Answer" + std::to_string(i + 1), card, {{0.5f, 0}, {x, 115}, {140, 100}}, "btn_pill_blue",
                      std::to_string(n), [this, n] { answer(n); });
        x += 170;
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
    close(number == product_ ? "passed" : "refused");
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
