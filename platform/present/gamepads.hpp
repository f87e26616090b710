#pragma once
#include <map>
#include <memory>

#include <SDL.h>

#include "platform/core/math.hpp"

namespace khana {

class World;

namespace automation {
class VirtualPad;
}

// Game controllers through SDL's controller API, plugged in and out while the game runs. SDL
// knows most pads by its own mapping database; SDL_GAMECONTROLLERCONFIG (mappings) and
// SDL_GAMECONTROLLERCONFIG_FILE (a gamecontrollerdb.txt) add more, as SDL reads them.
//
// A pad plays as the keys of the keyboard focus do: the D-pad is the arrows, the left stick
// too (past its dead zone, with the focus's repeat) and it moves the dates basket by how far
// it is pushed, A is Enter (held, it stirs), B is the back key. Start and the other buttons do
// nothing: they open nothing a child should not reach, and the grown-ups' side stays behind
// its question. With several pads, a key is held while any pad holds it; a pad unplugged
// lets go of all it held.
class Gamepads {
public:
    explicit Gamepads(World& world) : world_(world) {}
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's controller support; false (and a log line) when it cannot. The pads
    // already there arrive as plugged-in events.
    bool start();
    // Only pads that SDL made itself (the virtual pad of the tests), never a real one: a pad
    // on the machine running the tests must not play along.
    void virtualOnly(bool only) { virtualOnly_ = only; }
    // Takes the controller events (device added and removed, buttons, axes); false for any
    // other event.
    bool handle(const SDL_Event& e);
    // Headless: lets SDL update its joysticks and takes the controller events it made.
    void pump();
    int open() const { return static_cast<int>(pads_.size()); }

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        bool up = false, down = false, left = false, right = false, a = false, b = false;
        Vec2 stick{};  // x right, y up, -1..1
    };
    void feed();
    void close(SDL_JoystickID id);

    World& world_;
    std::map<SDL_JoystickID, Pad> pads_;
    bool started_ = false;
    bool virtualOnly_ = false;
    bool fedBack_ = false;
};

// A pad for scripts: SDL's virtual joystick, made a game controller and played through
// `pads` as a real one is (`pad A`, `pad stick X Y`). Null where SDL cannot make one.
std::shared_ptr<automation::VirtualPad> makeVirtualPad(std::shared_ptr<Gamepads> pads);

}  // namespace khana
