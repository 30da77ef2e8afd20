#include "engine/res/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

namespace {

struct PngReader {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Held here, not on the stack after setjmp, so a decode error's longjmp frees them too.
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    std::string error;
    ~PngReader() {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file)
            std::fclose(file);
    }
};

[[noreturn]] void pngError(png_structp png, png_const_charp message) {
    static_cast<PngReader*>(png_get_error_ptr(png))->error = message ? message : "bad PNG";
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

constexpr png_uint_32 kMaxPictureSide = ImageDecoder::kMaxSide;

// A PNG file is decoded by libpng straight into the picture's rows, with no intermediate copy or
// conversion (the launch decodes the whole pack on one thread). Answers false (and leaves `why`
// alone) when the file is no PNG, so other formats go through SDL_image; true with `*ok` false
// and the reason when a PNG cannot be read.
bool decodePng(const std::string& path, Image* out, bool* ok, std::string* why) {
    *ok = false;
    PngReader r;
    r.file = std::fopen(path.c_str(), "rb");
    if (!r.file)
        return false;
    unsigned char signature[8];
    if (std::fread(signature, 1, sizeof signature, r.file) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0)
        return false;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, pngError, pngWarning);
    if (r.png)
        r.info = png_create_info_struct(r.png);
    if (!r.info) {
        if (why)
            *why = "out of memory";
        return true;
    }
    if (setjmp(png_jmpbuf(r.png))) {
        if (why)
            *why = r.error;
        return true;
    }
    png_init_io(r.png, r.file);
    png_set_sig_bytes(r.png, sizeof signature);
    // A side longer than any texture takes is refused from the header, before a damaged file of
    // a few bytes can have gigabytes of pixels allocated for it.
    png_set_user_limits(r.png, kMaxPictureSide, kMaxPictureSide);
    // Every chunk's CRC already covers the compressed bytes; the stream's own checksum would
    // only test them a second time.
    png_set_option(r.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(r.png, r.info);
    const png_byte type = png_get_color_type(r.png, r.info);
    png_set_expand(r.png);  // palette and low-bit grey to 8 bits, tRNS to alpha
    png_set_strip_16(r.png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(r.png);
    if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(r.png, r.info, PNG_INFO_tRNS))
        png_set_filler(r.png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    const png_uint_32 width = png_get_image_width(r.png, r.info);
    const png_uint_32 height = png_get_image_height(r.png, r.info);
    if (png_get_rowbytes(r.png, r.info) != static_cast<size_t>(width) * 4)
        png_error(r.png, "unexpected pixel layout");
    r.pixels.resize(static_cast<size_t>(width) * height * 4);
    r.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        r.rows[y] = r.pixels.data() + static_cast<size_t>(y) * width * 4;
    png_read_image(r.png, r.rows.data());
    png_read_end(r.png, nullptr);
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    out->rgba = std::move(r.pixels);
    *ok = true;
    return true;
}

// Any other format SDL_image reads, converted to RGBA rows.
bool decodeOther(const std::string& path, Image* out, std::string* why) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        if (why)
            *why = IMG_GetError();
        return false;
    }
    if (loaded->w <= 0 || loaded->h <= 0) {
        SDL_FreeSurface(loaded);
        if (why)
            *why = "no pixels";
        return false;
    }
    SDL_Surface* rgba = loaded->format->format == SDL_PIXELFORMAT_RGBA32
                            ? loaded
                            : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        if (why)
            *why = SDL_GetError();
        SDL_FreeSurface(loaded);
        return false;
    }
    Image image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.row(y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    image.stride());
    if (rgba != loaded)
        SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    *out = std::move(image);
    return true;
}

class NativeImageDecoder : public ImageDecoder {
public:
    bool readSize(const std::string& path, int* w, int* h, std::string* why) override {
        // The signature, then the IHDR chunk: length, type, width and height, big-endian.
        unsigned char head[24];
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) {
            if (why)
                *why = "cannot open the file";
            return false;
        }
        const bool read = std::fread(head, 1, sizeof head, file) == sizeof head;
        std::fclose(file);
        if (!read || png_sig_cmp(head, 0, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) {
            if (why)
                *why = "no PNG header";
            return false;
        }
        auto bigEndian = [&](int at) {
            return static_cast<uint32_t>(head[at]) << 24 |
                   static_cast<uint32_t>(head[at + 1]) << 16 |
                   static_cast<uint32_t>(head[at + 2]) << 8 | head[at + 3];
        };
        const uint32_t width = bigEndian(16), height = bigEndian(20);
        if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
            if (why)
                *why = "no size a picture can have";
            return false;
        }
        *w = static_cast<int>(width);
        *h = static_cast<int>(height);
        return true;
    }

    bool decode(const std::string& path, Image* out, std::string* why) override {
        bool ok = false;
        if (decodePng(path, out, &ok, why))
            return ok;
        return decodeOther(path, out, why);
    }
};

}  // namespace

ImageDecoder::~ImageDecoder() = default;

ImageDecoder& ImageDecoder::platform() {
    static NativeImageDecoder decoder;
    return decoder;
}

}  // namespace engine
