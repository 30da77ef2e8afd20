#include "tools/assetgen/Effects.h"

#include <cmath>
#include <cstdint>
#include <functional>

#include "tools/assetgen/ContentNames.h"

namespace assetgen {

namespace {

constexpr double kTwoPi = 2 * M_PI;

std::vector<float> render(double seconds, const std::function<double(double)>& voice) {
    std::vector<float> out(static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // A 2 ms fade at both ends keeps the edges free of clicks.
        double edge = std::min({1.0, t / 0.002, (seconds - t) / 0.002});
        out[i] = static_cast<float>(std::clamp(voice(t) * edge, -1.0, 1.0));
    }
    return out;
}

double decay(double t, double attack, double tau) {
    return t < attack ? t / attack : std::exp(-(t - attack) / tau);
}

// A button press: a short bright tick.
std::vector<float> pushButton() {
    return render(0.12, [](double t) {
        double f = 1320;
        return 0.55 * decay(t, 0.003, 0.025) *
               (std::sin(kTwoPi * f * t) + 0.3 * std::sin(kTwoPi * 2 * f * t));
    });
}

// A factory throwing coins: a falling, slightly growling sweep.
std::vector<float> make() {
    return render(0.42, [](double t) {
        double phase = kTwoPi * (880 * t - 0.5 * 1500 * t * t);  // 880 Hz falling to ~250 Hz
        return 0.5 * decay(t, 0.01, 0.15) * std::tanh(2.5 * std::sin(phase));
    });
}

// A coin reaching the score: a tiny high ping.
std::vector<float> scoreCountUp() {
    return render(
        0.10, [](double t) { return 0.45 * decay(t, 0.002, 0.018) * std::sin(kTwoPi * 2637 * t); });
}

// A purchase: two bell notes, the second one ringing on.
std::vector<float> buy() {
    return render(0.40, [](double t) {
        double f = t < 0.08 ? 988 : 1319;
        double local = t < 0.08 ? t : t - 0.08;
        double bell = std::sin(kTwoPi * f * t) + 0.4 * std::sin(kTwoPi * 2.76 * f * t);
        return 0.4 * decay(local, 0.002, t < 0.08 ? 0.05 : 0.12) * bell;
    });
}

// Travel: a rising airy whoosh, noise under a climbing tone.
std::vector<float> air() {
    std::uint32_t noise = 0x2545F491u;
    double low = 0;
    return render(0.60, [&noise, &low](double t) {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        double white = (noise & 0xffff) / 32768.0 - 1;
        low += (white - low) * 0.08;  // a soft low-pass keeps the hiss gentle
        double swell = std::sin(M_PI * t / 0.6);
        double phase = kTwoPi * (300 * t + 0.5 * 1500 * t * t);  // 300 Hz rising to 1200 Hz
        return swell * (0.5 * low + 0.25 * std::sin(phase));
    });
}

}  // namespace

std::vector<Effect> synthesiseEffects() {
    static_assert(countOf(kSoundEffects) == 5);
    return {
        {kSoundEffects[0], pushButton()},   {kSoundEffects[1], make()},
        {kSoundEffects[2], scoreCountUp()}, {kSoundEffects[3], buy()},
        {kSoundEffects[4], air()},
    };
}

}  // namespace assetgen
