#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// A picture's pixels as the engine keeps them on every platform: 8-bit R, G, B, A in that byte
// order, straight (not premultiplied) alpha, rows top to bottom with no padding.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    Image() = default;
    // A width x height picture, every pixel transparent black.
    Image(int w, int h)
        : width(w > 0 ? w : 0),
          height(h > 0 ? h : 0),
          rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    size_t stride() const { return static_cast<size_t>(width) * 4; }
    uint8_t* row(int y) { return rgba.data() + static_cast<size_t>(y) * stride(); }
    const uint8_t* row(int y) const { return rgba.data() + static_cast<size_t>(y) * stride(); }
    // The pixel at (x, y), y downwards from the top row; transparent black outside the picture.
    Color4B pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return {0, 0, 0, 0};
        const uint8_t* p = row(y) + static_cast<size_t>(x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    void setPixel(int x, int y, Color4B c) {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        uint8_t* p = row(y) + static_cast<size_t>(x) * 4;
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
};

}  // namespace engine
