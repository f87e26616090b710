#pragma once
#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace khana {

// What the child does with the object it sits on when the game waits for it: tap it, drag it
// onto `to`, or stir with it on `to`. Whether the game waits for it now is read from the object
// itself (child_actions.hpp), so one Hint serves every step the object takes part in; the hint
// hand shows it after an idle spell. In scene data:
//
//     {"type": "Hint"}                                  tap it
//     {"type": "Hint", "to": ["pot"]}                   drag it onto the pot
//     {"type": "Hint", "to": ["pot"], "gesture": "stir"}
//     {"type": "Hint", "aside": "a grown-up's button"}  never hinted, and why
class Hint : public Component {
public:
    // Where a drag or a stir goes: the first of these names active in view. Several when the
    // child may take any of them, in the order the hand would pick.
    std::vector<std::string> to;
    std::string gesture;  // "tap", "drag" or "stir"; empty: "drag" when `to` is given, else "tap"
    // Why the child is never shown this one (it is never the next step: settings, the book, a
    // way back). Given: no hint. Every button and drag of a scene carries a Hint, so a scene
    // says for each of them either what to do or why not.
    std::string aside;

    void awake() override;
};

// A hand that belongs to the scene's own steps, shown and hidden by them. While it shows, the
// things it names that the child can act on count as hinted, and the hint hand leaves those
// to it.
class HandHint : public Component {
public:
    std::vector<std::string> shows;

    void awake() override;
};

void registerHints();

}  // namespace khana
