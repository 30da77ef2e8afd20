#pragma once

#include <cstdint>
#include <cstdlib>

#include "engine/base/Geometry.h"
#include "engine/res/Texture.h"

// Reads a texture's pixels (the engine keeps them as RGBA in memory, so no renderer is needed).
inline engine::Color4B texel(const engine::Texture* texture, int x, int y) {
    return texture->getImage().pixel(x, y);
}

// How many pixels of rectangle `a` differ from the same place in rectangle `b` (equal sizes) by
// more than `tolerance` in some channel.
inline int differingTexels(const engine::Texture* ta, const engine::Rect& a,
                           const engine::Texture* tb, const engine::Rect& b, int tolerance = 16) {
    int count = 0;
    int w = static_cast<int>(a.size.width), h = static_cast<int>(a.size.height);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            engine::Color4B p =
                texel(ta, static_cast<int>(a.origin.x) + x, static_cast<int>(a.origin.y) + y);
            engine::Color4B q =
                texel(tb, static_cast<int>(b.origin.x) + x, static_cast<int>(b.origin.y) + y);
            auto far = [tolerance](uint8_t u, uint8_t v) { return std::abs(u - v) > tolerance; };
            if (far(p.r, q.r) || far(p.g, q.g) || far(p.b, q.b) || far(p.a, q.a))
                ++count;
        }
    }
    return count;
}
