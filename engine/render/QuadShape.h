#pragma once

#include <algorithm>
#include <cmath>

#include "engine/base/Geometry.h"
#include "engine/render/Viewport.h"

// What both software paths need to know of a quad's shape in frame pixels (y downwards).
namespace engine::quad_shape {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

inline PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A design-space rectangle in frame pixels, rounded to the nearest pixel edges.
inline PixelRect toFramePixels(const Rect& r, const Viewport& v) {
    const float x0 = r.getMinX() * v.scale + v.offset.x;
    const float x1 = r.getMaxX() * v.scale + v.offset.x;
    const float y0 = v.frame.height - (r.getMaxY() * v.scale + v.offset.y);
    const float y1 = v.frame.height - (r.getMinY() * v.scale + v.offset.y);
    PixelRect out;
    out.x = static_cast<int>(std::lround(x0));
    out.y = static_cast<int>(std::lround(y0));
    out.w = std::max(0, static_cast<int>(std::lround(x1)) - out.x);
    out.h = std::max(0, static_cast<int>(std::lround(y1)) - out.y);
    return out;
}

// An upright rectangle whose bottom edge runs horizontally (upright or mirrored, either way up).
inline bool levelUpright(const Vec2 (&p)[4]) {
    return p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
}

// The source in whole texels, when it is whole and not empty.
inline bool wholeTexels(const Rect& r, PixelRect* out) {
    const float x = std::floor(r.origin.x), y = std::floor(r.origin.y);
    const float w = std::floor(r.size.width), h = std::floor(r.size.height);
    if (x != r.origin.x || y != r.origin.y || w != r.size.width || h != r.size.height || w <= 0 ||
        h <= 0)
        return false;
    *out = PixelRect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                     static_cast<int>(h)};
    return true;
}

}  // namespace engine::quad_shape
