#pragma once
#include <filesystem>

namespace khana {

// The player's home folder: $HOME when it is an absolute path, else the user's entry in the
// password database (a desktop session started without HOME still has one). Empty when
// neither gives an absolute path.
std::filesystem::path homeFolder();

}  // namespace khana
