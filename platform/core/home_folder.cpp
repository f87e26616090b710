/*
 * Looks for the home folder in the environment first and in the password database second,
 * accepting only an absolute path from either.
 */
#include "platform/core/home_folder.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace khana {

std::filesystem::path homeFolder() {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || home[0] != '/') return {};
    return home;
}

}  // namespace khana
