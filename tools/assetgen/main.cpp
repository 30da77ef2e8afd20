// plumvale-assetgen OUTDIR: draws the placeholder content pack (pictures, sprite sheets, glyph
// atlases, sound effects and manifest.txt) into OUTDIR.

#include <cstdio>
#include <string>

#include "tools/assetgen/Fonts.h"
#include "tools/assetgen/PackWriter.h"

#ifndef PLUMVALE_ASSET_FONT_DIR
// Used only when the build does not define its own path.
#define PLUMVALE_ASSET_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif
#ifndef PLUMVALE_ASSET_JAPANESE_FONT
#define PLUMVALE_ASSET_JAPANESE_FONT "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
#endif

int main(int argc, char** argv) {
    // The empty test must come before argv[1][0] is read; a leading dash is refused so that an
    // option is not taken for the output directory.
    if (argc != 2 || std::string(argv[1]).empty() || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: plumvale-assetgen OUTDIR\n");
        return 2;
    }
    // Declared outside the block so the messages outlive the fonts, which are destroyed before
    // printing starts.
    std::vector<std::string> problems;
    {
        assetgen::Fonts fonts(PLUMVALE_ASSET_FONT_DIR, PLUMVALE_ASSET_JAPANESE_FONT);
        problems = assetgen::writePack(argv[1], fonts);
    }
    for (const std::string& p : problems)
        std::fprintf(stderr, "plumvale-assetgen: %s\n", p.c_str());
    // 1 means writePack reported problems; 2 is kept for bad usage.
    return problems.empty() ? 0 : 1;
}
