// ImageDecoder on the web: the browser decodes (createImageBitmap, images.js). Sizing a picture
// from its PNG header also queues its decode, so the launch's preloads are decoded while the game
// starts, in the order it asks for them; a decode the frame needs first is waited for (Asyncify)
// and goes ahead of the rest.
#include "engine/res/ImageDecoder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

extern "C" {
void plumvale_image_start(const char* path, const uint8_t* bytes, size_t size);
int plumvale_image_wait(const char* path);  // Asyncify import
void plumvale_image_size(const char* path, int* w, int* h);
void plumvale_image_take(const char* path, uint8_t* dst);
char* plumvale_image_error(const char* path);
}

namespace engine {

namespace {

bool readFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* why) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (why)
            *why = "cannot open the file";
        return false;
    }
    bytes->clear();
    uint8_t chunk[16384];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes->insert(bytes->end(), chunk, chunk + got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed && why)
        *why = "cannot read the file";
    return !failed;
}

bool isPng(const std::vector<uint8_t>& bytes) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

// The size in a PNG's signature and IHDR chunk (big-endian), as the native decoder reads it.
// A side too long is refused here, before the browser is asked to allocate it.
bool pngSize(const std::vector<uint8_t>& bytes, int* w, int* h, std::string* why) {
    if (!isPng(bytes) || bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        if (why)
            *why = "no PNG header";
        return false;
    }
    auto bigEndian = [&](size_t at) {
        return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
               static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    const uint32_t width = bigEndian(16), height = bigEndian(20);
    const uint32_t limit = ImageDecoder::kMaxSide;
    if (width == 0 || height == 0 || width > limit || height > limit) {
        if (why)
            *why = "no size a picture can have";
        return false;
    }
    *w = static_cast<int>(width);
    *h = static_cast<int>(height);
    return true;
}

struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

class BrowserImageDecoder : public ImageDecoder {
public:
    bool readSize(const std::string& path, int* w, int* h, std::string* why) override {
        std::vector<uint8_t> bytes;
        if (!readFile(path, &bytes, why) || !pngSize(bytes, w, h, why))
            return false;
        plumvale_image_start(path.c_str(), bytes.data(), bytes.size());
        return true;
    }

    bool decode(const std::string& path, Image* out, std::string* why) override {
        int state = plumvale_image_wait(path.c_str());
        if (state < 0) {
            std::vector<uint8_t> bytes;
            int w = 0, h = 0;
            if (!readFile(path, &bytes, why) || (isPng(bytes) && !pngSize(bytes, &w, &h, why)))
                return false;
            plumvale_image_start(path.c_str(), bytes.data(), bytes.size());
            state = plumvale_image_wait(path.c_str());
        }
        if (state != 1) {
            std::unique_ptr<char, FreeDeleter> reason(plumvale_image_error(path.c_str()));
            if (why)
                *why = reason ? reason.get() : "the picture was not decoded";
            return false;
        }
        int width = 0, height = 0;
        plumvale_image_size(path.c_str(), &width, &height);
        if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
            plumvale_image_take(path.c_str(), nullptr);
            if (why)
                *why = "no size a picture can have";
            return false;
        }
        Image image(width, height);
        plumvale_image_take(path.c_str(), image.rgba.data());
        *out = std::move(image);
        return true;
    }
};

}  // namespace

ImageDecoder::~ImageDecoder() = default;

ImageDecoder& ImageDecoder::platform() {
    static BrowserImageDecoder decoder;
    return decoder;
}

}  // namespace engine
