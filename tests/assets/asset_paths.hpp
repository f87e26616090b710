/*
 * Builds asset paths from the build's directory macros and reads JSON without throwing: a missing
 * or malformed file gives a discarded value, which callers must test for.
 */
#pragma once
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace khana::test {

inline std::string assetsDir() { return std::string(KHANA_SOURCE_DIR) + "/assets"; }
inline std::string generatedSoundsDir() { return std::string(KHANA_GENERATED_DIR) + "/sounds"; }

inline nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace khana::test
