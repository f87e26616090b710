#include "toolkit/hints/KeyFocus.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/text/translator.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/ui_image.hpp"
#include "toolkit/Drag.hpp"
#include "toolkit/hints/Hint.hpp"
#include "toolkit/hints/HintHand.hpp"

namespace khana {

namespace {

enum Dir { kUp, kDown, kLeft, kRight };
constexpr NavKey kDirKeys[4] = {NavKey::Up, NavKey::Down, NavKey::Left, NavKey::Right};

constexpr float kRowTolerance = 60;  // game-view pixels: centres closer than this share a row
constexpr float kRingGap = 4;        // between the thing and the ring
constexpr float kRingBand = 7;       // the bright band
constexpr float kRingEdge = 3;       // the dark edge on each side of it
constexpr float kLoneBox = 110;      // the ring round a point or a thing with no shape
constexpr int kSettleFrames = 2;     // a dropped thing rests on its place before the finger lifts
const Color kBright{1.0f, 0.87f, 0.1f, 1};
const Color kDark{0.1f, 0.05f, 0.25f, 1};

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // game-view pixels, y down
};

bool on(const Component* c) { return c && c->enabled() && !c->destroyed(); }

Vec2 screenOf(const World& world, const Object& o) {
    if (o.getComponent<RectTransform>())
        if (auto ui = uiScreenPoint(o)) return *ui;
    if (const Camera* cam = Camera::main(world)) return cam->worldToScreen(o.position().xy());
    return {};
}

// The thing's outline on the view: a UI element's rectangle, else the box of its colliders.
std::optional<Box> boundsOf(const World& world, const Object& o) {
    if (o.getComponent<RectTransform>() && canvasOf(o)) {
        UiRect r = screenRect(o);
        return Box{r.x, r.y, r.x + r.w, r.y + r.h};
    }
    const Camera* cam = Camera::main(world);
    if (!cam) return std::nullopt;
    std::optional<Box> box;
    for (auto* c : o.getComponents<Collider>()) {
        if (!on(c)) continue;
        for (Vec2 q : c->worldCorners()) {
            Vec2 s = cam->worldToScreen(q);
            if (!box) box = Box{s.x, s.y, s.x, s.y};
            box->x0 = std::min(box->x0, s.x), box->x1 = std::max(box->x1, s.x);
            box->y0 = std::min(box->y0, s.y), box->y1 = std::max(box->y1, s.y);
        }
    }
    return box;
}

// Where a finger presses a thing of the world: the middle of its shape when a press there
// reaches it (a basket's place is the bottom edge of its shape), else `at`. The `nth` press
// in a row on the same thing goes a little elsewhere in its shape, round the middle as a
// child's taps spread (a plate eaten bite by bite), wherever a press still reaches it.
Vec2 pressPoint(World& world, const Object& o, Vec2 at, int nth = 0) {
    if (o.getComponent<RectTransform>()) return at;
    auto box = boundsOf(world, o);
    auto* physics = world.system<PhysicsSystem>();
    const Camera* cam = Camera::main(world);
    if (!box || !physics || !cam) return at;
    auto reaches = [&](Vec2 p) {
        Collider* front = physics->pick(cam->screenToWorld(p));
        return front && &front->object() == &o;
    };
    Vec2 mid{(box->x0 + box->x1) / 2, (box->y0 + box->y1) / 2};
    if (nth > 0) {
        // A sunflower's spiral over the inner part of the shape, fourteen places round.
        constexpr int kPlaces = 14;
        constexpr float kGoldenAngle = 2.3999632f;
        int k = nth % kPlaces + 1;
        float r = 0.7f * std::sqrt(static_cast<float>(k) / kPlaces);
        float a = kGoldenAngle * static_cast<float>(k);
        Vec2 p{mid.x + r * (box->x1 - box->x0) / 2 * std::cos(a), mid.y + r * (box->y1 - box->y0) / 2 * std::sin(a)};
        if (reaches(p)) return p;
    }
    return reaches(mid) ? mid : at;
}

// The line a dragged thing slides along, when its drag pins the other coordinate: 0 for
// across (x), 1 for up and down (y).
std::optional<int> slideAxis(const Object& o) {
    constexpr float kPinned = 0.001f + 1e-5f;  // a range of 0.001 pins, as written in the scene
    auto* drag = o.getComponent<Drag>();
    if (!on(drag) || !drag->clampBox.given) return std::nullopt;
    bool pinnedY = drag->clampBox.y.y - drag->clampBox.y.x <= kPinned;
    bool pinnedX = drag->clampBox.x.y - drag->clampBox.x.x <= kPinned;
    if (pinnedY && !pinnedX) return 0;
    if (pinnedX && !pinnedY) return 1;
    return std::nullopt;
}

// Rows from the top, each from the left.
template <class T, class At>
void readingOrder(std::vector<T>& items, At at) {
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return at(a).y < at(b).y; });
    std::vector<std::vector<T>> rows;
    float rowTop = 0;
    for (T& item : items) {
        if (rows.empty() || at(item).y - rowTop > kRowTolerance) {
            rows.emplace_back();
            rowTop = at(item).y;
        }
        rows.back().push_back(std::move(item));
    }
    items.clear();
    for (auto& row : rows) {
        std::stable_sort(row.begin(), row.end(), [&](const T& a, const T& b) { return at(a).x < at(b).x; });
        for (T& item : row) items.push_back(std::move(item));
    }
}

