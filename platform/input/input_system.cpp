#include "platform/input/input_system.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "platform/core/fault.hpp"
#include "platform/input/pointer_presses.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace khana {

namespace {
// A backend that feeds clicks while no frame runs must not grow the queue without end.
constexpr std::size_t kMaxEdges = 64;
}  // namespace

struct InputSystem::Impl {
    explicit Impl(World& world) : presses(world) {}

    // Raw state, fed between frames.
    struct Finger {
        int id = 0;
        Vec2 screen{};
        bool began = false;  // its Began phase has been reported
        bool moved = false;  // since the last frame
        std::optional<Touch::Phase> end;  // Ended or Cancelled, once fed
        bool gone = false;  // its end has been reported; dropped at the next frame
    };
    Vec2 rawMouse{};
    bool rawMouseHeld = false;
    std::vector<bool> mouseEdges;  // true: went down, false: went up; in order
    std::vector<Finger> fingers;
    bool rawBack = false;
    bool backTapped = false;  // pressed since the last frame, even if already let go
    std::array<bool, kNavKeyCount> rawKeys{};
    std::array<bool, kNavKeyCount> keysTapped{};
    Vec2 rawStick{};

    // This frame.
    Vec2 mouse{};
    bool held = false;
    std::vector<bool> edges;
    std::vector<Touch> touches;
    bool back = false;
    bool backClaimed = false;  // answered by a panel; cleared once the key is let go
    std::array<bool, kNavKeyCount> keys{};
    std::array<bool, kNavKeyCount> keysDown{};
    Vec2 stick{};

    PointerPresses presses;

    // What the last press of each pointer may reach, decided when it began.
    struct Reach {
        bool taken = false;  // by the UI in front: nothing of the world
        bool inPanel = false;  // a panel was up: only what lies inside it
        Ref<Object> panel;
    };
    std::map<int, Reach> reach;

    Finger* live(int id) {
        for (auto& f : fingers)
            if (f.id == id && !f.gone) return &f;
        return nullptr;
    }
    bool anyDown() const {
        return std::any_of(fingers.begin(), fingers.end(), [](const Finger& f) { return !f.gone && !f.end; });
    }
    void buildTouches() {
        std::erase_if(fingers, [](const Finger& f) { return f.gone; });
        touches.clear();
        for (auto& f : fingers) {
            Touch t{f.id, f.screen, Touch::Phase::Began};
            if (!f.began) {
                f.began = true;
            } else if (f.end) {
                t.phase = *f.end;
                f.gone = true;
            } else {
                t.phase = f.moved ? Touch::Phase::Moved : Touch::Phase::Stationary;
            }
            f.moved = false;
            touches.push_back(t);
        }
    }
};

InputSystem::InputSystem(World& world) : world_(world), impl_(std::make_shared<Impl>(world)) {}

void InputSystem::setMouse(Vec2 screen, bool primaryDown) {
    impl_->rawMouse = screen;
    if (primaryDown != impl_->rawMouseHeld && impl_->mouseEdges.size() < kMaxEdges) impl_->mouseEdges.push_back(primaryDown);
    impl_->rawMouseHeld = primaryDown;
}

void InputSystem::touchDown(int fingerId, Vec2 screen) {
    // A finger lifted and put down again between two frames counts as having stayed down.
    if (Impl::Finger* f = impl_->live(fingerId)) {
        f->screen = screen;
        f->moved = true;
        f->end.reset();
        return;
    }
    if (!multiTouchEnabled && impl_->anyDown()) return;
    Impl::Finger f;
    f.id = fingerId;
    f.screen = screen;
    impl_->fingers.push_back(f);
}

void InputSystem::touchMove(int fingerId, Vec2 screen) {
    Impl::Finger* f = impl_->live(fingerId);
    if (!f || f->end) return;
    f->screen = screen;
    f->moved = true;
}

void InputSystem::touchUp(int fingerId) {
    Impl::Finger* f = impl_->live(fingerId);
    if (f && !f->end) f->end = Touch::Phase::Ended;
}

void InputSystem::touchCancel(int fingerId) {
    Impl::Finger* f = impl_->live(fingerId);
    if (f && !f->end) f->end = Touch::Phase::Cancelled;
}

void InputSystem::setBackKey(bool held) {
    if (held) impl_->backTapped = true;
    impl_->rawBack = held;
}

void InputSystem::tapBackKey() { impl_->backTapped = true; }

void InputSystem::setKey(NavKey key, bool held) {
    auto i = static_cast<std::size_t>(key);
    if (i >= kNavKeyCount) return;
    if (held && !impl_->rawKeys[i]) impl_->keysTapped[i] = true;
    impl_->rawKeys[i] = held;
}

void InputSystem::setStick(Vec2 stick) {
    impl_->rawStick = {std::clamp(stick.x, -1.0f, 1.0f), std::clamp(stick.y, -1.0f, 1.0f)};
}

bool InputSystem::keyHeld(NavKey key) const {
    auto i = static_cast<std::size_t>(key);
    return i < kNavKeyCount && impl_->keys[i];
}

bool InputSystem::keyWentDown(NavKey key) const {
    auto i = static_cast<std::size_t>(key);
    return i < kNavKeyCount && impl_->keysDown[i];
}

