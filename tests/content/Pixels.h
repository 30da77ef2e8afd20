#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/res/Texture.h"

// Reads a texture's pixels (the engine keeps them as RGBA in memory, so no renderer is needed).
inline engine::Color4B texel(const engine::Texture* texture, int x, int y) {
    SDL_Surface* s = texture->getSurface();
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h)
        return {0, 0, 0, 0};
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    uint32_t pixel = 0;
    SDL_memcpy(&pixel, row + x * 4, 4);
    engine::Color4B c;
    SDL_GetRGBA(pixel, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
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
