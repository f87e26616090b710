#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace khana {

class World;

// A packaged picture (a sprite of the manifest, drawn as the game draws it) as PNG bytes.
// Throws SceneFault for a name the manifest does not hold or a picture that cannot be drawn.
std::vector<std::uint8_t> encodeSpritePng(const std::string& sprite);

// F12: the world's current frame drawn as the headless `screenshot` draws it, kept in `folder`
// (empty: the player's pictures folder) under a name not taken yet, "khana-YYYYMMDD-HHMMSS.png"
// by the local time (then "... 2.png", ...), never over a file or through a link. With the
// world's services it flashes white and shows a notice with the file's name, or one saying it
// could not be saved. Returns the file, or empty.
std::filesystem::path saveScreenshot(World& world, const std::filesystem::path& folder = {});
// The name a screenshot taken now is given, without ".png".
std::string screenshotStem();

// Gives the world's picture share its PNG encoder, and its text share the desktop clipboard
// (used only in a window; headless runs record the text instead).
void connectDesktopSharing(World& world);

}  // namespace khana
