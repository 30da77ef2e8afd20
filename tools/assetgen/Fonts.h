#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// The two faces every label is set in, loaded from fixed font files through FreeType so that the
// pack comes out the same whatever the machine's font configuration says.
class Fonts {
public:
    // Loads DejaVu Sans and DejaVu Sans Bold from `fontDir`; falls back to cairo's own lookup
    // of the family name (with a warning) when the files cannot be read. The Japanese face
    // (IPA Gothic) comes from `japaneseFontFile`; without it there is none (with a warning).
    Fonts(const std::string& fontDir, const std::string& japaneseFontFile);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    cairo_font_face_t* regular() const { return regular_; }
    cairo_font_face_t* bold() const { return bold_; }
    bool fromFiles() const { return fromFiles_; }
    // The face for the Japanese number units; null when its file could not be read.
    cairo_font_face_t* japanese() const { return japanese_; }

private:
    void* library_ = nullptr;  // FT_Library, kept opaque so callers need no FreeType headers
    cairo_font_face_t* regular_ = nullptr;
    cairo_font_face_t* bold_ = nullptr;
    cairo_font_face_t* japanese_ = nullptr;
    bool fromFiles_ = false;
};

}  // namespace assetgen
