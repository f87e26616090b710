#pragma once
#include <optional>
#include <string>

namespace khana {

// Where the window stands on the desktop and how big it is, in window points.
struct WindowPlace {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const WindowPlace&) const = default;
};

// The place kept from the last run ("x y w h" in one line); none when the file is missing or
// does not hold a sensible place.
std::optional<WindowPlace> readWindowPlace(const std::string& file);
// Keeps the place for the next run: written beside and renamed over the file, so a run that
// stops half-way leaves the old place.
bool writeWindowPlace(const std::string& file, const WindowPlace& place);

// The first window's place on a desktop whose usable area (without its panels) is `usable`:
// the remembered one while it still lies wholly in that area; otherwise the wanted size, made
// smaller as a whole (the game's shape kept) until it fits, centred. With no usable area
// known, the wanted size at 0, 0 (the caller centres it).
WindowPlace firstWindowPlace(const std::optional<WindowPlace>& remembered, int wantW, int wantH, const WindowPlace& usable);

}  // namespace khana
