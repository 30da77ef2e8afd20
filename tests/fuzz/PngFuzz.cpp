// The PNG decoder: a content picture from any bytes that start as a PNG does. Other formats go
// to SDL_image, whose readers are not ours to fuzz.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "engine/res/Texture.h"

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0)
        return -1;  // not kept in the corpus
    const std::string path = fuzz::writeScratch("picture.png", data, size).string();
    std::string why;
    if (SDL_Surface* surface = engine::Texture::decodeFile(path, &why)) {
        if (surface->w <= 0 || surface->h <= 0 || surface->format->format != SDL_PIXELFORMAT_RGBA32)
            fuzz::fail("a decoded picture without RGBA pixels");
        // Every pixel is readable.
        const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
        unsigned sum = 0;
        for (int y = 0; y < surface->h; ++y)
            sum += pixels[static_cast<size_t>(y) * surface->pitch + surface->w * 4 - 1];
        (void)sum;
        SDL_FreeSurface(surface);
    } else if (why.empty()) {
        fuzz::fail("a refused picture without a reason");
    }
    return 0;
}
