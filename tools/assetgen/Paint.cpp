/*
 * Colour arithmetic and cairo drawing helpers for boxes, panels and fitted text. roundedRect only
 * adds a path for the caller to fill or stroke, while panel and the text functions draw and use up
 * theirs. centredLines splits its input and passes the lines to centredText, which measures before
 * it draws. Text options set by useFixedTextOptions must therefore be in place before text is
 * drawn.
 */
#include "tools/assetgen/Paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

// Moves a channel part of the way to 1 or to 0: 0.6 becomes 0.7 for an amount of 0.25, and 0.3 for
// -0.5.
Rgb shade(Rgb c, double amount) {
    auto mix = [amount](double v) { return amount >= 0 ? v + (1 - v) * amount : v * (1 + amount); };
    return {mix(c.r), mix(c.g), mix(c.b)};
}

Rgb greyed(Rgb c) {
    double y = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    // Squeezes brightness into 0.35 to 0.75, so black and white both end up as middling greys.
    y = 0.35 + y * 0.4;
    return {y, y, y};
}

Rgb hue(double h, double saturation, double value) {
    // Subtracting the floor wraps hues outside [0, 1): -0.25 becomes 0.75, then 4.5, which is
    // sector 4 with f = 0.5.
    h = (h - std::floor(h)) * 6;
    int sector = static_cast<int>(h) % 6;
    double f = h - std::floor(h);
    double p = value * (1 - saturation);
    double q = value * (1 - saturation * f);
    double t = value * (1 - saturation * (1 - f));
    switch (sector) {
        case 0:
            return {value, t, p};
        case 1:
            return {q, value, p};
        case 2:
            return {p, value, t};
        case 3:
            return {p, q, value};
        case 4:
            return {t, p, value};
        default:
            return {value, p, q};
    }
}

void setColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Keeps opposite corners from overlapping: a 40 by 10 box asked for radius 8 gets 5.
    radius = std::min({radius, w / 2, h / 2});
    // Without a new sub-path, cairo would draw a line from the previous point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void panel(cairo_t* cr, double x, double y, double w, double h, Rgb fill, Rgb border, double radius,
           double borderWidth) {
    // A stroke lies half on either side of its path. With width 100 and a border of 4, the path
    // runs from 2 to 98 and the border ends exactly at the box's edges.
    double inset = borderWidth / 2;
    roundedRect(cr, x + inset, y + inset, w - borderWidth, h - borderWidth, radius);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y, 0, y + h);
    Rgb top = shade(fill, 0.25);
    Rgb bottom = shade(fill, -0.15);
    cairo_pattern_add_color_stop_rgb(gradient, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gradient);
    if (borderWidth > 0) {
        setColour(cr, border);
        cairo_set_line_width(cr, borderWidth);
        cairo_stroke(cr);
    } else {
        // The fill kept the path for the border; with no border it must be dropped, or the
        // caller's next fill would include it.
        cairo_new_path(cr);
    }
}

void useFixedTextOptions(cairo_t* cr) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

void centredText(cairo_t* cr, const Fonts& fonts, const std::string& text, double cx, double cy,
                 double maxWidth, double size, const TextStyle& style) {
    if (text.empty() || size <= 0)
        return;
    cairo_save(cr);
    cairo_font_face_t* face = style.bold ? fonts.bold() : fonts.regular();
    // Kanji (the number units on coins) are set in the Japanese face, which has digits too.
    const bool kanji = std::any_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if ((style.japanese || kanji) && fonts.japanese())
        face = fonts.japanese();
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    double room = maxWidth - 2 * style.outlineWidth;
    if (extents.x_advance > room && extents.x_advance > 0) {
        // Advance grows in step with size because hinting is off: 120 units at size 30 with room
        // for 96 gives size 24. The extents are then measured again for centring.
        size *= room / extents.x_advance;
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &extents);
    }
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    // Centre on the advance box horizontally and on cap height vertically, so short and tall
    // labels of one size share a baseline.
    double x = cx - extents.x_advance / 2;
    double y = cy + (font.ascent * 0.72) / 2;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (style.outlineWidth > 0) {
        setColour(cr, style.outline);
        // Twice the width, as the fill drawn afterwards covers the inner half.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, style.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void centredLines(cairo_t* cr, const Fonts& fonts, const std::string& lines, double cx, double cy,
                  double maxWidth, double size, const TextStyle& style) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        auto end = lines.find('\n', start);
        // For the last line `end` is npos, and the huge count makes substr run to the end of the
        // text. Empty lines draw nothing but still take up a step.
        parts.push_back(lines.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    double step = size * 1.3;
    // Three lines at size 20 have a step of 26 and sit at cy - 26, cy and cy + 26.
    double top = cy - step * (static_cast<double>(parts.size()) - 1) / 2;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        centredText(cr, fonts, parts[i], cx, top + step * static_cast<double>(i), maxWidth, size,
                    style);
    }
}

}  // namespace assetgen
