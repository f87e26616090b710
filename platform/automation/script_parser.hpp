#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/script.hpp"

namespace khana::automation {

// Limits that keep a script finite and its numbers in range: a day of game time, and
// world points well outside any scene.
inline constexpr double kMaxSeconds = 86400;
inline constexpr long kMaxFrames = 86400L * 60;
inline constexpr double kMaxCoordinate = 1e6;

struct ParsedScript {
    Script script;
    std::vector<ScriptError> errors;  // one per malformed line, in line order
    bool ok() const { return errors.empty(); }
};

// Reads a whole script. Every line is checked, so all malformed lines are reported at once
// and before anything plays. Never throws.
ParsedScript parseScript(std::string_view text, const std::string& file);

// "FILE:LINE: message"
std::string formatError(const std::string& file, const ScriptError& error);

}  // namespace khana::automation
