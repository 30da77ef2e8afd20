#pragma once

#include "tools/assetgen/Recipe.h"

namespace assetgen {

bool isScenery(Art art);

// Backgrounds, city and town strips, fences, factories, the lucky lot machine and the shop's
// scenery, drawn into (0, 0, w, h).
void paintScenery(cairo_t* cr, const Fonts& fonts, const Recipe& recipe, double w, double h);

}  // namespace assetgen
