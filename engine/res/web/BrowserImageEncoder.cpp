// The picture writers on the web: a canvas encodes (toDataURL, images.js) and the bytes are
// written to the file system here, so a failed write answers false as natively.
#include "engine/res/ImageEncoder.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

extern "C" {
int plumvale_image_encode(const uint8_t* pixels, int w, int h, int jpeg, int quality);
void plumvale_image_encoded_take(uint8_t* dst);
char* plumvale_image_encode_error();
}

namespace engine {

namespace {

struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

bool encode(const Image& image, const std::string& path, bool jpeg, int quality, std::string* why) {
    if (image.empty() || image.rgba.size() != image.stride() * static_cast<size_t>(image.height)) {
        if (why)
            *why = "no pixels to write";
        return false;
    }
    const int size =
        plumvale_image_encode(image.rgba.data(), image.width, image.height, jpeg ? 1 : 0, quality);
    if (size <= 0) {
        std::unique_ptr<char, FreeDeleter> reason(plumvale_image_encode_error());
        if (why)
            *why = reason && *reason ? reason.get() : "the browser wrote no picture";
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    plumvale_image_encoded_take(bytes.data());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        if (why)
            *why = "cannot create " + path;
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    written = std::fclose(file) == 0 && written;
    if (!written) {
        // Half a picture is worse than none: whoever shares it would send a broken file.
        std::remove(path.c_str());
        if (why)
            *why = "cannot write " + path;
    }
    return written;
}

}  // namespace

bool encodePNG(const Image& image, const std::string& path, std::string* why) {
    return encode(image, path, false, 100, why);
}

bool encodeJPG(const Image& image, const std::string& path, int quality, std::string* why) {
    if (quality < 1)
        quality = 1;
    if (quality > 100)
        quality = 100;
    return encode(image, path, true, quality, why);
}

}  // namespace engine
