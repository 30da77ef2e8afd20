#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// How the design area maps onto the frame (the window or surface in pixels) under the show-all
// policy: one uniform scale, the design area centred, bands where the aspect ratios differ.
struct Viewport {
    Size frame;   // pixels
    Size design;  // design units; the visible size, with origin (0, 0)
    float scale = 1;
    Vec2 offset;  // pixels from the frame's left and bottom edges to the design area

    static Viewport showAll(Size frame, Size design) {
        Viewport v;
        v.frame = frame;
        v.design = design;
        if (design.width <= 0 || design.height <= 0)
            return v;
        v.scale = std::min(frame.width / design.width, frame.height / design.height);
        v.offset = Vec2((frame.width - design.width * v.scale) / 2,
                        (frame.height - design.height * v.scale) / 2);
        return v;
    }

    // Frame pixels with y downwards (as windows report them) to design coordinates, y upwards.
    Vec2 frameToDesign(Vec2 pixel) const {
        return Vec2((pixel.x - offset.x) / scale, (frame.height - pixel.y - offset.y) / scale);
    }
    // Design coordinates (y upwards) to frame pixels (y downwards).
    Vec2 designToFrame(Vec2 p) const {
        return Vec2(p.x * scale + offset.x, frame.height - (p.y * scale + offset.y));
    }
};

}  // namespace engine
