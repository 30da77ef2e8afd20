#pragma once

#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kSampleRate = 44100;

// One synthesised sound effect: its path under the content root and its mono samples in
// [-1, 1]. Each effect has its own pitch and envelope so they are told apart by ear.
struct Effect {
    std::string path;
    std::vector<float> samples;
    int milliseconds() const { return static_cast<int>(samples.size() * 1000 / kSampleRate); }
};

// The five effects, in the order the game preloads them.
std::vector<Effect> synthesiseEffects();

}  // namespace assetgen
