#pragma once
#include <string>

namespace khana {

// The game's own data folder: $XDG_DATA_HOME/khana-kitchen, else ~/.local/share/khana-kitchen,
// home being $HOME or the user's entry in the password database. Empty when neither says.
std::string defaultDataDir();

// A fresh private folder (mode 0700) under the system's temporary folder, removed with
// everything in it when this goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }  // empty when it could not be made

private:
    std::string path_;
};

}  // namespace khana
