#include "engine/res/Texture.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

namespace {

uint64_t nextTextureId() {
    static uint64_t next = 0;
    return ++next;
}

SDL_Surface* emptySurface() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (s)
        SDL_FillRect(s, nullptr, 0);
    return s;
}

struct PngReader {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    SDL_Surface* surface = nullptr;
    // Held here, not on the stack after setjmp, so a decode error's longjmp frees them too.
    std::vector<png_bytep> rows;
    std::string error;
    ~PngReader() {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (surface)
            SDL_FreeSurface(surface);
        if (file)
            std::fclose(file);
    }
};

[[noreturn]] void pngError(png_structp png, png_const_charp message) {
    static_cast<PngReader*>(png_get_error_ptr(png))->error = message ? message : "bad PNG";
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

// A PNG file is decoded by libpng straight into the rows of an RGBA surface, with no intermediate
// surface or conversion (the launch decodes the whole pack on one thread). Answers false (and
// leaves `why` alone) when the file is no PNG, so other formats go through SDL_image; true with
// a null surface and the reason when a PNG cannot be read.
constexpr png_uint_32 kMaxPictureSide = 8192;

bool decodePng(const std::string& path, SDL_Surface** out, std::string* why) {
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
    r.surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height),
                                               32, SDL_PIXELFORMAT_RGBA32);
    if (!r.surface)
        png_error(r.png, "out of memory");
    r.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        r.rows[y] =
            static_cast<png_bytep>(r.surface->pixels) + static_cast<size_t>(y) * r.surface->pitch;
    png_read_image(r.png, r.rows.data());
    png_read_end(r.png, nullptr);
    *out = r.surface;
    r.surface = nullptr;
    return true;
}
}  // namespace

Texture::Texture() : id_(nextTextureId()) {}

Texture::~Texture() {
    if (surface_)
        SDL_FreeSurface(surface_);
}

Texture* Texture::create() {
    auto* t = new Texture();
    t->clear();
    return finishCreate(t, true);
}

Texture* Texture::createWithSurface(SDL_Surface* surface) {
    auto* t = new Texture();
    t->setSurface(surface);
    return finishCreate(t, true);
}

void Texture::adopt(SDL_Surface* converted) {
    pending_ = false;
    pendingPath_.clear();
    if (!converted)
        converted = emptySurface();
    if (surface_)
        SDL_FreeSurface(surface_);
    surface_ = converted;
    width_ = surface_ ? surface_->w : 1;
    height_ = surface_ ? surface_->h : 1;
    ++version_;
}

void Texture::clear() {
    adopt(emptySurface());
}

void Texture::setSurface(SDL_Surface* surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        clear();
        return;
    }
    adopt(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
}

SDL_Surface* Texture::decodeFile(const std::string& path, std::string* why) {
    if (SDL_Surface* decoded = nullptr; decodePng(path, &decoded, why))
        return decoded;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        if (why)
            *why = IMG_GetError();
        return nullptr;
    }
    if (loaded->w <= 0 || loaded->h <= 0) {
        SDL_FreeSurface(loaded);
        if (why)
            *why = "no pixels";
        return nullptr;
    }
    // A picture decoded as RGBA already is kept as it is: no second copy of its pixels.
    if (loaded->format->format == SDL_PIXELFORMAT_RGBA32)
        return loaded;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted && why)
        *why = SDL_GetError();
    return converted;
}

bool Texture::loadFileLater(const std::string& path) {
    // The signature, then the IHDR chunk: length, type, width and height, big-endian.
    unsigned char head[24];
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    const bool read = std::fread(head, 1, sizeof head, file) == sizeof head;
    std::fclose(file);
    if (!read || png_sig_cmp(head, 0, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    auto bigEndian = [&](int at) {
        return static_cast<uint32_t>(head[at]) << 24 | static_cast<uint32_t>(head[at + 1]) << 16 |
               static_cast<uint32_t>(head[at + 2]) << 8 | head[at + 3];
    };
    const uint32_t width = bigEndian(16), height = bigEndian(20);
    // Too large a side is left to the decoder now, which refuses it from the header.
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        return false;
    if (surface_)
        SDL_FreeSurface(surface_);
    surface_ = nullptr;
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    pending_ = true;
    pendingPath_ = path;
    ++version_;
    return true;
}

void Texture::decodePending() {
    const std::string path = pendingPath_;
    std::string why;
    SDL_Surface* decoded = decodeFile(path, &why);
    if (decoded && (decoded->w != width_ || decoded->h != height_)) {
        SDL_FreeSurface(decoded);
        decoded = nullptr;
        why = "its size changed since it was listed";
    }
    if (!decoded)
        ENGINE_LOGE("Texture", "picture \"%s\" cannot be read (%s); showing nothing", path.c_str(),
                    why.c_str());
    adopt(decoded ? decoded : emptySurface());
}

bool Texture::loadFile(const std::string& path, std::string* why) {
    SDL_Surface* decoded = decodeFile(path, why);
    if (!decoded)
        return false;
    adopt(decoded);
    return true;
}

}  // namespace engine
