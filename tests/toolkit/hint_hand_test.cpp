// The one hint rule: after an idle spell the hand shows what the child can act on now, hides
// at a press, visits equal choices in turn, and leaves alone what cannot be pressed now.
#include <algorithm>

#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "tests/toolkit/toolkit_world.hpp"
#include "toolkit/ActionButton.hpp"
#include "toolkit/Drag.hpp"
#include "toolkit/hints/Hint.hpp"
#include "toolkit/hints/HintHand.hpp"

using namespace khana;
using namespace khana::test;

namespace {

constexpr int kSecond = 60;  // frames

struct HintRule : ToolkitWorld {
    using ToolkitWorld::world;
    HintHand& hand = *world.system<HintHand>();
    Object& pot = place("Pot", {-2, 0});
    Object& bowl = place("Bowl", {1.5f, -1});

    Object& place(const std::string& name, Vec2 at) {
        Object& o = world.createObject(name);
        o.setPosition({at.x, at.y, 0});
        o.addComponent<BoxCollider>().size = {1, 1};
        return o;
    }
    Hint& dragOnto(Object& o, const std::string& target) {
        o.addComponent<Rigidbody>().isKinematic = true;
        o.addComponent<Drag>();
        auto& h = o.addComponent<Hint>();
        h.to = {target};
        return h;
    }
    bool hintOn(const std::string& name) const {
        auto on = hand.pointedAt();
        return std::find(on.begin(), on.end(), name) != on.end();
    }
    // Frames until a hint shows on the object, or -1 within the limit.
    int framesUntilHintOn(const std::string& name, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (hintOn(name)) return i;
            frames();
        }
        return hintOn(name) ? limit : -1;
    }
    bool handDrawn() const {
        Object* h = world.findAny(HintHand::kObjectName);
        return h && h->activeInHierarchy();
    }
};

}  // namespace

TEST_F(HintRule, ShowsADragAfterFourIdleSecondsHidesAtAPressAndComesBack) {
    dragOnto(bowl, "Pot");
    frames(4 * kSecond - 5);
    EXPECT_TRUE(hand.pointedAt().empty());
    EXPECT_FALSE(handDrawn());
    frames(10);
    ASSERT_TRUE(hintOn("Bowl"));
    ASSERT_TRUE(hand.showing());
    EXPECT_EQ(hand.showing()->gesture, Gesture::Drag);
    EXPECT_EQ(hand.showing()->target, &pot);
    EXPECT_TRUE(handDrawn());

    mouse({4, 2}, true);  // a press anywhere is the child acting
    frames();
    EXPECT_TRUE(hand.pointedAt().empty());
    EXPECT_FALSE(handDrawn());
    frames(kSecond);
    mouse({4, 2}, false);
    frames();
    int back = framesUntilHintOn("Bowl", 5 * kSecond);
    EXPECT_GE(back, 4 * kSecond - 2);
    EXPECT_LE(back, 4 * kSecond + 2);
}

TEST_F(HintRule, TheIdleSpellStartsWhenTheGameBeginsToWait) {
    dragOnto(bowl, "Pot");
    bowl.getComponent<BoxCollider>()->setEnabled(false);  // a pour still runs
    frames(10 * kSecond);
    EXPECT_TRUE(hand.pointedAt().empty());
    bowl.getComponent<BoxCollider>()->setEnabled(true);  // released
    int shown = framesUntilHintOn("Bowl", 6 * kSecond);
    EXPECT_GE(shown, 4 * kSecond - 2);
    EXPECT_LE(shown, 4 * kSecond + 2);
}

TEST_F(HintRule, EqualChoicesAreVisitedInTurn) {
    bowl.addComponent<Hint>();
    Object& other = place("Other", {3, -1});
    other.addComponent<Hint>();
    int first = framesUntilHintOn("Bowl", 5 * kSecond);
    ASSERT_GE(first, 0);
    EXPECT_FALSE(hintOn("Other"));
    EXPECT_EQ(hand.showing()->gesture, Gesture::Tap);
    int second = framesUntilHintOn("Other", 2 * kSecond);
    ASSERT_GE(second, 0);
    EXPECT_NEAR(second, HintHand::kTapAmongSeconds * kSecond, 2);
    EXPECT_FALSE(hintOn("Bowl"));
    EXPECT_GE(framesUntilHintOn("Bowl", 2 * kSecond), 0);
}

