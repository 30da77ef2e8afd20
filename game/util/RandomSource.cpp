/*
 * Answers random 32-bit values from the queue while it lasts, then from the generator, and reports
 * each one to the observer.
 */
#include "game/util/RandomSource.h"

RandomSource& RandomSource::shared() {
    static RandomSource source;
    return source;
}

// The standard's default seed for mt19937, so without seeding every run draws the same sequence.
RandomSource::RandomSource() : generator_(5489u) {}

uint32_t RandomSource::next() {
    uint32_t value;
    // A queued value leaves the generator untouched, so its sequence resumes where it stopped.
    if (!queue_.empty()) {
        value = queue_.front();
        queue_.pop_front();
    } else {
        value = static_cast<uint32_t>(generator_());
    }
    if (observer_)
        observer_(value);
    return value;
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
