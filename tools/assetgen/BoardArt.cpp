/*
 * Draws the non-money pictures of the interface with cairo, one painter for each kind of art.
 * paintBoard picks the painter from the recipe, and sizes are mostly fractions of w and h with
 * upper or lower limits, so one painter serves pictures of different sizes. The painters keep no
 * state between calls but may leave the context's source colour and line settings changed, so each
 * sets what it needs before it draws.
 */
#include "tools/assetgen/BoardArt.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tools/assetgen/MoneyArt.h"

namespace assetgen {

namespace {

TextStyle onColour(Rgb c, double outline) {
    TextStyle style;
    style.fill = {1, 1, 1};
    style.outline = shade(c, -0.6);
    style.outlineWidth = outline;
    return style;
}

void boardPanel(cairo_t* cr, const Fonts& fonts, const Recipe& r, double w, double h) {
    Rgb fill = r.dim ? greyed(r.colour) : r.colour;
    // Corner and border follow the height within limits: h = 106 gives a corner of 18 and a border
    // of 3.18, h = 56 gives 14 and 2.
    panel(cr, 0, 0, w, h, fill, r.accent, std::min(18.0, h * 0.25), std::max(2.0, h * 0.03));
    TextStyle title = onColour(r.accent, 2);
    TextStyle body;
    body.bold = false;
    body.fill = shade(r.accent, -0.3);
    // param chooses the layout. Only the default one prints r.body; the other two ignore it.
    switch (r.param) {
        case 1:  // a small tag in the upper left corner, the rest left free for numbers
            centredText(cr, fonts, r.text, w * 0.16, h * 0.2, w * 0.28, std::min(18.0, h * 0.2),
                        onColour(r.accent, 1.5));
            break;
        case 2:  // words in the middle
            centredLines(cr, fonts, r.text, w / 2, h / 2, w * 0.88, std::min(40.0, h * 0.36),
                         title);
            break;
        default: {  // a title on top and a few lines below
            // At h = 440 the title size is min(34, 52.8) = 34 and its centre lies at y = 37.4.
            double size = std::min(34.0, h * 0.12);
            centredText(cr, fonts, r.text, w / 2, size * 1.1, w * 0.85, size, title);
            centredLines(cr, fonts, r.body, w / 2, h * 0.5, w * 0.85, std::min(24.0, h * 0.07),
                         body);
        }
    }
}

void button(cairo_t* cr, const Fonts& fonts, const Recipe& r, double w, double h) {
    Rgb fill = r.dim ? greyed(r.colour) : r.colour;
    Rgb border = r.dim ? greyed(r.accent) : r.accent;
    panel(cr, 1, 1, w - 2, h - 2, fill, border, std::min(w, h) * 0.28, 3);
    // A translucent white strip over the upper part gives the button its shine. It is drawn before
    // the label so that it does not pale the letters.
    roundedRect(cr, 6, 5, w - 12, h * 0.38, std::min(w, h) * 0.18);
    setColour(cr, {1, 1, 1}, 0.25);
    cairo_fill(cr);
    TextStyle style = onColour(border, 1.5);
    if (r.dim)
        style.fill = {0.85, 0.85, 0.85};
    centredLines(cr, fonts, r.text, w / 2, h / 2, w * 0.84, std::min(h * 0.36, 30.0), style);
}

void rowBack(cairo_t* cr, const Recipe& r, double w, double h) {
    // The flat variant has no border and ignores the accent. cairo_paint covers the whole clip
    // rather than w by h.
    if (r.param == 1) {
        setColour(cr, r.colour);
        cairo_paint(cr);
        return;
    }
    panel(cr, 4, 3, w - 8, h - 6, r.colour, r.accent, 10, 2);
}

void itemRow(cairo_t* cr, const Fonts& fonts, const Recipe& r, double w, double h) {
    // The factory's coin sits at the left above the level tag; its name runs beside it.
    double box = h * 0.62;
    double iw = box, ih = box;
    // Fits the icon into a square box and keeps its shape. With h = 120 the box is 74.4, so a note
    // of aspect 2 becomes 74.4 by 37.2 and starts at y = 6 + 18.6 = 24.6.
    if (r.iconAspect >= 1) {
        ih = box / r.iconAspect;
    } else {
        iw = box * r.iconAspect;
    }
    double ix = 20 + (box - iw) / 2, iy = 6 + (box - ih) / 2;
    cairo_arc(cr, 20 + box / 2, 6 + box / 2, box * 0.58, 0, 2 * M_PI);
    setColour(cr, {1, 1, 1}, 0.45);
    cairo_fill(cr);
    if (r.icon) {
        // The coin is painted into a group so that the fade applies to the finished coin, not to
        // each overlapping shape. Pushing a group also saves the state, so the translation ends
        // when it is popped.
        cairo_push_group(cr);
        cairo_translate(cr, ix, iy);
        paintMoney(cr, fonts, *r.icon, iw, ih);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, r.dim ? 0.35 : 1);
    }
    TextStyle name;
    name.fill = r.dim ? Rgb{0.45, 0.45, 0.45} : shade(r.accent, -0.2);
    centredText(cr, fonts, r.text, w * 0.45, h * 0.3, w * 0.5, 26, name);
    // Only a dimmed row shows r.body, the hint on how to unlock it.
    if (r.dim) {
        TextStyle lock;
        lock.fill = {0.3, 0.3, 0.3};
        lock.bold = false;
        centredText(cr, fonts, r.body, w * 0.45, h * 0.52, w * 0.5, 18, lock);
    }
}

void word(cairo_t* cr, const Fonts& fonts, const Recipe& r, double w, double h) {
    TextStyle style;
    style.fill = r.colour;
    style.outline = r.accent;
    style.outlineWidth = std::max(1.0, h * 0.06);
    // The Latin spelling replaces the word only when there is one and the fonts have no Japanese.
    // With them, "円" is drawn as it is; without them, "yen" is.
    const bool spelt = !r.latin.empty() && !fonts.japanese();
    style.japanese = !r.latin.empty();
    centredText(cr, fonts, spelt ? r.latin : r.text, w / 2, h / 2, w, h * 0.72, style);
}

void arrow(cairo_t* cr, const Recipe& r, double w, double h) {
    // The outline runs clockwise from the shaft's top left corner to the tip at the bottom. The
    // inset of 2 leaves room for the outer half of the 3 wide stroke.
    cairo_move_to(cr, w * 0.32, 2);
    cairo_line_to(cr, w * 0.68, 2);
    cairo_line_to(cr, w * 0.68, h * 0.5);
    cairo_line_to(cr, w - 2, h * 0.5);
    cairo_line_to(cr, w / 2, h - 2);
    cairo_line_to(cr, 2, h * 0.5);
    cairo_line_to(cr, w * 0.32, h * 0.5);
    cairo_close_path(cr);
    setColour(cr, r.colour);
    cairo_fill_preserve(cr);
    setColour(cr, r.accent);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void hand(cairo_t* cr, const Recipe& r, double w, double h) {
    // A fist with the index finger up: the finger's tip is the picture's top.
    roundedRect(cr, w * 0.4, 3, w * 0.2, h * 0.55, w * 0.1);
    roundedRect(cr, w * 0.18, h * 0.42, w * 0.64, h * 0.55, w * 0.2);
    setColour(cr, r.colour);
    cairo_fill_preserve(cr);
    setColour(cr, r.accent);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    setColour(cr, r.accent, 0.6);
    cairo_set_line_width(cr, 1.5);
    // Two short lines part the folded fingers, at 0.39 and 0.60 of the width.
    for (int i = 1; i < 3; ++i) {
        cairo_move_to(cr, w * (0.18 + 0.21 * i), h * 0.55);
        cairo_line_to(cr, w * (0.18 + 0.21 * i), h * 0.7);
    }
    cairo_stroke(cr);
}

void meter(cairo_t* cr, const Recipe& r, double w, double h) {
    panel(cr, 0, 0, w, h, r.colour, r.accent, h * 0.4, 3);
}

void meterBar(cairo_t* cr, const Recipe& r, double w, double h) {
    roundedRect(cr, 0, 0, w, h, h * 0.4);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    Rgb a = r.colour, b = r.accent;
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The clip keeps the stripes inside the rounded bar, and the restore lifts it again for
    // whatever is drawn next.
    cairo_save(cr);
    roundedRect(cr, 0, 0, w, h, h * 0.4);
    cairo_clip(cr);
    setColour(cr, {1, 1, 1}, 0.25);
    // Each stripe is h / 2 wide, leans right by h / 2 and is followed by a gap of the same width.
    // Starting at -h covers the left end.
    for (double x = -h; x < w; x += h) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + h / 2, 0);
        cairo_line_to(cr, x + h, 0);
        cairo_line_to(cr, x + h / 2, h);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

void paper(cairo_t* cr, const Recipe& r, double w, double h) {
    // A hanging scroll: the rod stays at the top while the roll travels down as it opens,
    // from frame 0 (rolled up) to frame 4 (open).
    double open = (std::clamp(r.param, 0, 4) + 1) / 5.0;
    double roll = std::min(40.0, h * 0.12);
    double sheetBottom = roll / 2 + (h - roll) * open;
    panel(cr, w * 0.06, roll / 2, w * 0.88, sheetBottom - roll / 2, r.colour, r.accent, 4, 3);
    if (r.param >= 4) {
        roundedRect(cr, w * 0.1, roll * 1.2, w * 0.8, h - roll * 2.4, 4);
        setColour(cr, r.accent, 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    Rgb rod = shade(r.colour, -0.25);
    // Rod and roll are drawn last so that they cover the sheet's two ends.
    panel(cr, 0, 0, w, roll * 0.7, rod, r.accent, roll * 0.35, 2);
    panel(cr, 0, sheetBottom - roll / 2, w, roll, rod, r.accent, roll / 2, 3);
}

void digits(cairo_t* cr, const Fonts& fonts, const Recipe& r, double w, double h) {
    // One byte makes one cell, so the text must hold single-byte characters only.
    std::size_t cells = r.text.size();
    if (cells == 0)
        return;
    double cw = w / static_cast<double>(cells);
    TextStyle style;
    style.fill = r.colour;
    style.outline = r.accent;
    style.outlineWidth = std::max(1.0, h * 0.05);
    for (std::size_t i = 0; i < cells; ++i) {
        std::string glyph(1, r.text[i]);
        cairo_save(cr);
        // The clip stops a glyph's outline from spilling into the neighbouring cell.
        cairo_rectangle(cr, cw * static_cast<double>(i), 0, cw, h);
        cairo_clip(cr);
        // Digits fill the cell height; a narrow cell shrinks them to fit its width.
        centredText(cr, fonts, glyph, cw * (static_cast<double>(i) + 0.5), h / 2, cw, h * 0.95,
                    style);
        cairo_restore(cr);
    }
}

}  // namespace

// A kind not listed here leaves the surface untouched.
void paintBoard(cairo_t* cr, const Fonts& fonts, const Recipe& r, double w, double h) {
    switch (r.art) {
        case Art::Panel:
            boardPanel(cr, fonts, r, w, h);
            break;
        case Art::Button:
            button(cr, fonts, r, w, h);
            break;
        case Art::RowBack:
            rowBack(cr, r, w, h);
            break;
        case Art::ItemRow:
            itemRow(cr, fonts, r, w, h);
            break;
        case Art::Word:
            word(cr, fonts, r, w, h);
            break;
        case Art::Arrow:
            arrow(cr, r, w, h);
            break;
        case Art::Hand:
            hand(cr, r, w, h);
            break;
        case Art::Meter:
            meter(cr, r, w, h);
            break;
        case Art::MeterBar:
            meterBar(cr, r, w, h);
            break;
        case Art::Paper:
            paper(cr, r, w, h);
            break;
        case Art::Digits:
            digits(cr, fonts, r, w, h);
            break;
        default:
            break;
    }
}

}  // namespace assetgen
