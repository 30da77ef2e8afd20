/*
 * Draws and measures single lines of text with SDL_ttf, taking fonts from Fonts by name and size.
 * rasterise() renders white glyphs to a temporary SDL surface and converts its pixels into the
 * rows of an Image, while measure() asks for sizes alone. platform() hands out one shared
 * instance.
 */
#include "engine/res/FontRasteriser.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/base/Log.h"
#include "engine/res/Fonts.h"

namespace engine {

namespace {

class TtfRasteriser : public FontRasteriser {
public:
    bool rasterise(const std::string& text, const std::string& fontName, int pointSize, Image* out,
                   std::string* why) override {
        TTF_Font* font = Fonts::getInstance().font(fontName, pointSize);
        if (!font) {
            if (why)
                *why = "no font";
            return false;
        }
        // SDL_ttf gives no surface for text of zero width, so empty text is answered before
        // rendering.
        if (text.empty()) {
            *out = Image();
            out->height = TTF_FontHeight(font);
            return true;
        }
        SDL_Surface* drawn =
            TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!drawn) {
            ENGINE_LOGE("TextLabel", "cannot render text: %s", TTF_GetError());
            if (why)
                *why = TTF_GetError();
            return false;
        }
        // Converted straight into the picture's rows: no intermediate surface.
        Image image(drawn->w, drawn->h);
        // RGBA32 names the byte order in memory, red first, on machines of either endianness.
        const bool converted =
            SDL_ConvertPixels(drawn->w, drawn->h, drawn->format->format, drawn->pixels,
                              drawn->pitch, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                              static_cast<int>(image.stride())) == 0;
        // Freed before the result is checked, so the failing path does not leak it.
        SDL_FreeSurface(drawn);
        // On failure the caller's picture keeps what it held.
        if (!converted) {
            if (why)
                *why = SDL_GetError();
            return false;
        }
        *out = std::move(image);
        return true;
    }

    bool measure(const std::string& text, const std::string& fontName, int pointSize, int* width,
                 int* lineSpacing) override {
        TTF_Font* font = Fonts::getInstance().font(fontName, pointSize);
        if (!font)
            return false;
        // Empty text is not sized: the width stays 0 and the line spacing is still answered.
        int w = 0, h = 0;
        if (!text.empty() && TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0)
            return false;
        if (width)
            *width = w;
        if (lineSpacing)
            *lineSpacing = TTF_FontLineSkip(font);
        return true;
    }
};

}  // namespace

FontRasteriser::~FontRasteriser() = default;

FontRasteriser& FontRasteriser::platform() {
    static TtfRasteriser rasteriser;
    return rasteriser;
}

}  // namespace engine
