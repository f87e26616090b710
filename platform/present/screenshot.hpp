#pragma once
#include <string>

struct SDL_Surface;

namespace khana {

class World;

// The game view's size in pixels, the size of every screenshot.
inline constexpr int kViewWidth = 1280;
inline constexpr int kViewHeight = 720;

// Draws the world's current frame with SDL's software renderer into a 1280 x 720 picture that
// stays owned by the screenshot renderer (valid until the next call); nullptr when the
// software renderer cannot start. The window's F12 and the headless `screenshot` both come
// through here, so the same state gives the same picture.
SDL_Surface* renderScreenshot(const World& world);

}  // namespace khana
