/*
 * Fixes the text options, then routes a recipe to the money, scenery or board painter; a kind that
 * neither test claims goes to the board painter.
 */
#include "tools/assetgen/Recipe.h"

#include "tools/assetgen/BoardArt.h"
#include "tools/assetgen/MoneyArt.h"
#include "tools/assetgen/SceneryArt.h"

namespace assetgen {

void paint(cairo_t* cr, const Fonts& fonts, const Recipe& recipe, double w, double h) {
    useFixedTextOptions(cr);
    if (isMoney(recipe.art)) {
        paintMoney(cr, fonts, recipe, w, h);
    } else if (isScenery(recipe.art)) {
        paintScenery(cr, fonts, recipe, w, h);
    } else {
        paintBoard(cr, fonts, recipe, w, h);
    }
}

}  // namespace assetgen
