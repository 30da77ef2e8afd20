#include "game/play/AwayTime.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct AwayCase {
    int64_t seconds;
    int64_t feverSeconds;
    uint32_t ticks;
};

class AwayTicks : public ::testing::TestWithParam<AwayCase> {};

TEST_P(AwayTicks, OnePerThreeSecondsTwoPerFeverSecondAtMostTheCap) {
    const AwayCase& c = GetParam();
    EXPECT_EQ(AwayTime::ticks(c.seconds, c.feverSeconds), c.ticks)
        << c.seconds << " s away, " << c.feverSeconds << " s of fever";
}

INSTANTIATE_TEST_SUITE_P(
    Absences, AwayTicks,
    ::testing::Values(
        AwayCase{0, 0, 0}, AwayCase{2, 0, 0}, AwayCase{3, 0, 1}, AwayCase{30, 0, 10},
        AwayCase{31, 0, 10}, AwayCase{1000, 0, 333}, AwayCase{100, 20, 66}, AwayCase{10, 10, 20},
        // 100 days is 2,880,000 ticks: the cap holds.
        AwayCase{8'640'000, 0, AwayTime::kTickCap}, AwayCase{7'776'000, 0, AwayTime::kTickCap},
        AwayCase{7'775'997, 0, AwayTime::kTickCap - 1}, AwayCase{INT64_MAX, 0, AwayTime::kTickCap},
        // The cap is on fever and normal ticks together: 60 + 2,591,990 and 40 + 2,879,993.
        AwayCase{7'776'000, 30, AwayTime::kTickCap}, AwayCase{8'640'000, 20, AwayTime::kTickCap},
        AwayCase{INT64_MAX, INT64_MAX, AwayTime::kTickCap},
        // Time that ran backwards is no time away, never a wrapped count.
        AwayCase{-1, 0, 0}, AwayCase{-3000, 0, 0}, AwayCase{INT64_MIN, 0, 0}));

}  // namespace
