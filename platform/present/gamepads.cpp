/*
 * Turns the events of game controllers into the keys and the stick of the world's InputSystem.
 * handle() updates the state of the pad an event names, and feed() then merges the pads and hands
 * over the result. Events come either from a caller that passes them to handle() or from pump(),
 * which fetches them itself. The second half offers scripts a virtual pad that is plugged into
 * SDL, so its presses travel the same path as those of a real one. start() must have succeeded
 * before pump() does anything.
 */
#include "platform/present/gamepads.hpp"

#include <algorithm>
#include <string>

#include "platform/automation/script_runner.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"

namespace khana {

namespace {

// SDL's axis runs from -32768 to 32767. Dividing by 32767 takes the lowest value just past -1,
// which is why axis() clamps.
constexpr float kAxisMax = 32767.0f;
constexpr float kStickDeadZone = 0.25f;  // a stick at rest is rarely at 0

float axis(Sint16 v) { return std::clamp(static_cast<float>(v) / kAxisMax, -1.0f, 1.0f); }

}  // namespace

// The controllers are closed while the subsystem still runs, and it is stopped only if start()
// began it.
Gamepads::~Gamepads() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Repeated calls do nothing once it has started; after a failure started_ stays false, so the next
// call tries again.
bool Gamepads::start() {
    if (started_) return true;
    // Unseen, a headless run has no window to have the focus; a paused game (no focus) takes
    // no keys anyway.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::error(std::string("no game controllers: ") + SDL_GetError());
        return false;
    }
    started_ = true;
    return true;
}

// Returns true for the controller events listed here, even when they change nothing, and false for
// other events, so the caller can tell whose they are.
bool Gamepads::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // For an added device this is an index into SDL's current list, while the other events
            // carry an instance id. Indexes shift as pads come and go, so pads_ is keyed by the
            // id.
            int index = e.cdevice.which;
#if SDL_VERSION_ATLEAST(2, 24, 0)
            // While a script's pad is in use, real controllers are left unopened so that they
            // cannot disturb the run.
            if (virtualOnly_ && !SDL_JoystickIsVirtual(index)) return true;
#else
            if (virtualOnly_) return true;
#endif
            SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
            // A pad announced twice is opened once, which keeps one open to one close.
            if (pads_.count(id)) return true;
            SDL_GameController* c = SDL_GameControllerOpen(index);
            if (!c) {
                Log::error(std::string("a game controller would not open: ") + SDL_GetError());
                return true;
            }
            pads_[id].controller = c;
            const char* name = SDL_GameControllerName(c);
            Log::info(std::string("game controller plugged in: ") + (name ? name : "unnamed"));
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            close(e.cdevice.which);
            // Fed again without the pad, so keys that were held on it are released.
            feed();
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = pads_.find(e.cbutton.which);
            // Events of a pad that was not opened, such as a real one beside a script's, are
            // dropped.
            if (it == pads_.end()) return true;
            Pad& p = it->second;
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_UP: p.up = down; break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: p.down = down; break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: p.left = down; break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: p.right = down; break;
                case SDL_CONTROLLER_BUTTON_A: p.a = down; break;
                case SDL_CONTROLLER_BUTTON_B: p.b = down; break;
                default: return true;  // Start and the rest: nothing
            }
            feed();
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads_.find(e.caxis.which);
            if (it == pads_.end()) return true;
            Pad& p = it->second;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                p.stick.x = axis(e.caxis.value);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                p.stick.y = -axis(e.caxis.value);  // SDL's y points down
            else
                return true;
            feed();
            return true;
        }
        default: return false;
    }
}

void Gamepads::pump() {
    if (!started_) return;
    // Has SDL read the pads and queue what changed; the loop then takes out the controller events
    // and leaves the rest, such as keys or window events, in the queue.
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERSENSORUPDATE) > 0) handle(e);
    // The joystick events under them are of no use here; dropped so the queue does not fill.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
}

// An unknown id is ignored. The input is not told from here; the caller feeds it afterwards.
void Gamepads::close(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
    Log::info("game controller unplugged");
}

// What all pads hold together, handed to the input as keys and one stick.
void Gamepads::feed() {
    auto* input = world_.system<InputSystem>();
    if (!input) return;
    bool up = false, down = false, left = false, right = false, a = false, b = false;
    Vec2 stick{};
    for (auto& [id, p] : pads_) {
        // A key is down while at least one pad holds it, so letting go on one pad does not release
        // it for another.
        up |= p.up, down |= p.down, left |= p.left, right |= p.right, a |= p.a, b |= p.b;
        // The first stick beyond the dead zone wins and sticks are not added up: with lengths 0.1,
        // 0.6 and 0.9 the second is used. The length of both axes together counts, not each axis
        // alone.
        if (stick.length() < kStickDeadZone && p.stick.length() >= kStickDeadZone) stick = p.stick;
    }
    if (stick.length() < kStickDeadZone) stick = {};
    input->setKey(NavKey::Up, up);
    input->setKey(NavKey::Down, down);
    input->setKey(NavKey::Left, left);
    input->setKey(NavKey::Right, right);
    input->setKey(NavKey::Enter, a);
    input->setStick(stick);
    // The back key is the keyboard's too: only a change of B is handed on.
    if (b != fedBack_) input->setBackKey(b);
    // Keeps what was last handed on, so moving the stick does not send the back key again.
    fedBack_ = b;
}

