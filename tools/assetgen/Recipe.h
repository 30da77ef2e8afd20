#pragma once

#include <memory>
#include <string>

#include "tools/assetgen/Paint.h"

namespace assetgen {

// What a placeholder picture shows. Each kind is drawn to fill whatever box it is given.
enum class Art {
    // Money (MoneyArt)
    Disc,        // a round coin
    HoledDisc,   // a round coin with a round hole
    MonCoin,     // a cast coin with a square hole; param 1 makes it oval
    Note,        // a bank note
    Bundle,      // a banded stack of `param` notes
    Koban,       // an upright oval gold coin
    Gem,         // a cut gem
    Bar,         // a silver or gold ingot
    Blob,        // a dried sea cucumber
    Shell,       // an abalone shell
    Fin,         // a dried shark fin
    Fish,        // the golden prize fish
    DarkMatter,  // a swirl; param is the animation frame, its arms turn 36 degrees a frame
    // Scenery (SceneryArt)
    Backdrop,       // a farm's full-screen ground; param is the farm
    Skyline,        // a city above the field; param is the level
    Stage,          // an Edo town strip; param is the level
    Water,          // waves along the bottom of the Edo farm
    Fence,          // a fence strip; param 0 pickets, 1 stones, 2 bamboo
    Factory,        // a factory building; param is the level
    LuckyMachine,   // the lucky lot machine on the Edo field
    ShopLandscape,  // the shop's backdrop
    ShopBack,       // the shop's back wall
    ShopRoof,       // the shop's awning
    ShopBush,       // the hedge along the bottom of the shop
    // Boards and controls (BoardArt)
    Panel,     // param 0: title on top and body; 1: small tag in the corner; 2: centred words
    Button,    // a push button with its label; dim for the switched-off look
    RowBack,   // a shop row background; param 1 is a filler row
    ItemRow,   // a shop row's factory picture: the coin it makes and its name
    Word,      // text alone on a clear ground
    Arrow,     // the tutorial's pointer, pointing down
    Hand,      // the tutorial's swiping hand, finger up
    Meter,     // the fever meter's frame
    MeterBar,  // the fever meter's bar
    Paper,     // the lucky lot paper; param 0 (rolled) to 4 (open)
    Digits,    // a glyph atlas row: text holds the cell characters
};

struct Recipe {
    Art art = Art::Panel;
    Rgb colour{0.8, 0.8, 0.8};
    Rgb accent{0.2, 0.2, 0.2};
    std::string text;   // the label or title
    std::string body;   // further lines ('\n'-separated)
    std::string latin;  // Word only: the text's Latin spelling, for when no Japanese face exists
    int param = 0;
    bool shadow = false;  // money only: the landed look with its drop shadow
    bool dim = false;     // the switched-off or locked look
    // ItemRow only: the money it shows and that money's width over height.
    std::shared_ptr<const Recipe> icon;
    double iconAspect = 1;
};

// Draws the recipe into the box (0, 0, w, h), y downwards.
void paint(cairo_t* cr, const Fonts& fonts, const Recipe& recipe, double w, double h);

}  // namespace assetgen
