#pragma once
#include <string>

namespace khana {

// A plain message in a small window of its own, for what a player started from the desktop
// menu would otherwise never see (it goes to standard error as well). Nothing happens where no
// window can be shown.
void tellPlayer(const std::string& title, const std::string& text);

}  // namespace khana
