/*
 * Reads figures about this process from Linux's /proc text files, afresh on each call, with no
 * state kept between calls.
 */
#include "platform/present/process_stats.hpp"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace khana {

double secondsSinceStart() {
    std::ifstream stat("/proc/self/stat"), up("/proc/uptime");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    double uptime = 0;
    up >> uptime;
    // Field 22 (start time in clock ticks) counts from the end of the command name.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    // What follows the name begins at field 3, so 19 reads leave the stream just before field 22.
    for (int i = 3; i < 22 && rest >> field;) ++i;
    unsigned long long ticks = 0;
    rest >> ticks;
    long hz = sysconf(_SC_CLK_TCK);
    return hz > 0 && ticks > 0 ? uptime - static_cast<double>(ticks) / static_cast<double>(hz) : 0;
}

double megabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string key = std::string(field) + ":";
    // The kernel writes kB: a line "VmRSS: 204800 kB" gives 200, as stod skips the blanks and
    // stops at the unit.
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024;
    return 0;
}

}  // namespace khana
