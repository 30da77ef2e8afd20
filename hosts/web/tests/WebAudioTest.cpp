// The web audio engine in a real browser, driven by audio_test.html: a short WAV written into the
// content, a file the browser cannot decode, a missing one.
#include <emscripten.h>

#include <sys/stat.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/audio/web/WebAudioEngine.h"
#include "engine/res/FileUtils.h"

// Both counters are read straight from the page's PlumvaleAudio object, so a test sees what the
// script side holds and not what the C++ engine believes.
EM_JS(int, audio_started, (), { return PlumvaleAudio.started; });
EM_JS(int, audio_playing, (), { return PlumvaleAudio.count; });

namespace {

// Null until t_open has run, so the page must call t_open before any export that plays, preloads,
// pauses or stops.
std::unique_ptr<engine::WebAudioEngine> audio;

// Writes the low byte first, as WAV wants: put(wav, 8000, 4) appends 40 1f 00 00.
void put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// 0.2 s of a 440 Hz tone, 8 kHz mono 16-bit PCM.
std::vector<uint8_t> toneWav() {
    const uint32_t rate = 8000, samples = rate / 5;
    std::vector<uint8_t> wav;
    for (char c : std::string("RIFF"))
        wav.push_back(static_cast<uint8_t>(c));
    // The RIFF size leaves out its own eight leading bytes: 1600 samples give 36 + 3200 = 3236 in
    // a file of 3244 bytes.
    put(wav, 36 + samples * 2, 4);
    for (char c : std::string("WAVEfmt "))
        wav.push_back(static_cast<uint8_t>(c));
    put(wav, 16, 4);
    put(wav, 1, 2);
    put(wav, 1, 2);
    put(wav, rate, 4);
    put(wav, rate * 2, 4);
    put(wav, 2, 2);
    put(wav, 16, 2);
    for (char c : std::string("data"))
        wav.push_back(static_cast<uint8_t>(c));
    put(wav, samples * 2, 4);
    // The step 0.3456 is 2 pi * 440 / 8000 radians per sample. Going through int16_t keeps the
    // two's complement bits of negative samples.
    for (uint32_t i = 0; i < samples; ++i)
        put(wav, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.3456))), 2);
    return wav;
}

void write(const char* path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path, "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE int t_open() {
    // The folders come first because fopen creates a file but not its parents. The results are
    // ignored, so folders left by an earlier call do no harm.
    mkdir("/content", 0755);
    mkdir("/content/sounds", 0755);
    write("/content/sounds/tone.wav", toneWav());
    write("/content/sounds/broken.ogg", std::vector<uint8_t>(600, 0x5a));
    engine::FileUtils::getInstance().setContentRoot("/content");
    audio = std::make_unique<engine::WebAudioEngine>();
    return audio->isSilent() ? 0 : 1;
}
EMSCRIPTEN_KEEPALIVE unsigned t_play(const char* path) {
    return audio->playEffect(path);
}
EMSCRIPTEN_KEEPALIVE void t_preload(const char* path) {
    audio->preloadEffect(path);
}
EMSCRIPTEN_KEEPALIVE void t_pause(int paused) {
    paused ? audio->pauseAllEffects() : audio->resumeAllEffects();
}
EMSCRIPTEN_KEEPALIVE void t_stop() {
    audio->stopAllEffects();
}
EMSCRIPTEN_KEEPALIVE int t_started() {
    return audio_started();
}
EMSCRIPTEN_KEEPALIVE int t_playing() {
    return audio_playing();
}
}

int main() {
    return 0;
}