// The row of each item of a list in reading order.
template <class T, class At>
std::vector<int> rowsOf(const std::vector<T>& items, At at) {
    std::vector<int> rows;
    float rowTop = 0;
    int row = -1;
    float lastX = 0;
    for (const T& item : items) {
        Vec2 p = at(item);
        if (row < 0 || p.y - rowTop > kRowTolerance || p.x < lastX) {
            ++row;
            rowTop = p.y;
        }
        lastX = p.x;
        rows.push_back(row);
    }
    return rows;
}

// Where the focus goes from `from` in a list in reading order: Tab and Right the next (round
// to the first), Shift+Tab and Left the one before, Up and Down the nearest of the row above
// or below.
template <class T, class At>
std::size_t stepFrom(const std::vector<T>& items, std::size_t from, int dir, bool tab, bool back, At at) {
    std::size_t n = items.size();
    if (n == 0) return 0;
    if (tab) return back ? (from + n - 1) % n : (from + 1) % n;
    if (dir == kRight) return (from + 1) % n;
    if (dir == kLeft) return (from + n - 1) % n;
    std::vector<int> rows = rowsOf(items, at);
    int want = rows[from] + (dir == kDown ? 1 : -1);
    std::size_t best = from;
    float bestDx = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (rows[i] != want) continue;
        float dx = std::abs(at(items[i]).x - at(items[from]).x);
        if (best == from || dx < bestDx) best = i, bestDx = dx;
    }
    return best;
}

float towards(float angle, float goal, float most) {
    float d = std::remainder(goal - angle, 2 * kPi);
    return angle + std::clamp(d, -most, most);
}

}  // namespace

// ---- what the focus is on ------------------------------------------------------------------

Vec2 KeyFocus::reading(Vec2 p) const { return rightToLeft_ ? Vec2{-p.x, p.y} : p; }

std::vector<ChildAction> KeyFocus::focusables(std::vector<ChildAction> out) const {
    std::erase_if(out, [&](const ChildAction& a) { return !reachable(world_, *a.thing); });
    readingOrder(out, [&](const ChildAction& a) { return reading(a.at); });
    return out;
}

std::vector<KeyFocus::Place> KeyFocus::placesFor(const Object& thing, const ChildAction& action) const {
    // Standing on its place already (pushed into the cutter), it goes back where it began.
    if (!action.target) return {Place{{}, action.to}};
    std::vector<Place> out;
    auto* hint = thing.getComponent<Hint>();
    const Camera* cam = Camera::main(world_);
    Vec2 view = cam ? cam->viewSize : Vec2{Canvas::kWidth, Canvas::kHeight};
    std::vector<Object*> taking, loose, any;
    if (hint)
        for (const std::string& name : hint->to) {
            Object* t = world_.find(name);
            if (!t) continue;
            Vec2 s = screenOf(world_, *t);
            if (s.x < 0 || s.y < 0 || s.x > view.x || s.y > view.y) continue;
            bool hasOn = false;
            for (auto* c : t->getComponents<Collider>()) hasOn = hasOn || on(c);
            (hasOn ? taking : t->getComponents<Collider>().empty() ? loose : any).push_back(t);
        }
    // Those that take it now (their collider on); else those with no collider; else any.
    const std::vector<Object*>& chosen = !taking.empty() ? taking : !loose.empty() ? loose : any;
    for (Object* t : chosen) out.push_back(Place{t->ref(), screenOf(world_, *t)});
    if (std::none_of(out.begin(), out.end(), [&](const Place& p) { return p.object.get() == action.target; }))
        out.insert(out.begin(), Place{action.target->ref(), action.to});
    readingOrder(out, [&](const Place& p) { return reading(p.at); });
    return out;
}

