#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace khana {

// Deepest nesting of arrays and objects a scene or prefab file may use. Deeper input is
// refused before parsing, so nothing downstream can recurse without bound.
inline constexpr int kMaxJsonDepth = 64;

// The largest file readTextFile takes: far beyond any scene or script of ours.
inline constexpr std::size_t kMaxTextFileBytes = 16u << 20;

// Reads a whole plain file of at most maxBytes; false (with the reason) when it cannot be
// read, is no plain file (a folder, a FIFO, a device) or is larger.
bool readTextFile(const std::string& path, std::string& text, std::string& error,
                  std::size_t maxBytes = kMaxTextFileBytes);

// "16 MB", "16 KB", "300 bytes", for messages about limits.
std::string sizeInWords(std::size_t bytes);

// Parses JSON text; nullopt (with the reason) on a syntax error or too deep a nesting.
std::optional<nlohmann::json> parseSceneJson(const std::string& text, std::string& error);

// A finite number that fits a float, else nullopt.
std::optional<float> floatValue(const nlohmann::json& j);

// "string", "number", "list", ... for messages.
std::string jsonKind(const nlohmann::json& j);

}  // namespace khana
