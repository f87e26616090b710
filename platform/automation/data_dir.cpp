/*
 * Works out where the game keeps its data from the environment, and ties a temporary folder's life
 * to an object.
 */
#include "platform/automation/data_dir.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <stdlib.h>

#include "platform/core/home_folder.hpp"

namespace khana {

std::string defaultDataDir() {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "khana-kitchen").string();
    fs::path home = homeFolder();
    if (!home.empty()) return (home / ".local" / "share" / "khana-kitchen").string();
    return "";
}

TempDir::TempDir() {
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "khana-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    // mkdtemp fills in the X's in place, so it needs a writable buffer ending in a null; if it
    // fails, path_ stays empty.
    buf.push_back('\0');
    if (::mkdtemp(buf.data())) path_ = buf.data();
}

TempDir::~TempDir() {
    if (path_.empty()) return;
    // With an error_code, a failed removal is passed over instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace khana
