#include "toolkit/hints/HintHand.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/object.hpp"
#include "platform/input/input_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"
#include "toolkit/hints/Hint.hpp"

namespace khana {

namespace {

// The drawn hand, in game-view pixels (a unit of the world at the usual zoom is 133), with
// its fingertip this far from its centre (y up).
constexpr Vec2 kHandSize{133, 173};
constexpr Vec2 kFingertip{-2.7f, 70.5f};
constexpr float kStirRadius = 60;
constexpr int kSortingOrder = 1000;  // in front of every canvas of the game

float smooth(float t) { return t * t * (3 - 2 * t); }

Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

constexpr float kSwayReach = 80;  // pixels either side

double visitLength(const ChildAction& a, std::size_t candidates) {
    if (a.sway) return HintHand::kSwaySeconds;
    switch (a.gesture) {
        case Gesture::Tap: return candidates > 1 ? HintHand::kTapAmongSeconds : HintHand::kTapSeconds;
        case Gesture::Drag: return HintHand::kDragSeconds;
        case Gesture::Stir: return HintHand::kStirSeconds;
    }
    return HintHand::kTapSeconds;
}

}  // namespace

void HintHand::add(Hint& h) { hintRefs_.push_back(h.refAs<Hint>()); }
void HintHand::add(HandHint& h) { sceneHands_.push_back(h.refAs<HandHint>()); }

const std::vector<Hint*>& HintHand::hints() {
    hints_.clear();
    std::erase_if(hintRefs_, [](const Ref<Hint>& r) { return !r.get(); });
    for (auto& r : hintRefs_) hints_.push_back(r.get());
    return hints_;
}

void HintHand::sceneUnloading() {
    hide();
    hintRefs_.clear();
    sceneHands_.clear();
    hand_ = {};
}

void HintHand::sceneLoaded() { reset(); }

void HintHand::reset() {
    waiting_ = false;
    lastAct_ = world_.time();
    hide();
}

void HintHand::childActed() {
    lastAct_ = world_.time();
    hide();
}

bool HintHand::fingerDown() const {
    auto* input = world_.system<InputSystem>();
    if (!input) return false;
    if (input->mouseHeld() || input->mouseWentDown()) return true;
    for (const Touch& t : input->touches())
        if (t.phase != Touch::Phase::Ended && t.phase != Touch::Phase::Cancelled) return true;
    return false;
}

std::vector<std::string> HintHand::pointedAt() const {
    std::vector<std::string> out = sceneShown_;
    if (showing_ && showingThing_.get()) out.push_back(showingThing_->name);
    return out;
}

// What the scene's own hands show now: the things they name that the child can act on.
std::vector<Object*> HintHand::shownByScene(const std::vector<ChildAction>& actions) const {
    std::vector<Object*> out;
    for (auto& ref : sceneHands_) {
        HandHint* h = ref.get();
        if (!h || !h->isActiveAndEnabled()) continue;
        auto* sprite = h->object().getComponent<SpriteRenderer>();
        if (!sprite || !sprite->enabled() || sprite->alpha() <= 0) continue;
        for (const ChildAction& a : actions)
            if (std::find(h->shows.begin(), h->shows.end(), a.thing->name) != h->shows.end()) out.push_back(a.thing);
    }
    return out;
}

void HintHand::late() {
    double now = world_.time();
    if (fingerDown()) childActed();

    std::vector<ChildAction> actions = childActionsNow(world_);
    std::vector<Object*> byScene = shownByScene(actions);
    sceneShown_.clear();
    for (Object* o : byScene) sceneShown_.push_back(o->name);
    if (actions.empty()) {
        waiting_ = false;
    } else if (!waiting_) {
        waiting_ = true;
        waitingSince_ = now;
    }
    double idle = now - std::max(lastAct_, waitingSince_);
    std::vector<ChildAction> candidates;
    for (const ChildAction& a : actions)
        if (idle >= a.idleSeconds - 1e-9 && std::find(byScene.begin(), byScene.end(), a.thing) == byScene.end())
            candidates.push_back(a);
    if (candidates.empty()) {
        hide();
        return;
    }
    choose(candidates, now);
    draw(now);
}

// Goes on with the visit while its thing is still a candidate and its time is not over; else
// the next candidate after it.
void HintHand::choose(const std::vector<ChildAction>& candidates, double now) {
    if (showing_) {
        Object* thing = showingThing_.get();
        auto same = std::find_if(candidates.begin(), candidates.end(), [&](const ChildAction& a) { return a.thing == thing; });
        if (same != candidates.end()) {
            visitIndex_ = static_cast<std::size_t>(same - candidates.begin());
            // The same thing to be acted on otherwise now (a date came into view while the
            // basket swayed): a visit of its own, from the start.
            bool changed = same->gesture != showing_->gesture || same->sway != showing_->sway;
            if (changed) {
                showing_ = *same;
                visitDrawnAt_.reset();
                visitStart_ = now;
                visitLength_ = visitLength(*same, candidates.size());
                return;
            }
            if (now - visitStart_ < visitLength_ - 1e-9) {
                showing_ = *same;
                return;
            }
            ++visitIndex_;
        }
    } else {
        visitIndex_ = 0;
    }
    const ChildAction& next = candidates[visitIndex_ % candidates.size()];
    visitIndex_ %= candidates.size();
    showing_ = next;
    showingThing_ = next.thing->ref();
    visitDrawnAt_.reset();
    visitStart_ = now;
    visitLength_ = visitLength(next, candidates.size());
}

void HintHand::hide() {
    showing_.reset();
    visitDrawnAt_.reset();
    showingThing_ = {};
    if (Object* h = hand_.get()) h->setActive(false);
}

// The hand is a UI picture on a canvas of its own in front of everything, so it shows over
// the world and over UI buttons alike.
UIImage* HintHand::handImage() {
    Object* root = hand_.get();
    if (!root) {
        root = &world_.createObject(kObjectName);
        root->addComponent<Canvas>().sortingOrder = kSortingOrder;
        Object& picture = world_.createObject("Hand", root);
        auto& rect = picture.addComponent<RectTransform>();
        rect.anchor = {0, 0};
        rect.size = kHandSize;
        picture.addComponent<UIImage>();
        hand_ = root->ref();
    }
    root->setActive(true);
    return root->child(0)->getComponent<UIImage>();
}

// One visit, by the share p of it gone: a tap presses down and up on the thing; a drag holds
// the thing, carries it to where it goes and lets go; a stir carries it there and circles.
void HintHand::draw(double now) {
    if (!showing_) return hide();
    UIImage* image = handImage();
    float p = static_cast<float>(std::clamp((now - visitStart_) / visitLength_, 0.0, 1.0));
    Vec2 from = screenToCanvas(showing_->handAt), to = screenToCanvas(showing_->to);
    Vec2 tip = from;
    float press = 0;
    float alpha = std::min(1.0f, 0.6f + p * 8);  // seen from its first frame
    switch (showing_->gesture) {
        case Gesture::Tap:
            image->sprite.name = "hand_tap";
            press = std::sin(std::numbers::pi_v<float> * std::clamp((p - 0.3f) / 0.4f, 0.0f, 1.0f));
            break;
        case Gesture::Drag:
            image->sprite.name = "hand_point";
            if (showing_->sway) {
                // Holds the thing and takes it left and right twice, back to where it stands.
                float swing = std::sin(2 * std::numbers::pi_v<float> * 2 * std::clamp((p - 0.1f) / 0.8f, 0.0f, 1.0f));
                tip = from + Vec2{kSwayReach * swing, 0};
                press = 1;
                alpha = std::min(alpha, 0.2f + (1 - p) * 8);
                break;
            }
            tip = lerp(from, to, smooth(std::clamp((p - 0.2f) / 0.6f, 0.0f, 1.0f)));
            press = p < 0.85f ? 1.0f : 0.0f;
            alpha = std::min(alpha, 0.2f + (1 - p) * 8);
            break;
        case Gesture::Stir: {
            image->sprite.name = "hand_point";
            tip = lerp(from, to, smooth(std::clamp((p - 0.1f) / 0.25f, 0.0f, 1.0f)));
            if (p > 0.35f) {
                float turn = 2 * std::numbers::pi_v<float> * 2 * (p - 0.35f) / 0.65f;
                tip = to + Vec2{kStirRadius * (std::cos(turn) - 1), kStirRadius * 0.6f * std::sin(turn)};
            }
            press = 1;
            alpha = std::min(alpha, 0.2f + (1 - p) * 8);
            break;
        }
    }
    float scale = 1 - 0.12f * press;
    Object& picture = *hand_->child(0);
    picture.setLocalScale({scale, scale, 1});
    picture.getComponent<RectTransform>()->anchoredPosition = tip - kFingertip * scale;
    image->color.a = std::clamp(alpha, 0.0f, 1.0f);
    if (!visitDrawnAt_) visitDrawnAt_ = screenRect(picture).center() + Vec2{kFingertip.x, -kFingertip.y} * scale;
}

}  // namespace khana
