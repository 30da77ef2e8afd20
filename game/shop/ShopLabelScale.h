#pragma once

#include <algorithm>
#include <array>

// How far the shop's number labels shrink as their digits grow, so that the longest amount of
// any farm still fits its plate or row.
namespace ShopLabelScale {

namespace detail {
template <std::size_t N>
constexpr float scaleFor(int digits, int fullSizeDigits, const std::array<float, N>& steps) {
    if (digits <= fullSizeDigits)
        return 1.0f;
    std::size_t step = static_cast<std::size_t>(digits - fullSizeDigits - 1);
    return steps[std::min(step, N - 1)];
}
}  // namespace detail

// A row's price: full size up to 10 digits, 0.53 from 19.
constexpr float price(int digits) {
    constexpr std::array<float, 9> steps{0.91f, 0.83f, 0.77f, 0.71f, 0.67f,
                                         0.63f, 0.59f, 0.56f, 0.53f};
    return detail::scaleFor(digits, 10, steps);
}

// The board's score: full size up to 11 digits, 0.59 from 18.
constexpr float score(int digits) {
    constexpr std::array<float, 7> steps{0.91f, 0.83f, 0.77f, 0.71f, 0.67f, 0.63f, 0.59f};
    return detail::scaleFor(digits, 11, steps);
}

// The price marks are never drawn larger than this.
constexpr float kPriceMarkLimit = 0.63f;
// The score's currency unit and group marks are never drawn larger than this.
constexpr float kScoreUnitLimit = 0.71f;

}  // namespace ShopLabelScale
