/*
 * Checks that RandomSource hands out queued values first, in order, and then repeats the sequence
 * of its seed.
 */
#include "game/util/RandomSource.h"

#include <gtest/gtest.h>

TEST(RandomSource, QueuedValuesComeFirstThenTheSeededGeneratorRepeats) {
    RandomSource& random = RandomSource::shared();
    // The source is shared, so values queued earlier would come out first.
    random.clearQueue();
    random.seed(42);
    const uint32_t first = random.next();
    const uint32_t second = random.next();

    random.seed(42);
    random.queue({7, 0xFFFFFFFFu});
    EXPECT_EQ(random.queued(), 2u);
    EXPECT_EQ(random.next(), 7u);
    EXPECT_EQ(random.next(), 0xFFFFFFFFu);
    EXPECT_EQ(random.next(), first);
    EXPECT_EQ(random.next(), second);
}