Vec2 KeyFocus::placeAt(const Place& p) const {
    if (Object* o = p.object.get()) return screenOf(world_, *o);
    return p.at;
}

Object* KeyFocus::focused() const {
    if (!shown_) return nullptr;
    return ringOn_.get();
}

Object* KeyFocus::holding() const {
    if (hold_ == Hold::None || hold_ == Hold::Tapping) return nullptr;
    return held_.get();
}

// ---- the finger ----------------------------------------------------------------------------

void KeyFocus::pressAt(Vec2 screen) {
    auto* in = world_.system<InputSystem>();
    if (!in) return;
    in->touchDown(InputSystem::kFocusFinger, screen);
    finger_ = screen;
    fingerDown_ = true;
}

void KeyFocus::moveFinger(Vec2 screen) {
    auto* in = world_.system<InputSystem>();
    if (!in || !fingerDown_) return;
    in->touchMove(InputSystem::kFocusFinger, screen);
    finger_ = screen;
}

void KeyFocus::letGo(bool cancel) {
    auto* in = world_.system<InputSystem>();
    if (in && fingerDown_) {
        if (cancel)
            in->touchCancel(InputSystem::kFocusFinger);
        else
            in->touchUp(InputSystem::kFocusFinger);
    }
    fingerDown_ = false;
    hold_ = Hold::None;
    held_ = {};
    places_.clear();
    place_ = 0;
}

// The arrows held (or the stick) as one direction, x right and y up; zero for none.
Vec2 KeyFocus::direction(const InputSystem& in) const {
    Vec2 stick = in.stick();
    if (stick.length() > kStickDeadZone) return stick;
    Vec2 d{(in.keyHeld(NavKey::Right) ? 1.0f : 0.0f) - (in.keyHeld(NavKey::Left) ? 1.0f : 0.0f),
           (in.keyHeld(NavKey::Up) ? 1.0f : 0.0f) - (in.keyHeld(NavKey::Down) ? 1.0f : 0.0f)};
    return d;
}

// ---- each frame ----------------------------------------------------------------------------

