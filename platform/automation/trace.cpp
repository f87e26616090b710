#include "platform/automation/trace.hpp"

#include <cmath>

namespace khana::automation {

std::string traceLine(const Event& e) {
    nlohmann::ordered_json j;
    j["frame"] = e.frame;
    j["t"] = std::round(e.t * 1e6) / 1e6;
    j["event"] = e.kind;
    if (e.fields.is_object())
        for (auto& [k, v] : e.fields.items()) j[k] = v;
    // Log lines and names may hold any bytes; a trace line must stay valid JSON.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

TraceFile::TraceFile(const std::string& path) : out_(path, std::ios::out | std::ios::trunc) {}

void TraceFile::write(const Event& e) {
    out_ << traceLine(e) << '\n';
    out_.flush();
}

}  // namespace khana::automation