// What a press cannot reach now is never hinted, whatever its data says: each of these bowls
// has one reason, and only the one beside them with none is ever shown.
TEST_F(HintRule, LeavesAloneWhatAPressCannotReachNow) {
    struct Case {
        const char* what;
        void (*make)(HintRule&, Object& bowl, Object& target);
    };
    const Case cases[] = {
        {"its collider off", [](HintRule&, Object& b, Object&) { b.getComponent<BoxCollider>()->setEnabled(false); }},
        {"its drag gone", [](HintRule& t, Object& b, Object&) { t.world.destroy(*b.getComponent<Drag>()); }},
        {"off stage", [](HintRule&, Object& b, Object&) { b.setPosition({7.5f, b.position().y, 0}); }},
        {"inactive", [](HintRule&, Object& b, Object&) { b.setActive(false); }},
        {"moving", [](HintRule&, Object& b, Object&) { tween::move(b, {b.position().x, 2, 0}, 30); }},
        {"covered", [](HintRule& t, Object& b, Object&) {
             Object& lid = t.place("Lid", b.position().xy());
             lid.setPosition({b.position().x, b.position().y, -1});  // nearer the camera
         }},
        {"set aside", [](HintRule&, Object& b, Object&) { b.getComponent<Hint>()->aside = "never the next step"; }},
        {"its target gone", [](HintRule&, Object&, Object& target) { target.setActive(false); }},
    };
    dragOnto(bowl, "Pot");
    float x = -4;
    for (const Case& c : cases) {
        Object& target = place(std::string("Target ") + c.what, {x, 2});
        Object& b = place(c.what, {x, -2});
        dragOnto(b, target.name);
        c.make(*this, b, target);
        x += 1.1f;
    }
    for (int i = 0; i < 10 * kSecond; ++i) {
        for (const Case& c : cases) ASSERT_FALSE(hintOn(c.what)) << c.what;
        frames();
    }
    EXPECT_TRUE(hintOn("Bowl"));
}

TEST_F(HintRule, AButtonIsTappedWhenItIsOnAndALidDraggedThenTappedChangesGesture) {
    dragOnto(bowl, "Pot");
    auto& button = bowl.addComponent<ActionButton>();
    button.setEnabled(false);
    ASSERT_GE(framesUntilHintOn("Bowl", 5 * kSecond), 0);
    EXPECT_EQ(hand.showing()->gesture, Gesture::Drag);
    world.destroy(*bowl.getComponent<Drag>());
    button.setEnabled(true);
    frames(2);  // the drag goes at the end of the first
    ASSERT_TRUE(hintOn("Bowl"));
    EXPECT_EQ(hand.showing()->gesture, Gesture::Tap);
    button.setEnabled(false);
    frames();
    EXPECT_FALSE(hintOn("Bowl"));
}

TEST_F(HintRule, TheScenesOwnHandCountsAsTheHintAndTheHandLeavesItAlone) {
    dragOnto(bowl, "Pot");
    Object& own = world.createObject("hand");
    own.addComponent<SpriteRenderer>().sprite.name = "hand_point";
    own.addComponent<HandHint>().shows = {"Bowl"};
    frames();
    EXPECT_TRUE(hintOn("Bowl"));  // at once: the scene's hand keeps its own timing
    frames(6 * kSecond);
    EXPECT_TRUE(hintOn("Bowl"));
    EXPECT_FALSE(hand.showing());
    own.getComponent<SpriteRenderer>()->setEnabled(false);
    frames();
    EXPECT_TRUE(hintOn("Bowl"));  // idle long enough: the hand takes over
    ASSERT_TRUE(hand.showing());
}

TEST_F(HintRule, IdleTimeIsGameTimeSoAPausedGameShowsNoHint) {
    dragOnto(bowl, "Pot");
    world.setTimeScale(0);
    frames(10 * kSecond);
    EXPECT_TRUE(hand.pointedAt().empty());
    world.setTimeScale(1);
    EXPECT_GE(framesUntilHintOn("Bowl", 5 * kSecond), 4 * kSecond - 2);
}

