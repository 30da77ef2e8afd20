#pragma once

#include <cairo.h>

#include <string>

#include "tools/assetgen/Fonts.h"

namespace assetgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// Lighter (amount > 0) or darker (amount < 0) shade of a colour, amount in [-1, 1].
Rgb shade(Rgb c, double amount);
// A grey of the same brightness, for the switched-off look of buttons and locked items.
Rgb greyed(Rgb c);
// A saturated colour for hue in [0, 1).
Rgb hue(double h, double saturation = 0.65, double value = 0.85);

void setColour(cairo_t* cr, Rgb c, double alpha = 1);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

// A rounded panel with a vertical gradient and a darker border.
void panel(cairo_t* cr, double x, double y, double w, double h, Rgb fill, Rgb border, double radius,
           double borderWidth = 3);

struct TextStyle {
    bool bold = true;
    Rgb fill{1, 1, 1};
    Rgb outline{0, 0, 0};
    double outlineWidth = 0;  // 0: no outline
    bool japanese = false;    // set in the Japanese face (which has one weight)
};

// Sets `text` centred in the box, at `size` or smaller so that it fits the box's width.
void centredText(cairo_t* cr, const Fonts& fonts, const std::string& text, double cx, double cy,
                 double maxWidth, double size, const TextStyle& style);

// Several lines ('\n'-separated) centred around cy, each shrunk to fit like centredText.
void centredLines(cairo_t* cr, const Fonts& fonts, const std::string& lines, double cx, double cy,
                  double maxWidth, double size, const TextStyle& style);

// Fixed text options on every context, so no system setting changes a pixel.
void useFixedTextOptions(cairo_t* cr);

}  // namespace assetgen
