#pragma once

#include "tools/assetgen/ContentNames.h"
#include "tools/assetgen/Recipe.h"

namespace assetgen {

bool isMoney(Art art);

// Draws a coin, note or bundle into (0, 0, w, h); with `recipe.shadow` the money fills the box
// less kShadowMargin and casts its shadow into the margin.
void paintMoney(cairo_t* cr, const Fonts& fonts, const Recipe& recipe, double w, double h);

}  // namespace assetgen
