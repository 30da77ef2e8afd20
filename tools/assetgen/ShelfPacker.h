#pragma once

#include <vector>

namespace assetgen {

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

struct Packing {
    std::vector<Box> places;  // in the order the sizes were given
    int width = 0;
    int height = 0;
};

// Shelf packing: tallest first (ties keep their given order), left to right on shelves no
// wider than `maxWidth`, `padding` pixels between frames so filtering never bleeds across.
// Depends only on the sizes, so a sheet's layout is the same on every run.
Packing packShelves(const std::vector<Box>& sizes, int maxWidth, int padding);

}  // namespace assetgen
