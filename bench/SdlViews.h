#pragma once

#include <SDL.h>

#include <cstring>

#include "engine/render/Compositor.h"
#include "engine/res/Image.h"

// SDL's views of the engine's pixels, for the plain SDL draws the benchmarks race against (the
// caller frees the view; the pixels stay the engine's).
inline SDL_Surface* sdlViewOf(const engine::Image& image) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                              image.height, 32, static_cast<int>(image.stride()),
                                              SDL_PIXELFORMAT_RGBA32);
}

inline SDL_Surface* sdlViewOf(const engine::FrameBuffer& frame) {
    return SDL_CreateRGBSurfaceWithFormatFrom(frame.pixels, frame.width, frame.height, 32,
                                              frame.pitch, SDL_PIXELFORMAT_ARGB8888);
}

// A copy of an RGBA32 surface's pixels.
inline engine::Image imageOfRgba(const SDL_Surface* s) {
    engine::Image image(s->w, s->h);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(image.row(y), static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                    image.stride());
    return image;
}
