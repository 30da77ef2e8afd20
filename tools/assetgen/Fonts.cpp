#include "tools/assetgen/Fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

namespace assetgen {

namespace {

const cairo_user_data_key_t kFaceKey{};

void doneFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

// A cairo face that owns its FreeType face; null when the file cannot be opened.
cairo_font_face_t* loadFace(FT_Library library, const std::string& path) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
        return nullptr;
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    if (cairo_font_face_set_user_data(cairoFace, &kFaceKey, face, doneFace) !=
        CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(cairoFace);
        FT_Done_Face(face);
        return nullptr;
    }
    return cairoFace;
}

}  // namespace

Fonts::Fonts(const std::string& fontDir, const std::string& japaneseFontFile) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0) {
        library_ = library;
        regular_ = loadFace(library, fontDir + "/DejaVuSans.ttf");
        bold_ = loadFace(library, fontDir + "/DejaVuSans-Bold.ttf");
        japanese_ = loadFace(library, japaneseFontFile);
    }
    if (!japanese_) {
        // A system lookup could pick any CJK font, so the units are spelt out instead.
        std::fprintf(stderr,
                     "plumvale-assetgen: warning: cannot read the Japanese font %s; "
                     "the number units are spelt in Latin letters\n",
                     japaneseFontFile.c_str());
    }
    fromFiles_ = regular_ && bold_;
    if (!fromFiles_) {
        std::fprintf(stderr,
                     "plumvale-assetgen: warning: cannot read the DejaVu fonts in %s; "
                     "using the system's \"DejaVu Sans\", output may differ between machines\n",
                     fontDir.c_str());
        if (regular_)
            cairo_font_face_destroy(regular_);
        if (bold_)
            cairo_font_face_destroy(bold_);
        regular_ = cairo_toy_font_face_create("DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                              CAIRO_FONT_WEIGHT_NORMAL);
        bold_ = cairo_toy_font_face_create("DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                           CAIRO_FONT_WEIGHT_BOLD);
    }
}

Fonts::~Fonts() {
    cairo_font_face_destroy(regular_);
    cairo_font_face_destroy(bold_);
    if (japanese_)
        cairo_font_face_destroy(japanese_);
    // cairo keeps scaled fonts (and through them the FreeType faces) in caches; drop them
    // before the library goes away.
    cairo_debug_reset_static_data();
    if (library_)
        FT_Done_FreeType(static_cast<FT_Library>(library_));
}

}  // namespace assetgen
