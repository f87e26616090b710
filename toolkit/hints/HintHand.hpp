#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/core/world.hpp"
#include "toolkit/hints/child_actions.hpp"

namespace khana {

class Hint;
class HandHint;
class UIImage;

// The one hint rule of every scene: when the game waits for the child (childActionsNow is not
// empty) and the child has done nothing for kIdleSeconds of game time since the later of their
// last press and the moment the game began to wait, a hand shows the next action: a tap on the
// thing, or the thing taken to its target (a drag; a stir circles there). It hides as soon as a
// finger is down and comes back after the next idle spell. When several actions are equally
// right (the dishes, the fruits, the toppings) the hand visits each in turn, in scene order.
// What a hand of the scene's own shows (HandHint) is left to it. Game time: it pauses with the
// game.
class HintHand : public System {
public:
    static constexpr double kIdleSeconds = 4;
    // How long one visit lasts: a tap among several, a tap alone (repeated), a drag, a stir.
    static constexpr double kTapAmongSeconds = 0.6;
    static constexpr double kTapSeconds = 1.2;
    static constexpr double kDragSeconds = 1.6;
    static constexpr double kStirSeconds = 2.4;
    static constexpr double kSwaySeconds = 2.0;
    static constexpr const char* kObjectName = "HintHand";

    explicit HintHand(World& world) : world_(world) {}

    void late() override;
    void sceneUnloading() override;
    void sceneLoaded() override;

    // Something the child did that the pointer does not show (a key of the keyboard focus):
    // the hand hides and the idle spell starts again.
    void childActed();

    // The names of what the hints point at now: the hand's thing and what the scene's own
    // hands show (for `hint on "NAME"`).
    std::vector<std::string> pointedAt() const;
    // The action the hand shows now, if it shows one.
    const std::optional<ChildAction>& showing() const { return showing_; }
    // Where the fingertip was drawn as the visit now showing began (game-view pixels, y
    // down), read back from the drawn picture; nothing while the hand is hidden.
    std::optional<Vec2> visitDrawnAt() const { return showing_ ? visitDrawnAt_ : std::nullopt; }
    // The thing of the visit now showing, while it is there.
    Object* visitThing() const { return showing_ ? showingThing_.get() : nullptr; }

    // Hints and scene hands register themselves when they wake.
    void add(Hint& h);
    void add(HandHint& h);
    // The live ones, in the order they woke (scene order at load).
    const std::vector<Hint*>& hints();

private:
    void reset();
    bool fingerDown() const;
    std::vector<Object*> shownByScene(const std::vector<ChildAction>& actions) const;
    void choose(const std::vector<ChildAction>& candidates, double now);
    void hide();
    void draw(double now);
    UIImage* handImage();

    World& world_;
    std::vector<Ref<Hint>> hintRefs_;
    std::vector<Hint*> hints_;
    std::vector<Ref<HandHint>> sceneHands_;
    Ref<Object> hand_;
    bool waiting_ = false;
    double waitingSince_ = 0;
    double lastAct_ = 0;
    std::optional<ChildAction> showing_;
    Ref<Object> showingThing_;  // the visit's thing, so a thing that goes ends the visit
    double visitStart_ = 0;
    double visitLength_ = 0;
    std::size_t visitIndex_ = 0;  // the visit's place among the candidates
    std::optional<Vec2> visitDrawnAt_;
    std::vector<std::string> sceneShown_;
};

}  // namespace khana
