#pragma once
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace khana {

// What the child does with the object it sits on when the game waits for it: tap it, drag it
// onto `to`, or stir with it on `to`. Whether the game waits for it now is read from the object
// itself (child_actions.hpp), so one Hint serves every step the object takes part in; the hint
// hand shows it after an idle spell. In scene data:
//
//     {"type": "Hint"}                                  tap it
//     {"type": "Hint", "to": ["pot"]}                   drag it onto the pot
//     {"type": "Hint", "to": ["pot"], "gesture": "stir"}
//     {"type": "Hint", "to": ["FallingDate(Clone)"], "gesture": "sway"}
//     {"type": "Hint", "by": "DoughChange"}             tap it while that part of it is on
//     {"type": "Hint", "aside": "a grown-up's button"}  never hinted, and why
class Hint : public Component {
public:
    // Where a drag or a stir goes: the first of these names active in view. Several when the
    // child may take any of them, in the order the hand would pick.
    std::vector<std::string> to;
    // "tap", "drag" or "stir"; empty: "drag" when `to` is given, else "tap". "sway": a drag
    // onto the first of `to` in view, and while none is (no date falls yet), the thing swayed
    // left and right where it stands, so a catching game's basket is hinted all along.
    std::string gesture;
    // The class of the part that takes the press, when it is neither a button nor a drag (a
    // sheet folded by its DoughChange, a tap turned by its TapDown): the thing waits for the
    // child while that part is there and on. Empty: its button or drag, else its collider.
    std::string by;
    // Why the child is never shown this one (it is never the next step: settings, the book, a
    // way back). Given: no hint. Every button and drag of a scene carries a Hint, so a scene
    // says for each of them either what to do or why not.
    std::string aside;
    // Seconds of idleness before the hand shows it; below 0, the rule's own four. A game that
    // cannot wait (the dates fall) shows its hint almost at once.
    float idle = -1;
    // Where the hand presses it, from its position in its own frame, when that is not its
    // middle (the basket stands on its bottom edge). Scripts and keys press it where it stands.
    Vec2 handAt{};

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

// Whatever the child presses or drags is a step the game may wait at, so each says how it is
// hinted: a Hint, or a Hint with an aside saying why it never is. The scene checks' rule about
// each object: without one, the scene does not load.
void everyPressHasAHint(const Object& o, std::vector<std::string>& problems);

}  // namespace khana
