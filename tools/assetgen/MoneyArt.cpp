/*
 * Paints money as cairo vector shapes scaled to a given box. paintMoney() either draws straight
 * onto the target or goes through an off-screen group to derive a shadow; both ways lead to
 * paintShape(), which picks one painter by the recipe's art. Most painters follow the same steps:
 * build a path, fill it with metalFill(), stroke it with outline(), add detail, then set the label
 * last so that it lies on top. The context's current path is the state they share: metalFill()
 * keeps it and outline() uses it up, so that order matters.
 */
#include "tools/assetgen/MoneyArt.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// The weights add up to 1, so channels in [0, 1] give a result in [0, 1]. Orange {0.8, 0.5, 0.2}
// comes to 0.24 + 0.295 + 0.022 = 0.557, which labelStyle() treats as light metal.
double luminance(Rgb c) {
    return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
}

// Value labels stay readable on light and dark metal alike.
TextStyle labelStyle(Rgb c) {
    TextStyle style;
    if (luminance(c) < 0.45) {
        style.fill = {1, 1, 1};
        style.outline = shade(c, -0.6);
    } else {
        style.fill = shade(c, -0.75);
        style.outline = shade(c, 0.6);
    }
    style.outlineWidth = 1;
    return style;
}

// The gradient starts from a small circle up and to the left of the centre, which places the
// highlight there. With r = 20 that circle has radius 2 and sits 7 left and 8 above, while the
// outer one has radius 21. The path is preserved so that outline() can stroke the same shape
// afterwards.
void metalFill(cairo_t* cr, Rgb c, double cx, double cy, double r) {
    cairo_pattern_t* p =
        cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.05);
    Rgb hi = shade(c, 0.5);
    Rgb lo = shade(c, -0.3);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source, so ours can be dropped here.
    cairo_pattern_destroy(p);
}

// Strokes the path left by metalFill() and clears it, so the next shape starts from an empty path.
void outline(cairo_t* cr, Rgb c, double width) {
    setColour(cr, shade(c, -0.45));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Draws a unit circle under a scaled matrix. The matrix is restored before the caller strokes,
// which keeps the line width even all round; the path itself survives the restore. Both radii must
// be non-zero, because cairo rejects a scale of zero.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Without a new sub-path, the arc would be joined by a line to an existing current point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void disc(cairo_t* cr, const Fonts& fonts, const Recipe& m, double w, double h) {
    double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    metalFill(cr, m.colour, cx, cy, r);
    outline(cr, m.colour, std::max(1.5, r * 0.08));
    cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * M_PI);
    setColour(cr, shade(m.colour, -0.2), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (m.art == Art::HoledDisc) {
        cairo_arc(cr, cx, cy - r * 0.42, r * 0.18, 0, 2 * M_PI);
        // CLEAR makes the hole transparent instead of painting it, so the shadow mask gets the
        // hole too. OVER has to be back before the label is drawn, or the text would erase as
        // well.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        centredText(cr, fonts, m.text, cx, cy + r * 0.25, r * 1.5, r * 0.62, labelStyle(m.colour));
    } else {
        centredText(cr, fonts, m.text, cx, cy, r * 1.55, r * 0.7, labelStyle(m.colour));
    }
}

void monCoin(cairo_t* cr, const Fonts& fonts, const Recipe& m, double w, double h) {
    double cx = w / 2, cy = h / 2;
    double rx = w / 2 - 1, ry = h / 2 - 1;
    // A param of 0 makes the coin round: a 40x60 box gives radii 19 and 29, both cut to 19. Other
    // values keep the oval that fits the box.
    if (m.param == 0)
        rx = ry = std::min(rx, ry);
    ellipsePath(cr, cx, cy, rx, ry);
    metalFill(cr, m.colour, cx, cy, std::max(rx, ry));
    outline(cr, m.colour, std::max(1.5, rx * 0.1));
    // With both radii at 20 the square hole is 7.6 wide and centred 6.4 above the middle, leaving
    // the lower half for the label.
    double side = std::min(rx, ry) * 0.38;
    cairo_rectangle(cr, cx - side / 2, cy - ry * 0.32 - side / 2, side, side);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    centredText(cr, fonts, m.text, cx, cy + ry * 0.35, rx * 1.5, std::min(rx, ry) * 0.62,
                labelStyle(m.colour));
}

