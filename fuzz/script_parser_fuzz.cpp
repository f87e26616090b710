// Feeds arbitrary bytes to the automation script parser: it must never crash, hang or read
// out of bounds, and whatever it accepts must come with line numbers inside the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/automation/script_parser.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = khana::automation::parseScript(text, "fuzz.play");
    long lines = 1;
    for (char c : text) lines += c == '\n';
    for (auto& l : parsed.script.lines)
        if (l.number < 1 || l.number > lines) std::abort();
    for (auto& e : parsed.errors) {
        if (e.line < 1 || e.line > lines || e.message.empty()) std::abort();
        (void)khana::automation::formatError(parsed.script.file, e);
    }
    return 0;
}
