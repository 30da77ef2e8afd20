#pragma once

#include <cmath>
#include <limits>

// Money is signed 64-bit and never wraps: sums and products saturate, and every amount is
// then clamped at the cap of what it is. A wrapped amount would turn a saved field negative.
struct MoneyMath {
    // Japan prices and amounts, and every farm's production per tick.
    static constexpr long long kJapanCap = 999999999999999999LL;
    // Zimbabwe and Edo prices and amounts.
    static constexpr long long kWideCap = 9000000000000000000LL;
    static constexpr long long kProductionCap = kJapanCap;

    static constexpr long long kMax = std::numeric_limits<long long>::max();
    static constexpr long long kMin = std::numeric_limits<long long>::min();

    static constexpr long long add(long long a, long long b) {
        long long sum = 0;
        if (__builtin_add_overflow(a, b, &sum))
            return b > 0 ? kMax : kMin;
        return sum;
    }

    static constexpr long long multiply(long long a, long long b) {
        long long product = 0;
        if (__builtin_mul_overflow(a, b, &product))
            return (a < 0) != (b < 0) ? kMin : kMax;
        return product;
    }

    static constexpr long long atMost(long long amount, long long cap) {
        return amount > cap ? cap : amount;
    }

    static constexpr long long addUpTo(long long a, long long b, long long cap) {
        return atMost(add(a, b), cap);
    }

    // One step of price growth: the price times 1.5 in double precision, truncated, at most the
    // limit. Prices above 2^53 are inexact; the rounding of exactly this step is part of the game.
    static long long grownPrice(long long price, long long limit) {
        double grown = std::trunc(static_cast<double>(price) * 1.5);
        // Compare before converting: a double at or beyond 2^63 has no 64-bit value.
        if (grown >= 0x1p63)
            return limit;
        if (grown < -0x1p63)
            return kMin;
        return atMost(static_cast<long long>(grown), limit);
    }

    // A whole count of something, clamped into a 32-bit int.
    static constexpr int toCount(long long n) {
        if (n > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
        if (n < std::numeric_limits<int>::min())
            return std::numeric_limits<int>::min();
        return static_cast<int>(n);
    }
};