// Each of several things is shown where it is drawn as the hand visits it: a sprite parented
// under a canvas (the selection screen's dishes) stands in the world, so the hand goes there
// and not to the canvas's middle; a UI button is shown at its rectangle.
TEST_F(HintRule, EachVisitedChoiceIsShownWhereItIsDrawn) {
    Object& canvas = world.createObject("Dishes");
    canvas.addComponent<Canvas>();
    Object& left = world.createObject("Left", &canvas);
    left.setPosition({-3, 1, 0});
    left.addComponent<BoxCollider>().size = {1, 1};
    left.addComponent<SpriteRenderer>().sprite.name = "dish_biryani";
    left.addComponent<Hint>();
    Object& right = world.createObject("Right", &canvas);
    right.setPosition({2.5f, -1.5f, 0});
    right.addComponent<BoxCollider>().size = {1, 1};
    right.addComponent<Hint>();
    Object& button = world.createObject("Button", &canvas);
    auto& rect = button.addComponent<RectTransform>();
    rect.anchor = {0, 0};
    rect.anchoredPosition = {1100, 600};  // canvas pixels, y up
    rect.size = {100, 80};
    button.addComponent<UIButton>();
    button.addComponent<Hint>();
    const std::pair<Object*, Vec2> seen[] = {{&left, screenAt({-3, 1})}, {&right, screenAt({2.5f, -1.5f})}, {&button, {1100, 120}}};
    for (int round = 0; round < 2; ++round) {
        for (auto [thing, at] : seen) {
            ASSERT_GE(framesUntilHintOn(thing->name, 5 * kSecond), 0) << thing->name;
            ASSERT_TRUE(hand.showing());
            EXPECT_NEAR(hand.showing()->at.x, at.x, 0.5f) << thing->name;
            EXPECT_NEAR(hand.showing()->at.y, at.y, 0.5f) << thing->name;
            ASSERT_TRUE(hand.visitDrawnAt());
            EXPECT_NEAR(hand.visitDrawnAt()->x, at.x, 0.5f) << thing->name;
            EXPECT_NEAR(hand.visitDrawnAt()->y, at.y, 0.5f) << thing->name;
        }
    }
}

// A catching game's basket is hinted before anything falls: swayed left and right where it
// stands, pressed where its Hint says (its middle, above its bottom edge); once a date is in
// view the hand takes it there instead, in a visit of its own.
TEST_F(HintRule, ASwayShowsTheBasketWithNowhereToGoYetThenTheDragOnceATargetIsInView) {
    Hint& h = dragOnto(bowl, "Date");
    h.gesture = "sway";
    h.handAt = {0, 0.3f};
    int shown = framesUntilHintOn("Bowl", 6 * kSecond);
    EXPECT_NEAR(shown, 4 * kSecond, 2);
    ASSERT_TRUE(hand.showing());
    EXPECT_TRUE(hand.showing()->sway);
    EXPECT_EQ(hand.showing()->target, nullptr);
    Vec2 middle = screenAt({1.5f, -0.7f});
    ASSERT_TRUE(hand.visitDrawnAt());
    EXPECT_NEAR(hand.visitDrawnAt()->x, middle.x, 0.5f);
    EXPECT_NEAR(hand.visitDrawnAt()->y, middle.y, 0.5f);
    float left = middle.x, right = middle.x;
    for (int i = 0; i < HintHand::kSwaySeconds * kSecond; ++i) {
        frames();
        ASSERT_TRUE(hintOn("Bowl"));
        Object* picture = world.findAny(HintHand::kObjectName)->child(0);
        Vec2 tip = screenRect(*picture).center();
        left = std::min(left, tip.x);
        right = std::max(right, tip.x);
    }
    EXPECT_GT(right - left, 100);  // it went both ways

    place("Date", {-1, 2});
    frames();
    ASSERT_TRUE(hintOn("Bowl"));
    EXPECT_FALSE(hand.showing()->sway);
    EXPECT_EQ(hand.showing()->gesture, Gesture::Drag);
    EXPECT_EQ(hand.showing()->target, world.find("Date"));
    ASSERT_TRUE(hand.visitDrawnAt());
    EXPECT_NEAR(hand.visitDrawnAt()->x, middle.x, 0.5f);  // a new visit, from the basket
}
