/*
 * Keeps the window's place in a small text file and picks the place for the next start. A place
 * read back is only checked for plausible numbers; firstWindowPlace then decides whether it still
 * fits the desktop.
 */
#include "platform/present/window_place.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace khana {

namespace {
constexpr int kSmallest = 320;
constexpr int kLargest = 100000;
}  // namespace

std::optional<WindowPlace> readWindowPlace(const std::string& file) {
    std::ifstream in(file);
    WindowPlace p;
    if (!(in >> p.x >> p.y >> p.w >> p.h)) return std::nullopt;
    // x and y may be negative, as on a screen left of the main one. The smallest height is 320 * 9
    // / 16 = 180.
    bool sensible = p.w >= kSmallest && p.h >= kSmallest * 9 / 16 && p.w <= kLargest && p.h <= kLargest &&
                    std::abs(p.x) <= kLargest && std::abs(p.y) <= kLargest;
    return sensible ? std::optional(p) : std::nullopt;
}

bool writeWindowPlace(const std::string& file, const WindowPlace& place) {
    std::string part = file + ".part";
    {
        std::ofstream out(part, std::ios::trunc);
        out << place.x << ' ' << place.y << ' ' << place.w << ' ' << place.h << '\n';
        if (!out.flush()) return false;
    }
    // The inner block has closed the file by now, before it is renamed.
    std::error_code ec;
    std::filesystem::rename(part, file, ec);
    if (ec) std::filesystem::remove(part, ec);
    return !ec;
}

WindowPlace firstWindowPlace(const std::optional<WindowPlace>& remembered, int wantW, int wantH, const WindowPlace& usable) {
    if (remembered && remembered->x >= usable.x && remembered->y >= usable.y &&
        remembered->x + remembered->w <= usable.x + usable.w && remembered->y + remembered->h <= usable.y + usable.h)
        return *remembered;
    if (usable.w <= 0 || usable.h <= 0) return {0, 0, wantW, wantH};
    // 1280 x 720 wanted in 1024 x 700 gives a scale of 0.8, so 1024 x 576. The smallest size wins
    // over fitting.
    double scale = std::min({1.0, static_cast<double>(usable.w) / wantW, static_cast<double>(usable.h) / wantH});
    int w = std::max(kSmallest, static_cast<int>(wantW * scale));
    int h = std::max(kSmallest * 9 / 16, static_cast<int>(wantH * scale));
    return {usable.x + (usable.w - w) / 2, usable.y + (usable.h - h) / 2, w, h};
}

}  // namespace khana
