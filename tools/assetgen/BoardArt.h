#pragma once

#include "tools/assetgen/Recipe.h"

namespace assetgen {

// Boards, buttons, shop rows, words, the tutorial's pointers, the fever meter, the lucky lot
// paper and glyph atlases, drawn into (0, 0, w, h).
void paintBoard(cairo_t* cr, const Fonts& fonts, const Recipe& recipe, double w, double h);

}  // namespace assetgen
