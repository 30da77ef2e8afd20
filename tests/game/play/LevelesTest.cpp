/*
 * Checks the mapping from a farm and its total to a level against one shared table, where each
 * total carries the level expected for Japan and Zimbabwe and the one for Edo. Both tests walk the
 * same rows, so a row added to the table is checked for the three farms and against the rule that
 * Edo skips level five.
 */
#include "game/play/Leveles.h"

#include <gtest/gtest.h>

namespace {

struct LevelCase {
    long long total;
    LEVELES city;  // Japan and Zimbabwe
    LEVELES edo;
};

// Every threshold of either column and the total one below it.
const LevelCase kCases[] = {
    {0, LEVEL_1, LEVEL_1},
    {999, LEVEL_1, LEVEL_1},
    {1000, LEVEL_2, LEVEL_2},
    {99999, LEVEL_2, LEVEL_2},
    {100000, LEVEL_3, LEVEL_2},
    {999999, LEVEL_3, LEVEL_2},
    {1000000, LEVEL_3, LEVEL_3},
    {99999999, LEVEL_3, LEVEL_3},
    {100000000, LEVEL_4, LEVEL_3},
    {99999999999, LEVEL_4, LEVEL_3},
    {100000000000, LEVEL_4, LEVEL_4},
    {999999999999, LEVEL_4, LEVEL_4},
    {1000000000000, LEVEL_5, LEVEL_4},
    {9999999999999999, LEVEL_5, LEVEL_4},
    {10000000000000000, LEVEL_6, LEVEL_6},
    {999999999999999999, LEVEL_6, LEVEL_6},
    {9000000000000000000, LEVEL_6, LEVEL_6},
    {-1, LEVEL_1, LEVEL_1},
};

TEST(Leveles, EachFarmFollowsItsColumnAtEveryThresholdAndOneBelow) {
    for (const LevelCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "total " << c.total);
        EXPECT_EQ(LevelTable::levelOf(FarmCore::JAPAN, c.total), c.city);
        EXPECT_EQ(LevelTable::levelOf(FarmCore::ZIMBABWE, c.total), c.city);
        EXPECT_EQ(LevelTable::levelOf(FarmCore::EDO, c.total), c.edo);
    }
}

// The Edo column goes from LEVEL_4 at 9999999999999999 straight to LEVEL_6 one higher, so the
// table holds both sides of the skipped level.
TEST(Leveles, TheEdoFarmNeverReachesLevelFive) {
    for (const LevelCase& c : kCases)
        EXPECT_NE(LevelTable::levelOf(FarmCore::EDO, c.total), LEVEL_5);
    static_assert(LevelTable::kMaxLevel == LEVEL_6 && LEVEL_6 == 6 && LEVEL_1 == 1);
}

}  // namespace