void KeyFocus::input() {
    auto* in = world_.system<InputSystem>();
    if (!in) return;
    double now = world_.clock().unscaledTime;

    // A finger or the mouse: the ring goes, and what a key held is let go.
    if (in->pointerBegan()) {
        if (fingerDown_) letGo(true);
        shown_ = false;
    }

    // The arrows (and the stick past its dead zone), each with its own repeat.
    Vec2 stick = in->stick();
    std::array<bool, 4> held{};
    std::array<bool, 4> pressed{};
    for (int d = 0; d < 4; ++d) {
        float s = d == kUp ? stick.y : d == kDown ? -stick.y : d == kLeft ? -stick.x : stick.x;
        held[d] = in->keyHeld(kDirKeys[d]) || s > 0.5f;
        if ((held[d] && !wasHeld_[d]) || in->keyWentDown(kDirKeys[d])) {
            pressed[d] = true;
            heldSince_[d] = lastRepeat_[d] = now;
        } else if (held[d] && now - heldSince_[d] >= kRepeatDelay - 1e-9 && now - lastRepeat_[d] >= kRepeatEvery - 1e-9) {
            pressed[d] = true;
            lastRepeat_[d] = now;
        }
        wasHeld_[d] = held[d];
    }
    // Read from the right in a language written so: the order runs so, and Left is the next.
    auto* translator = world_.system<Translator>();
    rightToLeft_ = translator && translator->languageInfo().rightToLeft;
    if (rightToLeft_) std::swap(pressed[kLeft], pressed[kRight]);
    bool tab = in->keyWentDown(NavKey::Tab);
    bool back = in->keyHeld(NavKey::Shift);
    bool useHeld = in->keyHeld(NavKey::Enter) || in->keyHeld(NavKey::Space);
    bool usePressed = in->keyWentDown(NavKey::Enter) || in->keyWentDown(NavKey::Space);
    bool anyPress = tab || usePressed || std::any_of(pressed.begin(), pressed.end(), [](bool p) { return p; });
    if (anyPress || hold_ != Hold::None)
        if (auto* hand = world_.system<HintHand>()) hand->childActed();

    if (hold_ != Hold::None) {
        // A press while a tap goes on is the next tap (a sheet folded by two quick presses).
        if (usePressed && hold_ == Hold::Tapping) pendingUse_ = true;
        holdFrame(*in, pressed, tab, back, usePressed, useHeld);
        return;
    }
    if (pendingUse_) {
        pendingUse_ = false;
        usePressed = anyPress = true;
    }

    // Until a key asks for it the ring is not there and no key acts: what a key could reach
    // is worked out only then (most frames of a game played by touch never need it).
    if (!shown_ && !anyPress) return;

    // What a press reaches now, in scene order (the hint's order), and the same in reading order.
    const std::vector<ChildAction> pressable = pressableNow(world_);
    std::vector<ChildAction> order = focusables(pressable);
    auto find = [&](const Object* o) {
        return std::find_if(order.begin(), order.end(), [&](const ChildAction& a) { return a.thing == o; });
    };
    Object* current = focus_.get();
    auto at = find(current);
    if (at != order.end()) {
        lastSeen_ = *at;
        lastThing_ = current->ref();
        lastSeenAt_ = now;
    }
    bool slider = current && current->activeInHierarchy() && slideAxis(*current);
    // A thing that drops out of reach for a moment (something passes over it, a small
    // bounce) keeps the focus, and a key for it still counts.
    // Not past a panel that came up in front of it, though.
    bool lingering = at == order.end() && current && lastThing_.get() == current && current->activeInHierarchy() &&
                     !current->pendingDestroy() && now - lastSeenAt_ < kLingerSeconds && reachable(world_, *current);
    if (lingering) {
        ChildAction a = lastSeen_;
        a.thing = current;
        a.at = screenOf(world_, *current);
        order.push_back(a);
        readingOrder(order, [&](const ChildAction& c) { return reading(c.at); });
        at = find(current);
    }
    if (at == order.end() && !slider) {
        // What it was on is done or gone: the next thing the hint would show, else nothing
        // until a key asks for the first.
        focus_ = {};
        for (const ChildAction& a : pressable) {
            auto* hint = a.thing->getComponent<Hint>();
            if (hint && hint->aside.empty() && find(a.thing) != order.end()) {
                focus_ = a.thing->ref();
                break;
            }
        }
        if (!focus_.get() && anyPress && !order.empty()) focus_ = order.front().thing->ref();
        current = focus_.get();
        at = find(current);
    }

    if (!shown_) {
        // The first key only brings the ring.
        if (anyPress) shown_ = true;
    } else if (current && slider && direction(*in).x != 0 && *slideAxis(*current) == 0) {
        pressAt(pressPoint(world_, *current, screenOf(world_, *current)));
        held_ = current->ref();
        hold_ = Hold::Sliding;
    } else if (current && slider && direction(*in).y != 0 && *slideAxis(*current) == 1) {
        pressAt(pressPoint(world_, *current, screenOf(world_, *current)));
        held_ = current->ref();
        hold_ = Hold::Sliding;
    } else if (at != order.end()) {
        int dir = -1;
        for (int d = 0; d < 4; ++d)
            if (pressed[d]) dir = d;
        if (tab || dir >= 0) {
            auto pos = [&](const ChildAction& a) { return reading(a.at); };
            focus_ = order[stepFrom(order, static_cast<std::size_t>(at - order.begin()), dir, tab, back, pos)].thing->ref();
        } else if (usePressed) {
            act(*at);
        }
    }

    ringPoint_.reset();
    ringOn_ = {};
    if (hold_ == Hold::Carrying || hold_ == Hold::Stirring) {
        if (place_ < places_.size()) {
            ringOn_ = places_[place_].object;
            if (!ringOn_.get()) ringPoint_ = places_[place_].at;
        }
    } else if (Object* f = focus_.get(); f && (find(f) != order.end() || (f->activeInHierarchy() && slideAxis(*f)))) {
        ringOn_ = f->ref();
    }
}

void KeyFocus::act(const ChildAction& a) {
    held_ = a.thing->ref();
    tapsInARow_ = a.thing == lastTapped_.get() ? tapsInARow_ + 1 : 0;
    lastTapped_ = a.thing->ref();
    pressAt(pressPoint(world_, *a.thing, a.at, a.gesture == Gesture::Tap ? tapsInARow_ : 0));
    if (a.gesture == Gesture::Tap) {  // down for one frame, as a quick finger
        hold_ = Hold::Tapping;
        settleFrames_ = 0;
        return;
    }
    places_ = placesFor(*a.thing, a);
    place_ = 0;
    for (std::size_t i = 0; i < places_.size(); ++i)
        if (places_[i].object.get() == a.target) place_ = i;
    if (a.gesture == Gesture::Drag) {
        hold_ = Hold::Carrying;
    } else {
        hold_ = Hold::Stirring;
        glideFrom_ = finger_;
        glideStart_ = world_.clock().unscaledTime;
        stirStarted_ = false;
    }
}

