#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// Writes an ARGB32 cairo surface as a PNG with the pixels cairo's own writer gives (straight
// alpha, RGB when every pixel is opaque), but unfiltered and at deflate's fastest level: the
// game decodes the whole pack at launch, and such files inflate about three times faster.
// Answers an error, or empty.
std::string writePng(cairo_surface_t* surface, const std::string& path);

}  // namespace assetgen
