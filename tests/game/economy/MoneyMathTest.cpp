/*
 * Checks the money arithmetic at the edges of long long, where plain operators would overflow.
 * Tables of literal cases drive sums, products and price growth, and a few direct calls cover
 * capped sums and the narrowing to int.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/economy/MoneyMath.h"

TEST(MoneyMath, SumsAndProductsSaturateInsteadOfWrapping) {
    struct Case {
        long long a, b, sum, product;
    };
    const Case cases[] = {
        {2, 3, 5, 6},
        {-4, 3, -1, -12},
        {LLONG_MAX, 1, LLONG_MAX, LLONG_MAX},
        {LLONG_MIN, -1, LLONG_MIN, LLONG_MAX},
        {10000000000000000LL, 1000, 10000000000001000LL, LLONG_MAX},
        {-10000000000000000LL, 1000, -9999999999999000LL, LLONG_MIN},
        {LLONG_MAX, LLONG_MIN, -1, LLONG_MIN},
        {0, LLONG_MIN, LLONG_MIN, 0},
    };
    // Both orders of the operands are tried, since saturation must not depend on which side holds
    // the extreme value. LLONG_MIN x -1 is 2^63, one more than LLONG_MAX, so it saturates upwards.
    for (const Case& c : cases) {
        EXPECT_EQ(MoneyMath::add(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(MoneyMath::add(c.b, c.a), c.sum) << c.b << " + " << c.a;
        EXPECT_EQ(MoneyMath::multiply(c.a, c.b), c.product) << c.a << " * " << c.b;
        EXPECT_EQ(MoneyMath::multiply(c.b, c.a), c.product) << c.b << " * " << c.a;
    }
    EXPECT_EQ(MoneyMath::addUpTo(MoneyMath::kJapanCap, 1, MoneyMath::kJapanCap),
              MoneyMath::kJapanCap);
    EXPECT_EQ(MoneyMath::addUpTo(LLONG_MAX, LLONG_MAX, MoneyMath::kWideCap), MoneyMath::kWideCap);
}

TEST(MoneyMath, PriceGrowthTruncatesAndTakesTheLimitBeyondIt) {
    struct Case {
        long long price, limit, grown;
    };
    // The two cases around 2^63 depend on rounding to double. 6148914691236516352 lies halfway
    // between two doubles and goes to the even one, 6148914691236515840, whose product with 1.5 is
    // 9223372036854773760 and still fits. The slightly larger price gives a product that rounds to
    // 2^63 itself, so the limit is taken.
    const Case cases[] = {
        {10, MoneyMath::kJapanCap, 15},
        {15, MoneyMath::kJapanCap, 22},
        {0, MoneyMath::kJapanCap, 0},
        // 1.5 x 666666666666666666 rounds to 10^18 in double: above the Japan limit.
        {666666666666666666LL, MoneyMath::kJapanCap, MoneyMath::kJapanCap},
        {MoneyMath::kJapanCap, MoneyMath::kJapanCap, MoneyMath::kJapanCap},
        {4611686018427387904LL, MoneyMath::kWideCap, 6917529027641081856LL},
        // Beyond 2^63 the product has no 64-bit value, so the limit.
        {7593750000000000000LL, MoneyMath::kWideCap, MoneyMath::kWideCap},
        {LLONG_MAX, LLONG_MAX, LLONG_MAX},
        // Either side of 2^63 as doubles see it (spaced 1024 apart there).
        {6148914691236517205LL, LLONG_MAX, LLONG_MAX},
        {6148914691236516352LL, LLONG_MAX, 9223372036854773760LL},
        {-10, 100, -15},
        {LLONG_MIN, 100, LLONG_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoneyMath::grownPrice(c.price, c.limit), c.grown) << c.price;
    }
}

TEST(MoneyMath, CountsClampIntoInt) {
    EXPECT_EQ(MoneyMath::toCount(5), 5);
    EXPECT_EQ(MoneyMath::toCount(LLONG_MAX), INT_MAX);
    EXPECT_EQ(MoneyMath::toCount(LLONG_MIN), INT_MIN);
}
