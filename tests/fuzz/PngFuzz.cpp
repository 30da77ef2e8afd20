// The PNG decoder: a content picture from any bytes that start as a PNG does. Other formats go
// to SDL_image, whose readers are not ours to fuzz.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "engine/res/ImageDecoder.h"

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
    engine::Image picture;
    if (engine::ImageDecoder::platform().decode(path, &picture, &why)) {
        if (picture.empty() || picture.rgba.size() != picture.stride() * picture.height)
            fuzz::fail("a decoded picture without RGBA pixels");
        // Every pixel is readable.
        unsigned sum = 0;
        for (int y = 0; y < picture.height; ++y)
            sum += picture.row(y)[picture.stride() - 1];
        (void)sum;
    } else if (why.empty()) {
        fuzz::fail("a refused picture without a reason");
    }
    return 0;
}
