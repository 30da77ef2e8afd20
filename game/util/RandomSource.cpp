#include "game/util/RandomSource.h"

RandomSource& RandomSource::shared() {
    static RandomSource source;
    return source;
}

RandomSource::RandomSource() : generator_(5489u) {}

uint32_t RandomSource::next() {
    if (!queue_.empty()) {
        const uint32_t value = queue_.front();
        queue_.pop_front();
        return value;
    }
    return static_cast<uint32_t>(generator_());
}

void RandomSource::queue(const std::vector<uint32_t>& values) {
    queue_.insert(queue_.end(), values.begin(), values.end());
}

void RandomSource::clearQueue() {
    queue_.clear();
}

void RandomSource::seed(uint64_t seed) {
    std::seed_seq sequence{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
    generator_.seed(sequence);
}

void RandomSource::seedFromPlatform() {
    std::random_device device;
    seed((static_cast<uint64_t>(device()) << 32) | device());
}
