#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <vector>

// The game's one uniform 32-bit random source (touch-down points, the lucky lot draw). Values
// queued by a script or a test come first, in order; after them a seeded generator answers, so
// a run is reproducible from its seed and queue. Production seeds it from the platform.
class RandomSource {
public:
    static RandomSource& shared();

    uint32_t next();

    // Values answered before the generator, first in first out.
    void queue(const std::vector<uint32_t>& values);
    void clearQueue();
    std::size_t queued() const { return queue_.size(); }

    // Restarts the generator from this seed (the queue is kept).
    void seed(uint64_t seed);
    // Seeds from std::random_device (the platform's entropy source).
    void seedFromPlatform();

    // Told every value answered, queued or generated (a host recording the session); empty to
    // stop.
    using Observer = std::function<void(uint32_t)>;
    void setObserver(Observer observer) { observer_ = std::move(observer); }

private:
    RandomSource();

    std::deque<uint32_t> queue_;
    std::mt19937 generator_;
    Observer observer_;
};
