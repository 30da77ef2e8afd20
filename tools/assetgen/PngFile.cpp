/*
 * Converts a cairo image surface to a PNG file through libpng. A first pass over the pixels
 * decides between three and four channels, then rows are converted one at a time into a single
 * reused buffer and written. Failures inside libpng jump back to the setjmp point, which releases
 * its structures and closes the file.
 */
#include "tools/assetgen/PngFile.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace assetgen {

namespace {

// Cairo's rounding when it turns premultiplied pixels back into straight alpha.
uint8_t unpremultiply(uint32_t channel, uint32_t alpha) {
    // Adding half of alpha rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 =
    // 128. Alpha must not be 0, and the channel must not exceed it, or the result would not fit a
    // byte.
    return static_cast<uint8_t>((channel * 255 + alpha / 2) / alpha);
}

bool allOpaque(const unsigned char* data, int width, int height, int stride) {
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = data + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            uint32_t pixel;
            // Cairo stores a pixel as a native 32-bit word with alpha in the top byte, so reading
            // the whole word works in either byte order.
            std::memcpy(&pixel, row + static_cast<std::size_t>(x) * 4, 4);
            if ((pixel >> 24) != 0xff)
                return false;
        }
    }
    return true;
}

// One row in the file's byte order: R, G, B (and A unless opaque).
void convertRow(const unsigned char* source, int width, bool opaque, unsigned char* out) {
    for (int x = 0; x < width; ++x) {
        uint32_t pixel;
        std::memcpy(&pixel, source + static_cast<std::size_t>(x) * 4, 4);
        const uint32_t a = pixel >> 24;
        const uint32_t r = (pixel >> 16) & 0xff;
        const uint32_t g = (pixel >> 8) & 0xff;
        const uint32_t b = pixel & 0xff;
        if (opaque) {
            out[0] = static_cast<uint8_t>(r);
            out[1] = static_cast<uint8_t>(g);
            out[2] = static_cast<uint8_t>(b);
            out += 3;
        } else if (a == 0) {
            // A fully clear pixel has no colour to recover, and dividing by its alpha would be a
            // division by zero.
            std::memset(out, 0, 4);
            out += 4;
        } else {
            out[0] = unpremultiply(r, a);
            out[1] = unpremultiply(g, a);
            out[2] = unpremultiply(b, a);
            out[3] = static_cast<uint8_t>(a);
            out += 4;
        }
    }
}

}  // namespace

std::string writePng(cairo_surface_t* surface, const std::string& path) {
    cairo_surface_flush(surface);
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return path + ": not an ARGB32 picture";
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || width <= 0 || height <= 0)
        return path + ": no pixels";
    const bool opaque = allOpaque(data, width, height, stride);
    const int channels = opaque ? 3 : 4;

    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return "cannot write " + path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // Skipped when the first structure failed, so one null check covers both allocations.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        return "cannot write " + path + ": out of memory";
    }
    // Built before setjmp, so that a jump back does not skip its destructor and the early return
    // frees it.
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * channels);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return "cannot write " + path;
    }
    png_init_io(png, file);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        convertRow(data + static_cast<std::size_t>(y) * stride, width, opaque, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the buffered bytes, so a full disk may show up only here.
    if (std::fclose(file) != 0)
        return "cannot write " + path;
    return {};
}

}  // namespace assetgen