void KeyFocus::holdFrame(InputSystem& in, const std::array<bool, 4>& pressed, bool tab, bool back, bool usePressed, bool useHeld) {
    double now = world_.clock().unscaledTime;
    Object* thing = held_.get();
    bool live = thing && thing->activeInHierarchy() && !thing->pendingDestroy();
    int dir = -1;
    for (int d = 0; d < 4; ++d)
        if (pressed[d]) dir = d;

    switch (hold_) {
        case Hold::None: return;
        case Hold::Tapping:
            if (--settleFrames_ < 0) letGo();
            return;
        case Hold::Sliding: {
            Vec2 d = live ? direction(in) : Vec2{};
            std::optional<int> axis = live ? slideAxis(*thing) : std::nullopt;
            float along = !axis ? 0.0f : *axis == 0 ? d.x : d.y;
            if (std::abs(along) < 1e-6f) {
                letGo();
                return;
            }
            slide(*thing, along);
            return;
        }
        case Hold::Carrying:
            if (!live || !on(thing->getComponent<Drag>())) {
                letGo();
                return;
            }
            if (in.backKey()) {  // put back where it was picked up
                in.claimBackKey();
                letGo();
                return;
            }
            if ((tab || dir >= 0) && places_.size() > 1)
                place_ = stepFrom(places_, place_, dir, tab, back, [&](const Place& p) { return reading(p.at); });
            if (usePressed && place_ < places_.size()) {
                hold_ = Hold::Dropping;
                glideFrom_ = finger_;
                glideStart_ = now;
                settleFrames_ = kSettleFrames;
            }
            break;
        case Hold::Dropping: {
            float t = static_cast<float>(std::clamp((now - glideStart_) / kDropSeconds, 0.0, 1.0));
            Vec2 to = place_ < places_.size() ? placeAt(places_[place_]) : finger_;
            moveFinger(glideFrom_ + (to - glideFrom_) * t);
            if (t >= 1 && settleFrames_-- <= 0) letGo();
            break;
        }
        case Hold::Stirring: {
            if (!live) {
                letGo();
                return;
            }
            if (in.backKey()) {
                in.claimBackKey();
                letGo();
                return;
            }
            Vec2 centre = place_ < places_.size() ? placeAt(places_[place_]) : finger_;
            float t = static_cast<float>(std::clamp((now - glideStart_) / kDropSeconds, 0.0, 1.0));
            if (t < 1) {  // carried over its place first
                moveFinger(glideFrom_ + (centre - glideFrom_) * t);
                break;
            }
            if (!useHeld) {
                letGo();
                return;
            }
            Vec2 d = direction(in);
            if (d.length() > 1e-6f) {
                float goal = std::atan2(d.y, d.x);
                float most = static_cast<float>(2 * kPi * world_.clock().unscaledDeltaTime / kStirTurnSeconds);
                stirAngle_ = stirStarted_ ? towards(stirAngle_, goal, most) : goal;
                stirStarted_ = true;
                moveFinger(centre + Vec2{kStirRadius * std::cos(stirAngle_), -kStirRadius * std::sin(stirAngle_)});
            }
            break;
        }
    }
    ringPoint_.reset();
    ringOn_ = {};
    if (hold_ != Hold::None && place_ < places_.size()) {
        ringOn_ = places_[place_].object;
        if (!ringOn_.get()) ringPoint_ = places_[place_].at;
    }
}

// Along its line at the arrows' speed (the stick's share of it), from where the thing is:
// held against the end of its line, it starts back at once.
void KeyFocus::slide(Object& thing, float along) {
    const Camera* cam = Camera::main(world_);
    if (!cam) return;
    std::optional<int> axis = slideAxis(thing);
    auto* drag = thing.getComponent<Drag>();
    if (!axis || !drag) return;
    Vec2 p = thing.position().xy();
    float step = std::clamp(along, -1.0f, 1.0f) * kSlideSpeed * static_cast<float>(world_.clock().unscaledDeltaTime);
    if (*axis == 0)
        p.x = std::clamp(p.x + step, drag->clampBox.x.x, drag->clampBox.x.y);
    else
        p.y = std::clamp(p.y + step, drag->clampBox.y.x, drag->clampBox.y.y);
    // The finger keeps the hold it took: the drag puts the thing at the finger plus that.
    moveFinger(cam->worldToScreen(p - drag->offset.xy()));
    ringOn_ = thing.ref();
    ringPoint_.reset();
}

