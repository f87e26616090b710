#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace khana {

class World;

// A packaged picture (a sprite of the manifest, drawn as the game draws it) as PNG bytes.
// Throws SceneFault for a name the manifest does not hold or a picture that cannot be drawn.
std::vector<std::uint8_t> encodeSpritePng(const std::string& sprite);

// Gives the world's picture share its PNG encoder, and its text share the desktop clipboard
// (used only in a window; headless runs record the text instead).
void connectDesktopSharing(World& world);

}  // namespace khana
