#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Encodes mono samples as Ogg Vorbis. The stream serial number is fixed, so the same samples
// give the same bytes on every run. Answers false when the encoder or the file fails.
bool writeOggVorbis(const std::string& path, const std::vector<float>& samples, int sampleRate,
                    const std::string& title);

}  // namespace assetgen