Vec2 InputSystem::stick() const { return impl_->stick; }

bool InputSystem::pointerBegan() const {
    if (mouseWentDown()) return true;
    return std::any_of(impl_->touches.begin(), impl_->touches.end(),
                       [](const Touch& t) { return t.phase == Touch::Phase::Began && t.fingerId != kFocusFinger; });
}

Vec2 InputSystem::mouseScreen() const { return impl_->mouse; }
bool InputSystem::mouseHeld() const { return impl_->held; }
bool InputSystem::mouseWentDown() const { return std::find(impl_->edges.begin(), impl_->edges.end(), true) != impl_->edges.end(); }
bool InputSystem::mouseWentUp() const { return std::find(impl_->edges.begin(), impl_->edges.end(), false) != impl_->edges.end(); }
const std::vector<Touch>& InputSystem::touches() const { return impl_->touches; }

const Touch* InputSystem::touch(int fingerId) const {
    for (auto& t : impl_->touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool InputSystem::backKey() const { return impl_->back && !impl_->backClaimed; }

void InputSystem::claimBackKey() { impl_->backClaimed = true; }

Vec2 InputSystem::pointerScreen(int fingerId) const {
    if (fingerId == kMouse) return impl_->mouse;
    if (const Touch* t = touch(fingerId)) return t->screen;
    throw SceneFault("no pointer with finger id " + std::to_string(fingerId) + " in this frame");
}

Vec2 InputSystem::pointerWorld(int fingerId) const {
    Vec2 screen = pointerScreen(fingerId);
    Camera* camera = Camera::main(world_);
    if (!camera) throw SceneFault("no camera to place pointer " + std::to_string(fingerId) + " in the world");
    return camera->screenToWorld(screen);
}

bool InputSystem::pointerHeld(int fingerId) const {
    if (fingerId == kMouse) return impl_->held;
    const Touch* t = touch(fingerId);
    return t && t->phase != Touch::Phase::Ended && t->phase != Touch::Phase::Cancelled;
}

std::optional<int> InputSystem::pressOn(const Object& o) const { return impl_->presses.fingerOn(o); }

namespace {

bool inside(const Object& o, const Object* panel) {
    for (const Object* at = &o; at; at = at->parent())
        if (at == panel) return true;
    return false;
}

}  // namespace

bool InputSystem::pressReaches(int fingerId, const Object& o) const {
    auto it = impl_->reach.find(fingerId);
    if (it == impl_->reach.end()) return true;  // a press fed straight to a component
    const Impl::Reach& r = it->second;
    if (r.taken) return false;
    // A panel closed since the press began takes its inside with it: nothing is reached then.
    return !r.inPanel || inside(o, r.panel.get());
}

bool InputSystem::reachableNow(const Object& o) const {
    Object* panel = frontPanel ? frontPanel() : nullptr;
    return !panel || inside(o, panel);
}

void InputSystem::input() {
    Impl& m = *impl_;
    m.mouse = m.rawMouse;
    m.held = m.rawMouseHeld;
    m.edges = std::move(m.mouseEdges);
    m.mouseEdges.clear();
    m.back = m.rawBack || m.backTapped;
    if (!m.back) m.backClaimed = false;
    m.backTapped = false;
    for (std::size_t i = 0; i < kNavKeyCount; ++i) {
        m.keys[i] = m.rawKeys[i];
        m.keysDown[i] = m.keysTapped[i];
        m.keysTapped[i] = false;
    }
    m.stick = m.rawStick;
    m.buildTouches();

    // Callbacks may feed events or read this frame's state; they only ever see it whole.
    m.presses.prune();
    std::vector<bool> edges = m.edges;
    // A press the UI in front takes ends any earlier press of that pointer and presses nothing
    // of the world; one that begins while a panel is up presses only what lies inside it.
    auto begin = [&](int finger, Vec2 screen) {
        Impl::Reach r;
        r.taken = takenInFront && takenInFront(screen);
        if (Object* panel = frontPanel ? frontPanel() : nullptr) {
            r.inPanel = true;
            r.panel = panel->ref();
        }
        m.reach[finger] = r;
        if (r.taken)
            m.presses.release(finger);
        else
            m.presses.begin(finger, screen, [&](const Object& o) { return pressReaches(finger, o); });
    };
    for (bool down : edges) {
        if (down)
            begin(kMouse, m.mouse);
        else
            m.presses.release(kMouse);
    }
    if (m.held) m.presses.drag(kMouse);
    std::vector<Touch> touches = m.touches;
    for (const Touch& t : touches) {
        switch (t.phase) {
            case Touch::Phase::Began: begin(t.fingerId, t.screen); break;
            case Touch::Phase::Moved:
            case Touch::Phase::Stationary: m.presses.drag(t.fingerId); break;
            case Touch::Phase::Ended:
            case Touch::Phase::Cancelled: m.presses.release(t.fingerId); break;
        }
    }
}

void InputSystem::sceneUnloading() {
    impl_->presses.clear();
    impl_->reach.clear();
    cursorVisible_ = true;
}

}  // namespace khana
