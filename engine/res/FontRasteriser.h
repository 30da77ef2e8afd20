#pragma once

#include <string>

#include "engine/res/Image.h"

namespace engine {

// Draws one line of text: white glyphs, their coverage in alpha, on a picture the size of the
// text's box (natively SDL_ttf through Fonts; canvas text on the web).
class FontRasteriser {
public:
    virtual ~FontRasteriser();

    // Empty text answers true with a picture 0 wide and the font's line height (so boxes keep
    // their layout); false, with the reason, when there is no font or the text cannot be drawn.
    virtual bool rasterise(const std::string& text, const std::string& fontName, int pointSize,
                           Image* out, std::string* why) = 0;

    // The width the text takes in the font and the font's line spacing, without drawing them;
    // false when there is no font or the text cannot be measured.
    virtual bool measure(const std::string& text, const std::string& fontName, int pointSize,
                         int* width, int* lineSpacing) = 0;

    // The rasteriser of the platform the engine was built for.
    static FontRasteriser& platform();
};

}  // namespace engine
