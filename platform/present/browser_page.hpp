#pragma once
#include <functional>

#include "platform/present/window.hpp"

namespace khana {

// The game in a browser page: the window stepped once per frame from the browser's own frame
// timer (the page's code must return to the browser between frames). `ended` is called with
// the exit status when the window closes (the player cannot close a page, but a demo script
// ends). Returns at once; the page goes on running the game.
void runWindowInPage(std::function<World*()> makeWorld, WindowOptions options, int noWorldStatus,
                     std::function<void(int status)> ended);

// Tells the page that the game is done (a played script has ended) with this exit status; the
// page keeps the saved data first, then reports it to whoever drives it.
void reportEndToPage(int status);

}  // namespace khana
