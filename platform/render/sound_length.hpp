#pragma once
#include <functional>
#include <optional>
#include <string>

namespace khana {

class AssetManifest;

// Seconds a WAV or Ogg (Vorbis or Opus) file lasts, read from its headers alone, so the
// headless engine knows clip lengths without an audio device. Nothing, with the reason, when
// the file cannot be read or is not such a file.
std::optional<double> soundFileLength(const std::string& path, std::string& why);
// The same for bytes already in memory.
std::optional<double> soundDataLength(const std::string& bytes, std::string& why);

// What AudioSystem::clipLength wants: the length of a named sound of the manifest. A name the
// manifest lacks throws SceneFault; a file that cannot be read is logged once and lasts 1 s.
std::function<double(const std::string&)> clipLengthsOf(const AssetManifest& manifest);

}  // namespace khana
