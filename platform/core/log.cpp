/*
 * Sends each log line to stderr and then to the registered listeners, with the quiet flag
 * silencing stderr alone.
 */
#include "platform/core/log.hpp"

#include <cstdio>

namespace khana {

namespace {
bool g_quiet = false;
int g_next_id = 1;
}  // namespace

// Created on first use, so a listener can be added even while static objects of other files are
// still being constructed.
std::vector<Log::Entry>& Log::listeners() {
    static std::vector<Entry> all;
    return all;
}

void Log::write(LogLevel level, const std::string& text) {
    if (!g_quiet) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
    }
    auto copy = listeners();  // a listener may remove itself
    for (auto& e : copy) e.fn(level, text);
}

// Ids count upwards and are not handed out again, so removing an old id twice cannot hit a newer
// listener.
int Log::addListener(Listener l) {
    int id = g_next_id++;
    listeners().push_back({id, std::move(l)});
    return id;
}

void Log::removeListener(int id) {
    auto& all = listeners();
    std::erase_if(all, [id](const Entry& e) { return e.id == id; });
}

void Log::setQuiet(bool quiet) { g_quiet = quiet; }

}  // namespace khana
