#pragma once

#include <string>

#include "engine/res/Image.h"

namespace engine {

// Turns picture files into engine pixels. Each platform has one: libpng (and SDL_image for other
// formats) natively, the browser's own decoder on the web. Failures answer false with a reason.
class ImageDecoder {
public:
    virtual ~ImageDecoder();

    // The picture's size without decoding its pixels (from a PNG's header natively); false when
    // the file is missing or not a picture this can size this way.
    virtual bool readSize(const std::string& path, int* w, int* h, std::string* why) = 0;
    // The whole picture as RGBA; false (and `out` unchanged) when it cannot be read.
    virtual bool decode(const std::string& path, Image* out, std::string* why) = 0;

    // The decoder of the platform the engine was built for.
    static ImageDecoder& platform();

    // The longest side any decoder takes: a damaged header cannot ask for gigabytes.
    static constexpr int kMaxSide = 8192;
};

}  // namespace engine
