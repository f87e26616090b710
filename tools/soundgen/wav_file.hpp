#pragma once
#include <string>
#include <vector>

namespace khana::soundgen {

// Writes samples in -1..1 as a 16-bit mono PCM WAV file; values outside the range are clipped.
// Returns false when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate);

}  // namespace khana::soundgen
