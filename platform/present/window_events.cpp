/*
 * Places the 16:9 game view in the window's output and feeds SDL events to the world in game-view
 * coordinates. Mouse positions go from window points to output pixels to view pixels, while
 * touches start as shares of the output. Both rest on the last setGeometry call, so it has to be
 * repeated when the view or the window changes size. Gamepads, when set, see an event first; the
 * caller gets a request only for quitting, fullscreen and screenshots.
 */
#include "platform/present/window_events.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"
#include "platform/present/gamepads.hpp"
#include "platform/present/screenshot.hpp"

namespace khana {

// The smaller of the two ratios decides the size, so neither side overflows: an output of 1600 x
// 1200 gives a view of 1600 x 900 at 0, 150. The view is at least one pixel each way, since
// fromOutputPixel divides by its size.
SDL_Rect fitGameView(int outputW, int outputH) {
    outputW = std::max(1, outputW);
    outputH = std::max(1, outputH);
    double scale = std::min(static_cast<double>(outputW) / kViewWidth, static_cast<double>(outputH) / kViewHeight);
    int w = std::max(1, static_cast<int>(std::lround(kViewWidth * scale)));
    int h = std::max(1, static_cast<int>(std::lround(kViewHeight * scale)));
    return {(outputW - w) / 2, (outputH - h) / 2, w, h};
}

// A window 1280 points wide with an output 2560 pixels wide gives a point scale of 2. The view is
// taken as it is, so its width and height must not be zero.
void WindowEvents::setGeometry(const SDL_Rect& view, int outputW, int outputH, int windowW, int windowH) {
    view_ = view;
    outputW_ = static_cast<float>(std::max(1, outputW));
    outputH_ = static_cast<float>(std::max(1, outputH));
    pointScaleX_ = outputW_ / static_cast<float>(std::max(1, windowW));
    pointScaleY_ = outputH_ / static_cast<float>(std::max(1, windowH));
}

// A point on the bars comes out below zero or beyond the view's size; nothing is clamped here.
Vec2 WindowEvents::fromOutputPixel(float x, float y) const {
    return {(x - static_cast<float>(view_.x)) * kViewWidth / static_cast<float>(view_.w),
            (y - static_cast<float>(view_.y)) * kViewHeight / static_cast<float>(view_.h)};
}

Vec2 WindowEvents::fromWindowPoint(float x, float y) const { return fromOutputPixel(x * pointScaleX_, y * pointScaleY_); }

std::optional<NavKey> navKeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP: return NavKey::Up;
        case SDLK_DOWN: return NavKey::Down;
        case SDLK_LEFT: return NavKey::Left;
        case SDLK_RIGHT: return NavKey::Right;
        case SDLK_TAB: return NavKey::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return NavKey::Enter;
        case SDLK_SPACE: return NavKey::Space;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return NavKey::Shift;
        default: return std::nullopt;
    }
}

// Gives a finger a small number for as long as it is down. With 0 and 1 held and 0 lifted, the
// next new finger gets 0 again. An unknown id without allocate gives -2, which stays apart from
// the mouse's -1.
int WindowEvents::fingerFor(SDL_FingerID id, bool allocate) {
    if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
    if (!allocate) return -2;
    // The lowest number no finger holds now.
    int n = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [n](auto& f) { return f.second == n; })) ++n;
    return fingers_[id] = n;
}

WindowEvents::Request WindowEvents::handle(const SDL_Event& e) {
    // Without an input system the key, mouse and touch input is dropped, but quitting, focus and
    // the F11 and F12 requests still work.
    auto* input = world_.system<InputSystem>();
    if (pads_ && pads_->handle(e)) return Request::None;
    switch (e.type) {
        case SDL_QUIT:
            world_.quit();
            return Request::Quit;
        case SDL_WINDOWEVENT:
            // Minimised, the game stands still as it does without the focus, whether or not
            // the desktop also takes the focus away; brought back, it goes on once it has it.
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: world_.setFocus(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: world_.setFocus(true); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    // Being restored or shown does not mean having the focus, so the window's
                    // flags are asked before the game goes on.
                    if (SDL_Window* w = SDL_GetWindowFromID(e.window.windowID); w && (SDL_GetWindowFlags(w) & SDL_WINDOW_INPUT_FOCUS))
                        world_.setFocus(true);
                    break;
                default: break;
            }
            return Request::None;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                if (input) input->setBackKey(down);
            } else if (std::optional<NavKey> nav = navKeyOf(key)) {
                // The focus repeats a held arrow itself, on game time: the system's repeats
                // are left out.
                if (input && !e.key.repeat) input->setKey(*nav, down);
            } else if (down && !e.key.repeat && key == SDLK_F11) {
                return Request::ToggleFullscreen;
            } else if (down && !e.key.repeat && key == SDLK_F12) {
                return Request::Screenshot;
            }
            return Request::None;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !input) return Request::None;
            mouse_ = fromWindowPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // Motion carries the button state kept from the last press or release.
            input->setMouse(mouse_, mouseHeld_);
            return Request::None;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !input) return Request::None;
            mouseHeld_ = e.type == SDL_MOUSEBUTTONDOWN;
            mouse_ = fromWindowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            input->setMouse(mouse_, mouseHeld_);
            return Request::None;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!input) return Request::None;
            // Finger positions are shares of the window, whatever its pixel density.
            Vec2 at = fromOutputPixel(e.tfinger.x * outputW_, e.tfinger.y * outputH_);
            int finger = fingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (finger < 0) return Request::None;  // a finger we never saw go down
            if (e.type == SDL_FINGERDOWN) {
                input->touchDown(finger, at);
            } else if (e.type == SDL_FINGERMOTION) {
                input->touchMove(finger, at);
            } else {
                // touchUp takes no position, so the finger is first moved to where it lifted; its
                // number is freed last, for the next touch.
                input->touchMove(finger, at);
                input->touchUp(finger);
                fingers_.erase(e.tfinger.fingerId);
            }
            return Request::None;
        }
        default: return Request::None;
    }
}

}  // namespace khana
