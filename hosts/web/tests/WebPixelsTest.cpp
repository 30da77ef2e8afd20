// The browser's picture decoder, canvas text and canvas picture writers, driven by
// pixels_test.html: the content pack (embedded at /content when the build has one), the format
// fixtures of pixels_reference.py written in by the page, DejaVu Serif as a font file of the
// content.
#include <emscripten.h>

#include <cstdint>
#include <string>

#include "engine/res/FileUtils.h"
#include "engine/res/FontRasteriser.h"
#include "engine/res/Image.h"
#include "engine/res/ImageDecoder.h"
#include "engine/res/ImageEncoder.h"

// The decoder's queue as images.js keeps it (clang-format would split JS's === in two).
// clang-format off
EM_JS(int, images_pending, (), {
    var pending = 0;
    for (var path in PlumvaleImages.jobs) {
        var state = PlumvaleImages.jobs[path].state;
        if (state === 'queued' || state === 'decoding')
            pending++;
    }
    return pending;
});
EM_JS(int, images_done, (), {
    var done = 0;
    for (var path in PlumvaleImages.jobs)
        if (PlumvaleImages.jobs[path].state === 'done')
            done++;
    return done;
});
EM_JS(int, images_waits, (), { return PlumvaleImages.waits; });
EM_JS(void, images_lose_context, (), {
    var gl = PlumvaleImages.context();
    if (gl)
        gl.getExtension('WEBGL_lose_context').loseContext();
});
// clang-format on

namespace {

engine::Image image;
std::string why;
int sizeW = 0, sizeH = 0;

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void t_init() {
    engine::FileUtils::getInstance().setContentRoot("/content");
}
EMSCRIPTEN_KEEPALIVE const char* t_why() {
    return why.c_str();
}

// The decoder.
EMSCRIPTEN_KEEPALIVE int t_read_size(const char* path) {
    why.clear();
    sizeW = sizeH = -1;
    return engine::ImageDecoder::platform().readSize(path, &sizeW, &sizeH, &why) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int t_size_w() {
    return sizeW;
}
EMSCRIPTEN_KEEPALIVE int t_size_h() {
    return sizeH;
}
// Leaves the picture decoded last untouched when it fails, as the decoder promises.
EMSCRIPTEN_KEEPALIVE int t_decode(const char* path) {
    why.clear();
    return engine::ImageDecoder::platform().decode(path, &image, &why) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int t_pending() {
    return images_pending();
}
EMSCRIPTEN_KEEPALIVE int t_done() {
    return images_done();
}
EMSCRIPTEN_KEEPALIVE void t_lose_context() {
    images_lose_context();
}
EMSCRIPTEN_KEEPALIVE int t_waits() {
    return images_waits();
}

// The picture in hand: decoded, drawn or filled in by the page.
EMSCRIPTEN_KEEPALIVE int t_width() {
    return image.width;
}
EMSCRIPTEN_KEEPALIVE int t_height() {
    return image.height;
}
EMSCRIPTEN_KEEPALIVE const uint8_t* t_pixels() {
    return image.rgba.data();
}
EMSCRIPTEN_KEEPALIVE int t_bytes() {
    return static_cast<int>(image.rgba.size());
}
EMSCRIPTEN_KEEPALIVE uint8_t* t_new_image(int w, int h) {
    image = engine::Image(w, h);
    return image.rgba.data();
}
// A picture whose rows do not hold its size.
EMSCRIPTEN_KEEPALIVE void t_break_image() {
    image.rgba.resize(image.rgba.size() / 2);
}

// The writers: 0 PNG, 1 JPEG.
EMSCRIPTEN_KEEPALIVE int t_encode(int jpeg, int quality, const char* path) {
    why.clear();
    return (jpeg ? engine::encodeJPG(image, path, quality, &why)
                 : engine::encodePNG(image, path, &why))
               ? 1
               : 0;
}

// The text rasteriser.
EMSCRIPTEN_KEEPALIVE int t_rasterise(const char* text, const char* font, int size) {
    why.clear();
    return engine::FontRasteriser::platform().rasterise(text, font, size, &image, &why) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int t_measure(const char* text, const char* font, int size) {
    return engine::FontRasteriser::platform().measure(text, font, size, &sizeW, &sizeH) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int t_measured_w() {
    return sizeW;
}
EMSCRIPTEN_KEEPALIVE int t_measured_h() {
    return sizeH;
}
}

int main() {
    return 0;
}
