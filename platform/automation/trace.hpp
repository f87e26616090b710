#pragma once
#include <fstream>
#include <string>

#include "platform/automation/recorder.hpp"

namespace khana::automation {

// One JSON object per line: {"frame": N, "t": SECONDS, "event": KIND, ...the kind's fields}.
std::string traceLine(const Event& e);

// Writes the trace file as events happen, each line flushed so a crash keeps what came before.
class TraceFile {
public:
    explicit TraceFile(const std::string& path);
    bool ok() const { return out_.good(); }
    void write(const Event& e);

private:
    std::ofstream out_;
};

}  // namespace khana::automation
