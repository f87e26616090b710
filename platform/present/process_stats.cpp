#include "platform/present/process_stats.hpp"

#include <chrono>
#include <fstream>
#include <string>

namespace khana {

namespace {
// Taken while the program's own code is set up, before main: a script that builds and then
// hands its process over to the game (./run-game execs it) would otherwise count its build
// too, as the kernel's record of the process's start does.
const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();
}  // namespace

double secondsSinceStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - programStart).count();
}

double megabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string key = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024;
    return 0;
}

}  // namespace khana