void notePaper(cairo_t* cr, const Fonts& fonts, const Recipe& m, double x, double y, double w,
               double h, bool label) {
    panel(cr, x, y, w, h, m.colour, shade(m.colour, -0.5), 3, 1.5);
    roundedRect(cr, x + 4, y + 4, w - 8, h - 8, 2);
    setColour(cr, shade(m.colour, -0.25), 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    ellipsePath(cr, x + w * 0.2, y + h / 2, h * 0.28, h * 0.3);
    setColour(cr, shade(m.colour, 0.55));
    cairo_fill_preserve(cr);
    setColour(cr, shade(m.colour, -0.3));
    // The rim uses the line width of 1 set for the inner frame above.
    cairo_stroke(cr);
    if (label) {
        centredText(cr, fonts, m.text, x + w * 0.62, y + h / 2, w * 0.66, h * 0.48,
                    labelStyle(m.colour));
    }
}

void bundle(cairo_t* cr, const Fonts& fonts, const Recipe& m, double w, double h) {
    // At least one note, which also keeps the division below away from zero.
    int notes = std::max(1, m.param);
    // Each note is offset by at most 3 pixels, and the whole spread stays under 30% of the shorter
    // side. In a 100x60 box, 5 notes give a step of 3 and notes of 88x48; 10 notes give a step of
    // 1.8 and notes of 83.8x43.8.
    double step = std::min(3.0, std::min(w, h) * 0.3 / notes);
    double nw = w - step * (notes - 1), nh = h - step * (notes - 1);
    for (int i = 0; i < notes; ++i) {
        // Notes run from bottom left to top right, each covering the one before. Only the last one
        // is fully visible, so it alone gets a label.
        double x = step * i, y = step * (notes - 1 - i);
        notePaper(cr, fonts, m, x, y, nw, nh, i == notes - 1);
    }
    // The paper band round the stack carries the count.
    double bx = step * (notes - 1) + nw * 0.06, by = 0;
    double bw = nw * 0.2;
    cairo_rectangle(cr, bx, by, bw, h);
    setColour(cr, {0.97, 0.95, 0.88});
    cairo_fill_preserve(cr);
    setColour(cr, {0.55, 0.45, 0.3});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    TextStyle band;
    band.fill = {0.45, 0.1, 0.1};
    // After the quarter turn the text runs along the band, so its length limit comes from h and
    // its size from the band's width. The restore keeps the rotation from leaking into later
    // drawing.
    cairo_save(cr);
    cairo_translate(cr, bx + bw / 2, h / 2);
    cairo_rotate(cr, -M_PI / 2);
    centredText(cr, fonts, m.body, 0, 0, h * 0.9, bw * 0.8, band);
    cairo_restore(cr);
}

void koban(cairo_t* cr, const Fonts& fonts, const Recipe& m, double w, double h) {
    double cx = w / 2, cy = h / 2;
    ellipsePath(cr, cx, cy, w / 2 - 1, h / 2 - 1);
    metalFill(cr, m.colour, cx, cy, h / 2);
    outline(cr, m.colour, 2);
    // The grooves run the full width of the box and are cut to a slightly smaller ellipse by the
    // clip. Restoring lifts the clip before the label is drawn.
    cairo_save(cr);
    ellipsePath(cr, cx, cy, w / 2 - 4, h / 2 - 4);
    cairo_clip(cr);
    setColour(cr, shade(m.colour, -0.25), 0.6);
    cairo_set_line_width(cr, 1);
    // For h = 50 this gives nine lines, at y = 6, 11 and so on up to 46.
    for (double y = 6; y < h; y += 5) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    centredText(cr, fonts, m.text, cx, cy, w * 0.8, w * 0.36, labelStyle(m.colour));
}

void gem(cairo_t* cr, const Fonts& fonts, const Recipe& m, double w, double h) {
    // Corners as fractions of the box. The facet lines below repeat several of these numbers, so a
    // change here has to be made there too.
    const double pts[][2] = {{0.28, 0.06}, {0.72, 0.06}, {0.97, 0.36}, {0.5, 0.96}, {0.03, 0.36}};
    cairo_move_to(cr, pts[0][0] * w, pts[0][1] * h);
    for (int i = 1; i < 5; ++i)
        cairo_line_to(cr, pts[i][0] * w, pts[i][1] * h);
    cairo_close_path(cr);
    metalFill(cr, m.colour, w / 2, h / 2, std::max(w, h) / 2);
    outline(cr, m.colour, 1.5);
    setColour(cr, shade(m.colour, 0.45), 0.7);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, 0.03 * w, 0.36 * h);
    cairo_line_to(cr, 0.97 * w, 0.36 * h);
    cairo_move_to(cr, 0.28 * w, 0.06 * h);
    cairo_line_to(cr, 0.38 * w, 0.36 * h);
    cairo_line_to(cr, 0.5 * w, 0.96 * h);
    cairo_line_to(cr, 0.62 * w, 0.36 * h);
    cairo_line_to(cr, 0.72 * w, 0.06 * h);
    cairo_stroke(cr);
    centredText(cr, fonts, m.text, w / 2, h * 0.5, w * 0.7, h * 0.26, labelStyle(m.colour));
}

