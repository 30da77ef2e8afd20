/*
 * Saves an image as PNG or JPG through one shared helper, which checks the pixels, wraps them in a
 * temporary SDL surface and runs the format's writer on it.
 */
#include "engine/res/ImageEncoder.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

namespace {

// SDL_image writes from a surface: a view of the picture's rows, nothing copied.
template <typename Write>
bool writeWith(const Image& image, std::string* why, Write write) {
    // SDL trusts the given size and pitch, so the buffer must match exactly: a 3 x 2 picture needs
    // 12 * 2 = 24 bytes.
    if (image.empty() || image.rgba.size() != image.stride() * static_cast<size_t>(image.height)) {
        if (why)
            *why = "no pixels to write";
        return false;
    }
    // The cast only satisfies SDL's signature. The surface doesn't own these pixels, so freeing it
    // leaves the image's buffer alone.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        static_cast<int>(image.stride()), SDL_PIXELFORMAT_RGBA32);
    if (!view) {
        if (why)
            *why = SDL_GetError();
        return false;
    }
    // SDL_image's savers return 0 on success.
    const bool ok = write(view) == 0;
    if (!ok && why)
        *why = IMG_GetError();
    SDL_FreeSurface(view);
    return ok;
}

}  // namespace

bool encodePNG(const Image& image, const std::string& path, std::string* why) {
    return writeWith(image, why,
                     [&](SDL_Surface* view) { return IMG_SavePNG(view, path.c_str()); });
}

bool encodeJPG(const Image& image, const std::string& path, int quality, std::string* why) {
    return writeWith(image, why,
                     [&](SDL_Surface* view) { return IMG_SaveJPG(view, path.c_str(), quality); });
}

}  // namespace engine
