#include "platform/present/process_stats.hpp"

#include <chrono>
#include <fstream>
#include <string>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/heap.h>
#endif

namespace khana {

#ifdef __EMSCRIPTEN__

// In a page: the time since the page's navigation began (the browser's performance clock), and
// the WebAssembly heap, which only grows, for both the memory held and its peak.
double secondsSinceStart() { return emscripten_get_now() / 1000; }

double megabytes(const char*) { return static_cast<double>(emscripten_get_heap_size()) / (1024.0 * 1024.0); }

#else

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

#endif

}  // namespace khana
