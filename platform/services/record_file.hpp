#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace khana {

// Small files the services keep for themselves (the consent record, the rate prompt's answer,
// the shared picture). Reads refuse anything larger than `maxBytes`; writes go to a fresh
// temporary file beside the target, opened without following links, then renamed over it, so
// a crash leaves the old file or the new one and never half of one.
std::optional<std::string> readSmallFile(const std::filesystem::path& file, std::size_t maxBytes = 4096);
// Creates the folder (mode 700) when needed. Returns false with `problem` set when it cannot.
bool writeFileAtomically(const std::filesystem::path& file, const void* data, std::size_t size, std::string& problem);
inline bool writeFileAtomically(const std::filesystem::path& file, const std::string& text, std::string& problem) {
    return writeFileAtomically(file, text.data(), text.size(), problem);
}

// Writes a new file into `dir` named `stem`.ext, else `stem` 2.ext, `stem` 3.ext, ...: the
// first name that nothing (not even a link) holds yet. The file appears whole under its name
// (written beside it first, then linked in without replacing anything) and an existing file
// or link is never written through. Returns the path, or empty with `problem` set.
std::filesystem::path writeNewFile(const std::filesystem::path& dir, const std::string& stem, const std::string& ext,
                                   const void* data, std::size_t size, std::string& problem);

// Removes from `dir` (not below it) the temporary files that writes of games no longer running
// left behind when they were killed mid-write: NAME.tmp-PID-N whose process is gone.
void removeStaleTemporaries(const std::filesystem::path& dir);

// "key=value" lines, as the records are written.
std::optional<std::string> recordValue(const std::string& record, const std::string& key);

}  // namespace khana
