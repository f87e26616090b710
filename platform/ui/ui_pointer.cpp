/*
 * Turns mouse and touch events into button clicks and scrolling. input() feeds pointerDown,
 * pointerMove, pointerUp and pointerCancel, which keep one Press per finger in presses_ from its
 * beginning to its end. Two parallel searches decide what a point hits: buttonsNow() with
 * Buttons::at() for buttons, frontMost() for scroll views. Both apply the same panel, canvas and
 * draw-order rules, so a change to one belongs in the other too. The constructor also gives the
 * InputSystem two callbacks, which reach this object only through self_.
 */
#include "platform/ui/ui_pointer.hpp"

#include "platform/input/input_system.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/panel.hpp"

namespace khana {

namespace {

// The front-most component of type T under the point that passes `takes`; while a panel is
// up, only one inside it or drawn above it.
template <class T, class Takes, class RectOf>
T* frontMost(const World& world, Vec2 screen, Takes takes, RectOf rectOf) {
    T* best = nullptr;
    // Means nothing until best is set, which is why the test below asks for !best first: a canvas
    // with a negative order can still win.
    int bestOrder = 0;
    const Object* panel = frontPanel(world);
    for (T* c : world.componentsOfType<T>()) {
        const Object& o = c->object();
        if (!o.activeInHierarchy() || !takes(*c) || !reachableWith(panel, o)) continue;
        Canvas* canvas = canvasOf(o);
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        UiRect r = rectOf(*c);
        if (!r.contains(screenToCanvas(screen))) continue;
        if (!best || canvas->sortingOrder >= bestOrder) {  // later in scene order draws on top
            best = c;
            bestOrder = canvas->sortingOrder;
        }
    }
    return best;
}

}  // namespace

UiPointer::UiPointer(World& world) : world_(world), self_(std::make_shared<UiPointer*>(this)) {
    if (auto* in = world_.system<InputSystem>()) {
        // The callbacks hold the cell weakly and not this object, so they may outlive it: they
        // then answer false and null.
        in->takenInFront = [cell = std::weak_ptr<UiPointer*>(self_)](Vec2 screen) {
            auto self = cell.lock();
            return self && *self && (*self)->buttonAt(screen) != nullptr;
        };
        in->frontPanel = [cell = std::weak_ptr<UiPointer*>(self_)]() -> Object* {
            auto self = cell.lock();
            return self && *self ? khana::frontPanel((*self)->world_) : nullptr;
        };
    }
}

UiPointer::~UiPointer() { *self_ = nullptr; }

UIButton* UiPointer::buttonAt(Vec2 screen) const { return buttonsNow().at(screen); }

UiPointer::Buttons UiPointer::buttonsNow() const {
    Buttons out;
    const Object* panel = frontPanel(world_);
    for (UIButton* b : world_.componentsOfType<UIButton>()) {
        const Object& o = b->object();
        if (!o.activeInHierarchy() || !b->acceptsPress() || !reachableWith(panel, o)) continue;
        Canvas* canvas = canvasOf(o);
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        // The rectangle and order are copied but the button is a bare pointer, so an entry is
        // stale once its button moves or goes. Entries stay in scene order, which at() needs to
        // settle ties.
        out.entries_.push_back({b, canvasRect(o), canvas->sortingOrder});
    }
    return out;
}

UIButton* UiPointer::Buttons::at(Vec2 screen) const {
    UIButton* best = nullptr;
    int bestOrder = 0;
    Vec2 p = screenToCanvas(screen);
    for (const Entry& e : entries_) {
        if (!e.rect.contains(p)) continue;
        // With orders 0, 5, 5, 2 under the point, the second 5 wins: it replaces its equal, and 2
        // is too low.
        if (!best || e.order >= bestOrder) {  // later in scene order draws on top
            best = e.button;
            bestOrder = e.order;
        }
    }
    return best;
}

ScrollView* UiPointer::scrollViewAt(Vec2 screen) const {
    return frontMost<ScrollView>(
        world_, screen, [](const ScrollView& s) { return s.isActiveAndEnabled(); }, [](const ScrollView& s) { return s.viewportRect(); });
}

// A press may hold both a button and the scroll view around it; pointerMove() decides between
// them. One that hits neither is not recorded, so its later events are ignored.
void UiPointer::pointerDown(int finger, Vec2 screen) {
    Press p;
    p.start = p.last = screen;
    if (UIButton* b = buttonAt(screen)) {
        p.button = b->refAs<UIButton>();
        b->setHeld(true);
    }
    if (ScrollView* s = scrollViewAt(screen)) p.scroll = s->refAs<ScrollView>();
    if (p.button || p.scroll) presses_[finger] = p;
}

void UiPointer::pointerMove(int finger, Vec2 screen) {
    auto it = presses_.find(finger);
    if (it == presses_.end()) return;
    Press& p = it->second;
    // Measured from the start, not from the last event, so slow drags add up: two moves of 6
    // pixels the same way make 12 and pass the limit of 10. Once scrolling, a press never turns
    // back into a click.
    if (!p.scrolling && p.scroll && (screen - p.start).length() > kScrollSlop) {
        p.scrolling = true;
        if (UIButton* b = p.button.get()) b->setHeld(false);
        p.button.reset();
        // The first scroll step then covers the whole way from the start, including the pixels
        // spent below the limit.
        p.last = p.start;
    }
    if (p.scrolling) {
        if (ScrollView* s = p.scroll.get()) {
            Vec2 d = screen - p.last;
            s->scrollBy({d.x, -d.y});  // canvas y is up
        }
    } else if (UIButton* b = p.button.get()) {
        // Sliding off the button lets it go, and sliding back on holds it again.
        b->setHeld(buttonAt(screen) == b);
    }
    p.last = screen;
}

void UiPointer::pointerUp(int finger, Vec2 screen) {
    auto it = presses_.find(finger);
    if (it == presses_.end()) return;
    // The release point may itself lie past the scroll limit, and then this is a scroll and no
    // click.
    pointerMove(finger, screen);
    // Copied and erased before click(), so whatever the click sets off finds no trace of this
    // press.
    Press p = it->second;
    presses_.erase(it);
    UIButton* b = p.button.get();
    if (!b) return;
    b->setHeld(false);
    if (!p.scrolling && b->acceptsPress() && buttonAt(screen) == b) b->click();
}

void UiPointer::pointerCancel(int finger) {
    auto it = presses_.find(finger);
    if (it == presses_.end()) return;
    if (UIButton* b = it->second.button.get()) b->setHeld(false);
    presses_.erase(it);
}

void UiPointer::input() {
    auto* in = world_.system<InputSystem>();
    if (!in) return;
    Vec2 mouse = in->mouseScreen();
    // Down is handled before up, so a press and release within one frame still click.
    if (in->mouseWentDown()) pointerDown(InputSystem::kMouse, mouse);
    if (in->mouseWentUp())
        pointerUp(InputSystem::kMouse, mouse);
    else if (in->mouseHeld())
        pointerMove(InputSystem::kMouse, mouse);
    for (const Touch& t : in->touches()) {
        switch (t.phase) {
            case Touch::Phase::Began: pointerDown(t.fingerId, t.screen); break;
            case Touch::Phase::Moved:
            case Touch::Phase::Stationary: pointerMove(t.fingerId, t.screen); break;
            case Touch::Phase::Ended: pointerUp(t.fingerId, t.screen); break;
            case Touch::Phase::Cancelled: pointerCancel(t.fingerId); break;
        }
    }
}

// A finger still down across a scene change has no entry left, so its release clicks nothing in
// the next scene.
void UiPointer::sceneUnloading() { presses_.clear(); }

}  // namespace khana