void bar(cairo_t* cr, const Fonts& fonts, const Recipe& m, double w, double h) {
    double inset = w * 0.14;
    cairo_move_to(cr, inset, 1);
    cairo_line_to(cr, w - inset, 1);
    cairo_line_to(cr, w - 1, h - 1);
    cairo_line_to(cr, 1, h - 1);
    cairo_close_path(cr);
    metalFill(cr, m.colour, w / 2, h / 2, w / 2);
    outline(cr, m.colour, 1.5);
    // The highlight stays inside the narrower top edge: with w = 100 that edge runs from 14 to 86
    // and the highlight from 17 to 83.
    roundedRect(cr, inset + 3, 4, w - 2 * inset - 6, h * 0.3, 2);
    setColour(cr, shade(m.colour, 0.55), 0.6);
    cairo_fill(cr);
    centredText(cr, fonts, m.text, w / 2, h * 0.62, w * 0.75, h * 0.42, labelStyle(m.colour));
}

void blob(cairo_t* cr, const Fonts& fonts, const Recipe& m, double w, double h) {
    roundedRect(cr, 1, h * 0.2, w - 2, h * 0.75, h * 0.37);
    metalFill(cr, m.colour, w / 2, h / 2, w / 2);
    outline(cr, m.colour, 1.5);
    setColour(cr, shade(m.colour, -0.3));
    for (int i = 0; i < 6; ++i) {
        // Six bumps spaced evenly from 0.18 to 0.83 of the width.
        cairo_arc(cr, w * (0.18 + 0.13 * i), h * 0.24, h * 0.08, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    centredText(cr, fonts, m.text, w / 2, h * 0.6, w * 0.7, h * 0.42, labelStyle(m.colour));
}

void shell(cairo_t* cr, const Fonts& fonts, const Recipe& m, double w, double h) {
    ellipsePath(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1);
    metalFill(cr, m.colour, w / 2, h / 2, w / 2);
    outline(cr, m.colour, 1.5);
    setColour(cr, shade(m.colour, 0.4), 0.7);
    cairo_set_line_width(cr, 1);
    for (int i = 1; i <= 3; ++i) {
        // The rings share an off-centre middle and grow to 0.36 of the width and height, which
        // still keeps them within the shell's ellipse.
        ellipsePath(cr, w * 0.6, h * 0.55, w * 0.12 * i, h * 0.12 * i);
        cairo_stroke(cr);
    }
    setColour(cr, shade(m.colour, -0.5));
    for (int i = 0; i < 5; ++i) {
        cairo_arc(cr, w * (0.16 + 0.06 * i), h * (0.3 + 0.1 * i), 1.6, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    centredText(cr, fonts, m.text, w / 2, h / 2, w * 0.75, h * 0.36, labelStyle(m.colour));
}

void fin(cairo_t* cr, const Fonts& fonts, const Recipe& m, double w, double h) {
    cairo_move_to(cr, 1, h - 1);
    cairo_curve_to(cr, w * 0.2, h * 0.5, w * 0.4, h * 0.1, w * 0.7, 1);
    cairo_curve_to(cr, w * 0.68, h * 0.4, w * 0.8, h * 0.75, w - 1, h - 1);
    cairo_close_path(cr);
    metalFill(cr, m.colour, w / 2, h / 2, w / 2);
    outline(cr, m.colour, 1.5);
    // The label sits low, where the fin is widest.
    centredText(cr, fonts, m.text, w * 0.52, h * 0.76, w * 0.6, h * 0.3, labelStyle(m.colour));
}

void fish(cairo_t* cr, const Fonts& fonts, const Recipe& m, double w, double h) {
    // Head down, tail curled up: the roof ornament of a castle.
    ellipsePath(cr, w * 0.45, h * 0.6, w * 0.36, h * 0.3);
    metalFill(cr, m.colour, w / 2, h / 2, w / 2);
    outline(cr, m.colour, 1.5);
    cairo_move_to(cr, w * 0.7, h * 0.45);
    cairo_curve_to(cr, w * 0.85, h * 0.3, w * 0.8, h * 0.12, w * 0.98, h * 0.04);
    cairo_line_to(cr, w * 0.9, h * 0.3);
    cairo_line_to(cr, w * 0.8, h * 0.55);
    cairo_close_path(cr);
    // The tail is filled with the same box-centred gradient as the body, so the shading runs on
    // across both parts.
    metalFill(cr, m.colour, w / 2, h / 2, w / 2);
    outline(cr, m.colour, 1.5);
    cairo_arc(cr, w * 0.2, h * 0.58, std::max(1.5, w * 0.03), 0, 2 * M_PI);
    setColour(cr, {0.1, 0.05, 0});
    cairo_fill(cr);
    centredText(cr, fonts, m.text, w * 0.47, h * 0.66, w * 0.55, h * 0.2, labelStyle(m.colour));
}

void darkMatter(cairo_t* cr, const Fonts& fonts, const Recipe& m, double w, double h) {
    double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    // This fill has its own gradient instead of metalFill(), and its edge is slightly see-through
    // at alpha 0.9.
    cairo_pattern_t* core = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(core, 0, 0.55, 0.3, 0.85, 1);
    cairo_pattern_add_color_stop_rgba(core, 0.5, 0.15, 0.05, 0.3, 1);
    cairo_pattern_add_color_stop_rgba(core, 1, 0.02, 0, 0.06, 0.9);
    cairo_set_source(cr, core);
    cairo_fill(cr);
    cairo_pattern_destroy(core);

    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_translate(cr, cx, cy);
    // Each step of param turns the spiral by a tenth of a circle, so 3 means 108 degrees; negative
    // values count as 0. The origin was moved to the centre first, so the arms turn in place.
    cairo_rotate(cr, std::max(0, m.param) * 2 * M_PI / 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int arm = 0; arm < 3; ++arm) {
        double base = arm * 2 * M_PI / 3;
        // Each arm is a trail of 40 dots that move outwards, shrink and fade. Halfway along, at t
        // = 0.5, a dot lies 117 degrees past the arm's start at 0.52 r, with radius 0.06 r and
        // alpha 0.5.
        for (int i = 0; i < 40; ++i) {
            double t = i / 40.0;
            double a = base + t * 2.6 * M_PI / 2;
            double d = r * (0.08 + 0.88 * t);
            cairo_arc(cr, d * std::cos(a), d * std::sin(a), r * (0.09 - 0.06 * t), 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 0.8, 0.6, 1, 0.75 - 0.5 * t);
            cairo_fill(cr);
        }
    }
    // Ends the clip and the rotation, so the rim is stroked at full width and the label stays
    // upright.
    cairo_restore(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColour(cr, {0.45, 0.2, 0.7});
    cairo_set_line_width(cr, std::max(1.5, r * 0.03));
    cairo_stroke(cr);
    TextStyle style;
    style.outline = {0.1, 0, 0.2};
    style.outlineWidth = std::max(1.0, r * 0.02);
    centredText(cr, fonts, m.text, cx, cy + r * 0.55, r, r * 0.28, style);
}

// An art value that is not money draws nothing. The cases match the list in isMoney(), so a new
// kind of money needs an entry in both.
void paintShape(cairo_t* cr, const Fonts& fonts, const Recipe& m, double w, double h) {
    switch (m.art) {
        case Art::Disc:
        case Art::HoledDisc:
            disc(cr, fonts, m, w, h);
            break;
        case Art::MonCoin:
            monCoin(cr, fonts, m, w, h);
            break;
        case Art::Note:
            notePaper(cr, fonts, m, 1, 1, w - 2, h - 2, true);
            break;
        case Art::Bundle:
            bundle(cr, fonts, m, w, h);
            break;
        case Art::Koban:
            koban(cr, fonts, m, w, h);
            break;
        case Art::Gem:
            gem(cr, fonts, m, w, h);
            break;
        case Art::Bar:
            bar(cr, fonts, m, w, h);
            break;
        case Art::Blob:
            blob(cr, fonts, m, w, h);
            break;
        case Art::Shell:
            shell(cr, fonts, m, w, h);
            break;
        case Art::Fin:
            fin(cr, fonts, m, w, h);
            break;
        case Art::Fish:
            fish(cr, fonts, m, w, h);
            break;
        case Art::DarkMatter:
            darkMatter(cr, fonts, m, w, h);
            break;
        default:
            break;
    }
}

}  // namespace

bool isMoney(Art art) {
    switch (art) {
        case Art::Disc:
        case Art::HoledDisc:
        case Art::MonCoin:
        case Art::Note:
        case Art::Bundle:
        case Art::Koban:
        case Art::Gem:
        case Art::Bar:
        case Art::Blob:
        case Art::Shell:
        case Art::Fin:
        case Art::Fish:
        case Art::DarkMatter:
            return true;
        default:
            return false;
    }
}

void paintMoney(cairo_t* cr, const Fonts& fonts, const Recipe& recipe, double w, double h) {
    if (!recipe.shadow) {
        paintShape(cr, fonts, recipe, w, h);
        return;
    }
    // The shadow is the money's own silhouette, dropped down and to the right.
    double mw = w - kShadowMargin, mh = h - kShadowMargin;
    // Drawing into a group gives a transparent layer whose alpha is the silhouette, with punched
    // holes included.
    cairo_push_group(cr);
    paintShape(cr, fonts, recipe, mw, mh);
    cairo_pattern_t* money = cairo_pop_group(cr);
    // Only the mask is shifted; the restore puts the origin back so that the money itself lands at
    // (0, 0), over its shadow. The offsets do not exceed the margin, so the shadow stays within
    // the w by h box.
    cairo_save(cr);
    cairo_translate(cr, kShadowMargin * 0.7, kShadowMargin);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.38);
    cairo_mask(cr, money);
    cairo_restore(cr);
    cairo_set_source(cr, money);
    cairo_paint(cr);
    cairo_pattern_destroy(money);
}

}  // namespace assetgen
