// FontRasteriser on the web: canvas 2D text (text.js). A font name that is a font file of the
// content is added to the page once (FontFace) and used; any other name is the page's
// sans-serif, as natively it is DejaVu Sans.
#include "engine/res/FontRasteriser.h"

#include <cstdlib>
#include <map>
#include <memory>

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"

extern "C" {
int plumvale_text_add_font(const char* path, const uint8_t* bytes, size_t size);  // Asyncify
int plumvale_text_draw(const char* text, const char* fontPath, int size);
int plumvale_text_measure(const char* text, const char* fontPath, int size, int* w, int* h);
void plumvale_text_size(int* w, int* h);
void plumvale_text_take(uint8_t* dst);
char* plumvale_text_error();
}

namespace engine {

namespace {

bool endsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

class CanvasFontRasteriser : public FontRasteriser {
public:
    bool rasterise(const std::string& text, const std::string& fontName, int pointSize, Image* out,
                   std::string* why) override {
        const std::string font = fontFile(fontName);
        if (!plumvale_text_draw(text.c_str(), font.empty() ? nullptr : font.c_str(),
                                pointSize < 1 ? 1 : pointSize)) {
            std::unique_ptr<char, FreeDeleter> reason(plumvale_text_error());
            if (why)
                *why = reason && *reason ? reason.get() : "the text cannot be drawn";
            return false;
        }
        int width = 0, height = 0;
        plumvale_text_size(&width, &height);
        // Empty text keeps its line height with no pixels, as natively.
        Image image(width, height);
        plumvale_text_take(image.rgba.empty() ? nullptr : image.rgba.data());
        *out = std::move(image);
        return true;
    }

    bool measure(const std::string& text, const std::string& fontName, int pointSize, int* width,
                 int* lineSpacing) override {
        const std::string font = fontFile(fontName);
        return plumvale_text_measure(text.c_str(), font.empty() ? nullptr : font.c_str(),
                                     pointSize < 1 ? 1 : pointSize, width, lineSpacing) != 0;
    }

private:
    // The content path of the font file the name stands for, once the page has taken it; ""
    // for the page's sans-serif.
    std::string fontFile(const std::string& name) {
        if (!endsWith(name, ".ttf") && !endsWith(name, ".otf") && !endsWith(name, ".ttc"))
            return "";
        auto known = fonts_.find(name);
        if (known != fonts_.end())
            return known->second;
        std::string path = FileUtils::getInstance().fullPathForFilename(name);
        std::string used;
        if (!path.empty()) {
            auto bytes = FileUtils::getInstance().getFileData(name);
            if (bytes && plumvale_text_add_font(path.c_str(), bytes->data(), bytes->size()))
                used = path;
        }
        if (used.empty())
            ENGINE_LOGE("Fonts", "cannot open font \"%s\"; drawing with sans-serif", name.c_str());
        fonts_[name] = used;
        return used;
    }

    std::map<std::string, std::string> fonts_;
};

}  // namespace

FontRasteriser::~FontRasteriser() = default;

FontRasteriser& FontRasteriser::platform() {
    static CanvasFontRasteriser rasteriser;
    return rasteriser;
}

}  // namespace engine
