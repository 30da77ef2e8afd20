/*
 * Draws the scenery recipes with cairo, one painter function per kind, chosen in paintScenery. A
 * painter works in a box from (0, 0) to (w, h) with y downwards, and derives highlights and
 * shadows from the recipe's colours with shade. Backgrounds come first and details cover them, so
 * the order of drawing decides what stays visible. Irregular detail comes from Dice, whose values
 * depend on how many were drawn before, so an added or removed draw changes what that painter
 * draws afterwards.
 */
#include "tools/assetgen/SceneryArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

// A small fixed-seed generator: the same buildings, stones and stars on every run.
class Dice {
public:
    // Zero is replaced because shifting and xoring zero gives zero for ever.
    explicit Dice(std::uint32_t seed) : state_(seed ? seed : 1) {}
    double next() {
        // The low 24 bits are scaled to [0, 1). Seed 1 leads to state 270369, which gives about
        // 0.016.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return (state_ & 0xffffff) / double(0x1000000);
    }

private:
    std::uint32_t state_;
};

// Only sets the source; the caller still has to fill or paint. The context holds its own reference
// to the pattern, so it can be released here.
void verticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

TextStyle faint(Rgb c) {
    TextStyle style;
    style.fill = shade(c, -0.35);
    return style;
}

// The layout of the 640 x 1136 screen, measured from the top: the advert band, the city
// above the upper fence, the field, the score board band below the lower fence.
constexpr double kFieldTop = 1136 - 792;
// The field runs from 344 to 956, 612 units at full size.
constexpr double kFieldBottom = 1136 - 180;

