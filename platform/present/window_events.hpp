#pragma once
#include <map>
#include <optional>

#include <SDL.h>

#include "platform/core/math.hpp"
#include "platform/input/input_system.hpp"

namespace khana {

class World;
class Gamepads;

// The 16:9 game view fitted into an output of w x h pixels: as large as fits, centred, with
// bars on the other sides.
SDL_Rect fitGameView(int outputW, int outputH);

// The key of the keyboard focus an SDL key is: the arrows, Tab, Enter (either), Space and
// Shift (either); nothing for any other.
std::optional<NavKey> navKeyOf(SDL_Keycode key);

// Turns window events into the engine's input: the mouse (finger -1) and touches in game-view
// pixels, the back key (Escape, the platform back button), the keys of the focus, focus, and the close button. A
// mouse event that SDL made up from a touch is dropped, so a tap arrives once, as a touch.
class WindowEvents {
public:
    enum class Request { None, Quit, ToggleFullscreen, Screenshot };

    explicit WindowEvents(World& world) : world_(world) {}

    // Where the game view sits: in output pixels, for an output of outputW x outputH pixels
    // shown in a window of windowW x windowH points (they differ on high-DPI screens).
    void setGeometry(const SDL_Rect& view, int outputW, int outputH, int windowW, int windowH);
    // Game-view pixels of a point given in window points.
    Vec2 fromWindowPoint(float x, float y) const;

    // Controller events go to these pads (none: they are dropped).
    void setGamepads(Gamepads* pads) { pads_ = pads; }

    // Feeds the event to the world; returns what the window itself should do.
    Request handle(const SDL_Event& e);

private:
    Vec2 fromOutputPixel(float x, float y) const;
    int fingerFor(SDL_FingerID id, bool allocate);

    World& world_;
    Gamepads* pads_ = nullptr;
    SDL_Rect view_{0, 0, 1280, 720};
    float outputW_ = 1280, outputH_ = 720;
    float pointScaleX_ = 1, pointScaleY_ = 1;  // output pixels per window point
    std::map<SDL_FingerID, int> fingers_;
    bool mouseHeld_ = false;
    Vec2 mouse_{};
};

}  // namespace khana