// ---- the ring ------------------------------------------------------------------------------

void KeyFocus::late() {
    if (!shown_ || (!ringOn_.get() && !ringPoint_)) return hideRing();
    drawRing();
}

void KeyFocus::hideRing() {
    if (Object* r = ring_.get()) r->setActive(false);
}

// Bars on a canvas of their own in front of the game: a bright band between two dark edges,
// so it shows on light and dark alike (and in a screenshot, which draws the canvases). A thing
// held by a key has a thinner ring of its own, so the child sees what goes where the big one is.
void KeyFocus::drawRing() {
    std::optional<Box> box;
    if (Object* o = ringOn_.get()) {
        if (!o->activeInHierarchy()) return hideRing();
        box = boundsOf(world_, *o);
        if (!box) {
            Vec2 c = screenOf(world_, *o);
            box = Box{c.x - kLoneBox / 2, c.y - kLoneBox / 2, c.x + kLoneBox / 2, c.y + kLoneBox / 2};
        }
    } else if (ringPoint_) {
        Vec2 c = *ringPoint_;
        box = Box{c.x - kLoneBox / 2, c.y - kLoneBox / 2, c.x + kLoneBox / 2, c.y + kLoneBox / 2};
    }
    if (!box) return hideRing();

    Object* root = ring_.get();
    if (!root) {
        root = &world_.createObject(kObjectName);
        root->addComponent<Canvas>().sortingOrder = kSortingOrder;
        for (int i = 0; i < 16; ++i) {
            Object& bar = world_.createObject(i % 8 < 4 ? "Edge" : "Band", root);
            auto& rect = bar.addComponent<RectTransform>();
            rect.anchor = {0, 0};
            bar.addComponent<UIImage>().color = i % 8 < 4 ? kDark : kBright;
        }
        ring_ = root->ref();
    }
    root->setActive(true);
    // A frame of bars of width `w` whose outer edge lies `out` pixels outside the box.
    auto frame = [&](int first, float out, float w, const Box& around) {
        std::optional<Box> box = around;
        float x0 = box->x0 - out, y0 = box->y0 - out, x1 = box->x1 + out, y1 = box->y1 + out;
        struct Bar {
            float x0, y0, x1, y1;
        };
        const Bar bars[4] = {{x0, y0, x1, y0 + w}, {x0, y1 - w, x1, y1}, {x0, y0, x0 + w, y1}, {x1 - w, y0, x1, y1}};
        for (int i = 0; i < 4; ++i) {
            Object* bar = root->child(static_cast<std::size_t>(first + i));
            if (!bar) continue;
            auto* rect = bar->getComponent<RectTransform>();
            bar->getComponent<UIImage>()->setEnabled(true);
            const Bar& b = bars[i];
            rect->size = {b.x1 - b.x0, b.y1 - b.y0};
            rect->anchoredPosition = screenToCanvas({(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2});
        }
    };
    frame(0, kRingGap + kRingBand + 2 * kRingEdge, kRingBand + 2 * kRingEdge, *box);
    frame(4, kRingGap + kRingBand + kRingEdge, kRingBand, *box);
    std::optional<Box> held;
    if (Object* h = holding(); h && h->activeInHierarchy() && hold_ != Hold::Sliding) held = boundsOf(world_, *h);
    if (held) {
        constexpr float band = kRingBand / 2;
        frame(8, kRingGap + band + 2 * kRingEdge, band + 2 * kRingEdge, *held);
        frame(12, kRingGap + band + kRingEdge, band, *held);
    } else {
        for (std::size_t i = 8; i < 16; ++i)
            if (Object* bar = root->child(i)) bar->getComponent<UIImage>()->setEnabled(false);
    }
}

void KeyFocus::sceneUnloading() {
    // The scene's objects go; so does whatever a key held of them. The ring is made again.
    if (auto* in = world_.system<InputSystem>(); in && fingerDown_) in->touchCancel(InputSystem::kFocusFinger);
    fingerDown_ = false;
    hold_ = Hold::None;
    held_ = {};
    places_.clear();
    pendingUse_ = false;
    focus_ = {};
    ringOn_ = {};
    ringPoint_.reset();
    ring_ = {};
}

}  // namespace khana