// ---- the scripts' pad ----------------------------------------------------------------------

namespace {

#if SDL_VERSION_ATLEAST(2, 24, 0)
// A pad made of an SDL virtual joystick. It plugs itself in at the first press or stick move, and
// pumps after each change so that the input has it when the call returns. It shares ownership of
// the Gamepads, which therefore lives at least as long.
class SdlVirtualPad : public automation::VirtualPad {
public:
    explicit SdlVirtualPad(std::shared_ptr<Gamepads> pads) : pads_(std::move(pads)) {}
    ~SdlVirtualPad() override { plug(false); }

    // False for an unknown name, without plugging in. X, Y, Start and Back are accepted and reach
    // SDL, but Gamepads::handle gives them no key.
    bool setButton(const std::string& name, bool down) override {
        static const std::pair<const char*, SDL_GameControllerButton> buttons[] = {
            {"A", SDL_CONTROLLER_BUTTON_A},         {"B", SDL_CONTROLLER_BUTTON_B},
            {"X", SDL_CONTROLLER_BUTTON_X},         {"Y", SDL_CONTROLLER_BUTTON_Y},
            {"Start", SDL_CONTROLLER_BUTTON_START}, {"Back", SDL_CONTROLLER_BUTTON_BACK},
            {"Up", SDL_CONTROLLER_BUTTON_DPAD_UP},  {"Down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
            {"Left", SDL_CONTROLLER_BUTTON_DPAD_LEFT}, {"Right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT}};
        for (auto& [n, button] : buttons)
            if (name == n) {
                if (!plug(true)) return false;
                // The pad is declared with the controller's full range of buttons, so the enum
                // value serves directly as the button number.
                SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
                pads_->pump();
                return true;
            }
        return false;
    }

    bool setStick(Vec2 stick) override {
        if (!plug(true)) return false;
        // Clamped before the conversion, so 2.0 gives 32767 and does not overflow; 0.5 gives
        // 16383, the fraction being cut off.
        auto value = [](float v) { return static_cast<Sint16>(std::clamp(v, -1.0f, 1.0f) * kAxisMax); };
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, value(stick.x));
        // Turned over to SDL's downward y; handle() turns it back, so 1 is sent as -32767 and
        // arrives as 1.
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, value(-stick.y));
        pads_->pump();
        return true;
    }

    // Asking for the state it is already in succeeds without doing anything.
    bool plug(bool in) override {
        if (in == (joystick_ != nullptr)) return true;
        if (!in) {
            // The id is read before closing, as the joystick cannot be asked afterwards. Detaching
            // needs a device index, which may have moved since the pad was attached, so the loop
            // finds it again by id.
            SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
            SDL_JoystickClose(joystick_);
            joystick_ = nullptr;
            for (int i = 0; i < SDL_NumJoysticks(); ++i)
                if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
            // Delivers the removal, so Gamepads closes its controller and releases what the pad
            // held.
            pads_->pump();
            return true;
        }
        if (!pads_->start()) return false;
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Khana Kitchen test pad";
        int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) {
            Log::error(std::string("no virtual game controller: ") + SDL_GetError());
            return false;
        }
        joystick_ = SDL_JoystickOpen(index);
        if (!joystick_) {
            Log::error(std::string("the virtual game controller would not open: ") + SDL_GetError());
            // Takes the attached device back out, so that a failed plug leaves none behind and can
            // be tried again.
            SDL_JoystickDetachVirtual(index);
            return false;
        }
        // Lets Gamepads see the new device and open it before the first button or stick value is
        // set.
        pads_->pump();
        return true;
    }

private:
    std::shared_ptr<Gamepads> pads_;
    SDL_Joystick* joystick_ = nullptr;
};
#endif

}  // namespace

std::shared_ptr<automation::VirtualPad> makeVirtualPad(std::shared_ptr<Gamepads> pads) {
#if SDL_VERSION_ATLEAST(2, 24, 0)
    // Set before the pad can be plugged in, since real controllers are turned away at the moment
    // they are announced. Older SDL takes the other branch and returns nullptr, which callers must
    // expect.
    pads->virtualOnly(true);
    return std::make_shared<SdlVirtualPad>(std::move(pads));
#else
    (void)pads;
    return nullptr;
#endif
}

}  // namespace khana