void backdrop(cairo_t* cr, const Fonts& fonts, const Recipe& r, double w, double h) {
    // The scale follows the height alone: at h = 568 it is 0.5 and the field runs from 172 to 478,
    // whatever the width.
    double scale = h / 1136;
    double fieldTop = kFieldTop * scale, fieldBottom = kFieldBottom * scale;
    verticalGradient(cr, 0, fieldTop, shade(r.accent, 0.2), shade(r.accent, 0.6));
    cairo_rectangle(cr, 0, 0, w, fieldTop);
    cairo_fill(cr);
    // Mown stripes show where coins land.
    for (double y = fieldTop; y < fieldBottom; y += 40 * scale) {
        bool light = static_cast<int>((y - fieldTop) / (40 * scale)) % 2 == 0;
        setColour(cr, shade(r.colour, light ? 0.08 : -0.04));
        // The last stripe is cut at the field's edge: 612 / 40 leaves a sixteenth stripe of only
        // 12 units.
        cairo_rectangle(cr, 0, y, w, std::min(40 * scale, fieldBottom - y));
        cairo_fill(cr);
    }
    Rgb soil = shade(r.colour, -0.45);
    setColour(cr, soil);
    cairo_rectangle(cr, 0, fieldBottom, w, h - fieldBottom);
    cairo_fill(cr);
    // The farm number picks the seed, so farms get different specks. Farm 0 gives seed 0, which
    // Dice turns into 1.
    Dice dice(static_cast<std::uint32_t>(r.param) * 7919u);
    setColour(cr, shade(soil, -0.3));
    for (int i = 0; i < 120; ++i) {
        cairo_arc(cr, dice.next() * w, fieldBottom + dice.next() * (h - fieldBottom),
                  1 + dice.next() * 2.5, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    centredText(cr, fonts, r.text, w / 2, (fieldTop + fieldBottom) / 2, w * 0.8, 44 * scale,
                faint(r.colour));
}

void skyline(cairo_t* cr, const Fonts& fonts, const Recipe& r, double w, double h) {
    verticalGradient(cr, 0, h, r.colour, shade(r.colour, 0.5));
    cairo_paint(cr);
    // The extra 17 gives the dim version a skyline of its own at the same level.
    Dice dice(static_cast<std::uint32_t>(r.param) * 104729u + (r.dim ? 17u : 0u));
    // Level 2 gives 8 buildings, the tallest at most 0.45 of the height.
    int buildings = 5 + 3 * r.param;
    double tallest = h * (0.25 + 0.1 * r.param);
    double x = 0;
    for (int i = 0; i < buildings && x < w; ++i) {
        // Widths vary from 0.7 to 1.3 of an even share, so the row may reach the right edge before
        // the count is used up, or stop short of it.
        double bw = w / buildings * (0.7 + dice.next() * 0.6);
        double bh = tallest * (0.35 + dice.next() * 0.65);
        Rgb body = shade(r.accent, (dice.next() - 0.5) * 0.3);
        setColour(cr, body);
        cairo_rectangle(cr, x, h - bh, bw - 2, bh);
        cairo_fill(cr);
        setColour(cr, r.dim ? Rgb{1, 0.4, 0.7} : Rgb{1, 0.92, 0.55}, 0.85);
        // Windows sit on a 14 by 11 grid and about six in ten are lit. The limits keep a 5 by 7
        // window inside the wall, which is 2 narrower than the building's share.
        for (double wy = h - bh + 8; wy < h - 10; wy += 14) {
            for (double wx = x + 5; wx < x + bw - 10; wx += 11) {
                if (dice.next() < 0.6) {
                    cairo_rectangle(cr, wx, wy, 5, 7);
                    cairo_fill(cr);
                }
            }
        }
        x += bw;
    }
    TextStyle style;
    style.fill = {1, 1, 1};
    style.outline = shade(r.accent, -0.5);
    style.outlineWidth = 2;
    // The fever word sits between the production board (which covers the strip's upper middle,
    // below the advert band) and the upper fence, clear of the factory and the side buttons.
    if (r.dim)
        centredText(cr, fonts, r.text, w / 2, h * 0.64, w * 0.5, 60, style);
    else
        centredText(cr, fonts, r.text, w / 2, h * 0.42, w * 0.8, 28, style);
}

void stage(cairo_t* cr, const Fonts& fonts, const Recipe& r, double w, double h) {
    Dice dice(static_cast<std::uint32_t>(r.param) * 31337u);
    double x = 0;
    int houses = 4 + r.param;
    // Runs until the width is covered, so `houses` sets the average width and not an exact count.
    // It must be positive, or x would not move to the right.
    while (x < w) {
        double hw = w / houses * (0.8 + dice.next() * 0.4);
        double wallTop = h * (0.55 - 0.05 * dice.next());
        setColour(cr, {0.95, 0.93, 0.88});
        cairo_rectangle(cr, x + 4, wallTop, hw - 8, h - wallTop);
        cairo_fill(cr);
        setColour(cr, r.accent);
        // The roof reaches 8 units past the wall on both sides and 4 below its top, which hides
        // the wall's upper edge.
        cairo_move_to(cr, x - 4, wallTop + 4);
        cairo_line_to(cr, x + hw * 0.2, wallTop - h * 0.18);
        cairo_line_to(cr, x + hw * 0.8, wallTop - h * 0.18);
        cairo_line_to(cr, x + hw + 4, wallTop + 4);
        cairo_close_path(cr);
        cairo_fill(cr);
        x += hw;
    }
    if (r.param >= 4) {
        // The castle keep rises over the town from the fourth stage on.
        double cw = w * 0.22;
        // Built from the ground up, with tiers 1, 0.78 and 0.56 of the full width and tops at
        // 0.45, 0.30 and 0.15 of the height. A wall is 0.15 high, so the tiers meet exactly, and a
        // higher wall covers the peak of the roof beneath it, leaving the eaves in view.
        for (int tier = 0; tier < 3; ++tier) {
            double tw = cw * (1 - 0.22 * tier);
            double ty = h * (0.45 - 0.15 * tier);
            setColour(cr, {0.97, 0.96, 0.92});
            cairo_rectangle(cr, w / 2 - tw / 2, ty, tw, h * 0.15);
            cairo_fill(cr);
            setColour(cr, shade(r.accent, -0.2));
            cairo_move_to(cr, w / 2 - tw / 2 - 8, ty + 2);
            cairo_line_to(cr, w / 2, ty - h * 0.08);
            cairo_line_to(cr, w / 2 + tw / 2 + 8, ty + 2);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    }
    TextStyle style;
    style.fill = {1, 1, 1};
    style.outline = shade(r.accent, -0.4);
    style.outlineWidth = 2;
    centredText(cr, fonts, r.text, w * 0.85, h * 0.8, w * 0.25, 20, style);
}

void water(cairo_t* cr, const Recipe& r, double w, double h) {
    verticalGradient(cr, 0, h, shade(r.colour, 0.2), shade(r.colour, -0.3));
    cairo_paint(cr);
    setColour(cr, {1, 1, 1}, 0.5);
    cairo_set_line_width(cr, 2);
    // Adding y to the sine's angle shifts the waves against each other, so their crests do not
    // line up in columns.
    for (double y = 14; y < h; y += 26) {
        cairo_move_to(cr, 0, y);
        for (double x = 0; x <= w; x += 8)
            cairo_line_to(cr, x, y + 4 * std::sin(x / 18 + y));
        cairo_stroke(cr);
    }
}

void fence(cairo_t* cr, const Recipe& r, double w, double h) {
    Rgb c = r.colour;
    if (r.param == 1) {
        // Piled stones.
        Dice dice(991);
        for (double y = 0; y < h; y += 14) {
            // A row starts up to 8 units left of the edge, so joints in neighbouring rows are
            // staggered. Stones are 20 by 13 on a pitch of 22 by 14, which leaves narrow gaps.
            for (double x = -8 * dice.next(); x < w; x += 22) {
                roundedRect(cr, x, y, 20, 13, 5);
                setColour(cr, shade(c, (dice.next() - 0.5) * 0.4));
                cairo_fill_preserve(cr);
                setColour(cr, shade(c, -0.5));
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
            }
        }
        return;
    }
    // Two rails go down first and the uprights are drawn over them. Values of param other than 1
    // and 2 give pickets.
    double rail = h * 0.18;
    setColour(cr, shade(c, -0.2));
    cairo_rectangle(cr, 0, h * 0.28, w, rail);
    cairo_rectangle(cr, 0, h * 0.68, w, rail);
    cairo_fill(cr);
    // Bamboo canes 14 wide leave gaps of 4, and pickets 20 wide leave gaps of 12.
    double pitch = r.param == 2 ? 18 : 32;
    for (double x = 2; x < w; x += pitch) {
        double pw = r.param == 2 ? 14 : 20;
        if (r.param == 2) {
            roundedRect(cr, x, 0, pw, h, 6);
        } else {
            cairo_move_to(cr, x, h);
            cairo_line_to(cr, x, h * 0.2);
            cairo_line_to(cr, x + pw / 2, 0);
            cairo_line_to(cr, x + pw, h * 0.2);
            cairo_line_to(cr, x + pw, h);
            cairo_close_path(cr);
        }
        setColour(cr, c);
        cairo_fill_preserve(cr);
        setColour(cr, shade(c, -0.45));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        if (r.param == 2) {
            setColour(cr, shade(c, -0.3));
            // The joints of the cane fall at 0.33, 0.66 and 0.99 of the height, the last one
            // almost on the bottom edge.
            for (double y = h * 0.33; y < h; y += h * 0.33) {
                cairo_rectangle(cr, x, y, pw, 1.5);
                cairo_fill(cr);
            }
        }
    }
}

void factory(cairo_t* cr, const Fonts& fonts, const Recipe& r, double w, double h) {
    double bodyTop = h * 0.42, roofTop = h * 0.22;
    // Chimney and smoke: more puffs on bigger works.
    setColour(cr, shade(r.accent, -0.3));
    // The chimney reaches down to the top of the body, so the roof drawn later hides its foot.
    cairo_rectangle(cr, w * 0.72, h * 0.1, w * 0.1, bodyTop - h * 0.1);
    cairo_fill(cr);
    for (int i = 0; i < r.param; ++i) {
        // Puffs alternate between 0.80 and 0.85 of the width, and a later one sits 0.012 of the
        // height higher. A param of 0 gives no smoke.
        cairo_arc(cr, w * (0.8 + 0.05 * (i % 2)), h * (0.08 - 0.012 * i), w * 0.045, 0, 2 * M_PI);
        setColour(cr, {0.92, 0.92, 0.95}, 0.85);
        cairo_fill(cr);
    }
    setColour(cr, r.accent);
    cairo_move_to(cr, 0, bodyTop + 2);
    cairo_line_to(cr, w * 0.5, roofTop);
    cairo_line_to(cr, w, bodyTop + 2);
    cairo_close_path(cr);
    cairo_fill(cr);
    panel(cr, w * 0.06, bodyTop, w * 0.88, h - bodyTop, r.colour, shade(r.colour, -0.5), 2, 2);
    setColour(cr, shade(r.colour, -0.55));
    roundedRect(cr, w * 0.42, h * 0.72, w * 0.16, h * 0.28, 3);
    cairo_fill(cr);
    setColour(cr, {0.98, 0.9, 0.5});
    for (int i = 0; i < 2; ++i) {
        // The windows span 0.14 to 0.30 and 0.70 to 0.86 of the width, evenly placed on both sides
        // of the door at 0.42 to 0.58.
        cairo_rectangle(cr, w * (0.14 + 0.56 * i), h * 0.7, w * 0.16, h * 0.12);
        cairo_fill(cr);
    }
    TextStyle style;
    style.fill = {1, 1, 1};
    style.outline = shade(r.colour, -0.6);
    style.outlineWidth = 1.5;
    // Centred at 0.56 of the height, halfway between the top of the body and the top of the
    // windows.
    centredLines(cr, fonts, r.text, w / 2, (bodyTop + h * 0.7) / 2, w * 0.8, h * 0.11, style);
}

void luckyMachine(cairo_t* cr, const Fonts& fonts, const Recipe& r, double w, double h) {
    panel(cr, w * 0.1, h * 0.38, w * 0.8, h * 0.6, r.colour, shade(r.colour, -0.5), 8, 3);
    // The radius depends on the width alone, and so do the spokes in both directions, so the wheel
    // stays round in a box of another shape.
    cairo_arc(cr, w / 2, h * 0.27, w * 0.24, 0, 2 * M_PI);
    setColour(cr, r.accent);
    cairo_fill_preserve(cr);
    setColour(cr, shade(r.accent, -0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    setColour(cr, shade(r.accent, -0.4));
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        // Starting again from the hub keeps the spokes separate within one path, which is stroked
        // once after the loop. They end at 0.22 of the width, just inside the rim at 0.24.
        cairo_move_to(cr, w / 2, h * 0.27);
        cairo_line_to(cr, w / 2 + std::cos(a) * w * 0.22, h * 0.27 + std::sin(a) * w * 0.22);
    }
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    setColour(cr, {0.3, 0.3, 0.3});
    cairo_rectangle(cr, w * 0.9, h * 0.45, w * 0.06, h * 0.25);
    cairo_fill(cr);
    cairo_arc(cr, w * 0.93, h * 0.43, w * 0.06, 0, 2 * M_PI);
    setColour(cr, {0.9, 0.15, 0.1});
    cairo_fill(cr);
    TextStyle style;
    style.fill = {1, 0.95, 0.6};
    style.outline = shade(r.colour, -0.6);
    style.outlineWidth = 2;
    // The upper fence hides the machine's lowest fifth: the label stays above it.
    centredText(cr, fonts, r.text, w / 2, h * 0.64, w * 0.76, h * 0.14, style);
}

void shopLandscape(cairo_t* cr, const Fonts& fonts, const Recipe& r, double w, double h) {
    // The gradient ends at 0.6 of the height; cairo extends its last colour below that.
    verticalGradient(cr, 0, h * 0.6, r.accent, shade(r.accent, 0.6));
    cairo_paint(cr);
    // Hills are painted from back to front: the next one starts 0.12 of the height lower, is a
    // little darker and covers the foot of the one before.
    for (int i = 0; i < 3; ++i) {
        Rgb hill = shade(r.colour, -0.1 * i);
        setColour(cr, hill);
        cairo_move_to(cr, 0, h);
        double base = h * (0.45 + 0.12 * i);
        for (double x = 0; x <= w; x += 16) {
            cairo_line_to(cr, x, base - 40 * std::sin(x / (90 + 30 * i) + i * 1.7));
        }
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_arc(cr, w * 0.82, h * 0.12, 46, 0, 2 * M_PI);
    setColour(cr, {1, 0.92, 0.5});
    cairo_fill(cr);
    // Under the advert band once the shop is open; the roof's sign names the shop where it shows.
    TextStyle caption;
    caption.fill = {1, 1, 1};
    caption.outline = shade(r.accent, -0.7);
    caption.outlineWidth = 2;
    centredText(cr, fonts, r.text, w / 2, h * 0.06, w * 0.6, 26, caption);
}

void shopBack(cairo_t* cr, const Recipe& r, double w, double h) {
    // The border covers x from 10 to 14, so the lines drawn from 14 to w - 14 start and end at its
    // inner edge.
    panel(cr, 10, 0, w - 20, h, r.colour, shade(r.colour, -0.5), 14, 4);
    setColour(cr, shade(r.colour, -0.2), 0.6);
    cairo_set_line_width(cr, 1);
    for (double y = 40; y < h; y += 40) {
        cairo_move_to(cr, 14, y);
        cairo_line_to(cr, w - 14, y);
    }
    cairo_stroke(cr);
}

void shopRoof(cairo_t* cr, const Fonts& fonts, const Recipe& r, double w, double h) {
    double scallop = 36;
    double stripe = 40;
    // The saved state lets the scalloped clip be undone before the sign is drawn.
    cairo_save(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, h - scallop / 2);
    // Walks the lower edge from right to left in half circles that bulge downwards to h. At a
    // width of 640 it takes 18 of them, and the last ends at -8, past the left edge.
    for (double x = w; x > 0; x -= scallop) {
        cairo_arc(cr, x - scallop / 2, h - scallop / 2, scallop / 2, 0, M_PI);
    }
    cairo_close_path(cr);
    cairo_clip(cr);
    for (double x = 0; x < w; x += stripe) {
        setColour(cr, static_cast<int>(x / stripe) % 2 ? Rgb{0.98, 0.97, 0.93} : r.colour);
        cairo_rectangle(cr, x, 0, stripe, h);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The sign hangs low on the right: the money plate takes the left, and the shop's back
    // button sits over the awning's top right corner.
    // It names the farm's shop (light on its own dark plate) above the word SHOP.
    double signTop = h * 0.46;
    panel(cr, w * 0.74, signTop, w * 0.22, 76, r.accent, shade(r.accent, -0.5), 8, 3);
    TextStyle style;
    style.fill = {1, 1, 1};
    style.outline = shade(r.accent, -0.6);
    style.outlineWidth = 2;
    // Text "A\nB" gives farm "A" and word "B". Without a line break the whole text is the word,
    // and the empty farm name draws nothing.
    const std::string::size_type split = r.text.find('\n');
    const std::string farm = split == std::string::npos ? "" : r.text.substr(0, split);
    const std::string word = split == std::string::npos ? r.text : r.text.substr(split + 1);
    centredText(cr, fonts, farm, w * 0.85, signTop + 22, w * 0.2, 20, style);
    centredText(cr, fonts, word, w * 0.85, signTop + 54, w * 0.2, 30, style);
}

void shopBush(cairo_t* cr, const Recipe& r, double w, double h) {
    Dice dice(4242);
    setColour(cr, shade(r.colour, -0.2));
    cairo_rectangle(cr, 0, h * 0.45, w, h * 0.55);
    cairo_fill(cr);
    // Starts left of the box and ends beyond it so that both edges are covered. Radii of 34 to 48
    // on a pitch of 46 make neighbours overlap, and their centres vary by 10 above or below the
    // top of the strip.
    for (double x = -20; x < w + 40; x += 46) {
        double rad = 34 + dice.next() * 14;
        cairo_arc(cr, x, h * 0.45 + 10 - dice.next() * 20, rad, 0, 2 * M_PI);
        setColour(cr, shade(r.colour, (dice.next() - 0.5) * 0.3));
        cairo_fill(cr);
    }
}

}  // namespace

// paint asks this before it calls paintScenery, so a new kind needs a case in both switches:
// missing here, it would go to the board painter; missing there, nothing would be drawn.
bool isScenery(Art art) {
    switch (art) {
        case Art::Backdrop:
        case Art::Skyline:
        case Art::Stage:
        case Art::Water:
        case Art::Fence:
        case Art::Factory:
        case Art::LuckyMachine:
        case Art::ShopLandscape:
        case Art::ShopBack:
        case Art::ShopRoof:
        case Art::ShopBush:
            return true;
        default:
            return false;
    }
}

void paintScenery(cairo_t* cr, const Fonts& fonts, const Recipe& r, double w, double h) {
    switch (r.art) {
        case Art::Backdrop:
            backdrop(cr, fonts, r, w, h);
            break;
        case Art::Skyline:
            skyline(cr, fonts, r, w, h);
            break;
        case Art::Stage:
            stage(cr, fonts, r, w, h);
            break;
        case Art::Water:
            water(cr, r, w, h);
            break;
        case Art::Fence:
            fence(cr, r, w, h);
            break;
        case Art::Factory:
            factory(cr, fonts, r, w, h);
            break;
        case Art::LuckyMachine:
            luckyMachine(cr, fonts, r, w, h);
            break;
        case Art::ShopLandscape:
            shopLandscape(cr, fonts, r, w, h);
            break;
        case Art::ShopBack:
            shopBack(cr, r, w, h);
            break;
        case Art::ShopRoof:
            shopRoof(cr, fonts, r, w, h);
            break;
        case Art::ShopBush:
            shopBush(cr, r, w, h);
            break;
        default:
            break;
    }
}

}  // namespace assetgen
