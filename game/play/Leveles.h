#pragma once

#include <array>

#include "game/core/FarmCore.h"

// The farm level, 1 to 6, derived from the farm's total score. It picks the city background
// and the factory picture.
enum LEVELES : int {
    LEVEL_1 = 1,
    LEVEL_2 = 2,
    LEVEL_3 = 3,
    LEVEL_4 = 4,
    LEVEL_5 = 5,
    LEVEL_6 = 6,
};

// The totals at which each level begins; the first row the total reaches wins.
struct LevelThreshold {
    LEVELES level;
    long long total;
};

struct LevelTable {
    static constexpr LEVELES kMaxLevel = LEVEL_6;

    // The Japan and Zimbabwe farms.
    static constexpr std::array<LevelThreshold, 5> kCity{{
        {LEVEL_6, 10000000000000000LL},
        {LEVEL_5, 1000000000000LL},
        {LEVEL_4, 100000000LL},
        {LEVEL_3, 100000LL},
        {LEVEL_2, 1000LL},
    }};
    // The Edo farm goes from level 4 straight to 6.
    static constexpr std::array<LevelThreshold, 4> kEdo{{
        {LEVEL_6, 10000000000000000LL},
        {LEVEL_4, 100000000000LL},
        {LEVEL_3, 1000000LL},
        {LEVEL_2, 1000LL},
    }};

    static constexpr LEVELES levelOf(FarmCore::FARM_TYPE farm, long long totalScore) {
        if (farm == FarmCore::JAPAN || farm == FarmCore::ZIMBABWE)
            return firstReached(kCity, totalScore);
        return firstReached(kEdo, totalScore);
    }

private:
    template <std::size_t N>
    static constexpr LEVELES firstReached(const std::array<LevelThreshold, N>& rows,
                                          long long totalScore) {
        for (const LevelThreshold& row : rows) {
            if (totalScore >= row.total)
                return row.level;
        }
        return LEVEL_1;
    }
};
