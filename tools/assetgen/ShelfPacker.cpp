/*
 * Sorts indices instead of the boxes, then fills shelves in one pass, writing each place back at
 * its box's original index.
 */
#include "tools/assetgen/ShelfPacker.h"

#include <algorithm>
#include <numeric>

namespace assetgen {

Packing packShelves(const std::vector<Box>& sizes, int maxWidth, int padding) {
    Packing result;
    result.places.resize(sizes.size());
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return sizes[a].height > sizes[b].height;
    });
    int x = padding, y = padding, shelfHeight = 0;
    for (std::size_t i : order) {
        const Box& s = sizes[i];
        // The first box on a shelf skips the width test, so one wider than maxWidth still gets
        // placed. With maxWidth 10 and padding 1, a second 4-wide box needs 6 + 4 + 1 = 11 and
        // wraps.
        if (x > padding && x + s.width + padding > maxWidth) {
            y += shelfHeight + padding;
            x = padding;
            shelfHeight = 0;
        }
        result.places[i] = {x, y, s.width, s.height};
        x += s.width + padding;
        shelfHeight = std::max(shelfHeight, s.height);
        result.width = std::max(result.width, x);
    }
    result.height = y + shelfHeight + padding;
    return result;
}

}  // namespace assetgen
