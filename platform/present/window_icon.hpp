#pragma once
#include <string_view>

#include "platform/present/sdl_libraries.hpp"

namespace khana {

// The game's icon as the desktop's menu shows it (packaging/icon.svg, built into the program,
// so a window finds it wherever the game's files are).
std::string_view windowIconSvg();
// The icon drawn side x side pixels, for the window's title bar and task switcher; none when
// it cannot be drawn.
SurfacePtr windowIcon(int side);

}  // namespace khana
