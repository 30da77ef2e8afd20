/*
 * Lists the pictures and sprite sheets to be drawn as plain data: a name, a size and a recipe for
 * each, with no drawing done here. Three look tables describe the money, and moneyRecipe turns a
 * look into coin frames for the sheets and into icons for the shop rows. buildCatalogue runs the
 * add functions over one picture list and then appends the four sheets. missingNames checks the
 * result against the name tables. Looks are matched to coin names and shop rows by position, so
 * their order matters.
 */
#include "tools/assetgen/Catalogue.h"

#include <map>
#include <memory>
#include <set>
#include <utility>

#include "tools/assetgen/MoneyArt.h"
#include "tools/assetgen/TutorialCards.h"

namespace assetgen {

namespace {

// How one denomination looks: its drawing, colour, the value printed on it and its flying size
// (the landed look adds kShadowMargin both ways).
struct MoneyLook {
    Art art;
    Rgb colour;
    std::string label;
    // Size in pixels of the flying look. The shop row takes the icon's proportions from it as
    // well.
    int width;
    int height;
    std::string name;  // what the shop row calls its factory
    // Handed to the drawing through the recipe. The 100 mon coin sets it to 1 and the bundles to
    // their number of notes to draw; dark matter has its swirl frame there instead.
    int param = 0;
    std::string body;  // bundles: the count on the band
};

// Lets a table row leave out param and body, which few looks need. The strings come by value and
// are moved into the look.
MoneyLook money(Art art, Rgb colour, std::string label, int width, int height, std::string name,
                int param = 0, std::string body = "") {
    return MoneyLook{art,   colour,         std::move(label), width, height, std::move(name),
                     param, std::move(body)};
}

// Zimbabwe notes count as their dollars do: 30000 -> "30K", 3300000 -> "3.3M", up to T.
std::string shortAmount(long long value) {
    // Abbreviation starts at 10000, not at the K unit: 1000 stays "1000" while 10000 becomes
    // "10K".
    if (value < 10000)
        return std::to_string(value);
    // Units run from largest to smallest and the first one that fits wins. In the other order each
    // larger amount would end up counted in K.
    const struct {
        long long unit;
        const char* suffix;
    } units[] = {{1000000000000LL, "T"}, {1000000000LL, "B"}, {1000000LL, "M"}, {1000LL, "K"}};
    for (const auto& u : units) {
        if (value < u.unit)
            continue;
        if (value % u.unit == 0)
            return std::to_string(value / u.unit) + u.suffix;
        // Further decimals are cut off, not rounded: 1250000 gives 12 tenths and so "1.2M". The
        // product has to fit a long long, which holds for values up to about 9.2e17; the largest
        // passed here is 1e14.
        long long tenths = value * 10 / u.unit;
        return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + u.suffix;
    }
    return std::to_string(value);
}

// The Japan and Edo boards count in 万 (10^4), 億 (10^8), 兆 (10^12) and 京 (10^16), and so do
// their coins: 30000 -> "3万", 230000000 -> "2.3億".
std::string unitAmount(long long value) {
    // Largest unit first, as in shortAmount, but with steps of 10^4. The number before the mark
    // can therefore have up to four digits: 3300000 becomes "330万" and 900000000000 becomes
    // "9000億".
    const struct {
        long long unit;
        const char* mark;
    } units[] = {
        {10000000000000000LL, "京"}, {1000000000000LL, "兆"}, {100000000LL, "億"}, {10000LL, "万"}};
    for (const auto& u : units) {
        if (value < u.unit)
            continue;
        if (value % u.unit == 0)
            return std::to_string(value / u.unit) + u.mark;
        // One decimal, cut off and not rounded: 230000000 gives 23 tenths of 億, hence "2.3億". A
        // whole multiple has already returned without a decimal, as 27000000000000 does with
        // "27兆".
        const long long tenths = value * 10 / u.unit;
        return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + u.mark;
    }
    // Amounts under 10000, zero and negative ones included, come out as plain digits.
    return std::to_string(value);
}

// An entry's position is its coin number: addCoinFrames pairs it with the same place in
// kJapanCoins and addShop picks rows by index. Dark matter is entry 22. A look inserted in the
// middle would shift the names of all that follow it.
std::vector<MoneyLook> japanLooks() {
    return {
        money(Art::Disc, {0.88, 0.89, 0.92}, "1", 44, 44, "1 yen"),
        money(Art::HoledDisc, {0.86, 0.68, 0.25}, "5", 46, 46, "5 yen"),
        money(Art::Disc, {0.70, 0.42, 0.22}, "10", 48, 48, "10 yen"),
        money(Art::HoledDisc, {0.72, 0.84, 0.88}, "50", 46, 46, "50 yen"),
        money(Art::Disc, {0.66, 0.68, 0.74}, "100", 50, 50, "100 yen"),
        money(Art::Disc, {0.90, 0.80, 0.45}, "500", 54, 54, "500 yen"),
        money(Art::Note, {0.45, 0.62, 0.88}, "1000", 84, 42, "1000 yen"),
        money(Art::Note, {0.72, 0.56, 0.82}, "5000", 84, 42, "5000 yen"),
        money(Art::Note, {0.80, 0.64, 0.42}, unitAmount(10000), 88, 44, "10000 yen"),
        money(Art::Disc, {0.86, 0.40, 0.20}, unitAmount(30000), 56, 56, "Copper"),
        money(Art::Disc, {0.78, 0.84, 0.95}, unitAmount(90000), 56, 56, "Silver"),
        money(Art::Disc, {1.00, 0.80, 0.15}, unitAmount(270000), 58, 58, "Gold"),
        money(Art::Disc, {0.93, 0.93, 0.84}, unitAmount(810000), 58, 58, "Platinum"),
        money(Art::Gem, {0.15, 0.75, 0.40}, unitAmount(3300000), 54, 58, "Emerald"),
        money(Art::Gem, {0.20, 0.35, 0.90}, unitAmount(14000000), 54, 58, "Sapphire"),
        money(Art::Gem, {0.88, 0.12, 0.22}, unitAmount(56000000), 54, 58, "Ruby"),
        money(Art::Gem, {0.82, 0.95, 1.00}, unitAmount(230000000), 58, 62, "Diamond"),
        money(Art::Disc, {0.45, 0.85, 0.80}, unitAmount(1200000000), 60, 60, "Mythril"),
        money(Art::Disc, {0.90, 0.35, 0.50}, unitAmount(6000000000), 60, 60, "Orichalcum"),
        money(Art::Disc, {0.35, 0.30, 0.50}, unitAmount(30000000000), 62, 62, "Adamantite"),
        money(Art::Disc, {0.70, 0.70, 0.82}, unitAmount(900000000000), 64, 64, "Adamantite silver"),
        money(Art::Disc, {0.85, 0.65, 0.20}, unitAmount(27000000000000), 66, 66, "Adamantite gold"),
        // It is shown from scale 0.2 while it gathers little, up to full size at 100000 units.
        money(Art::DarkMatter, {0.30, 0.10, 0.50}, unitAmount(150000000000), 280, 280,
              "Dark matter"),
    };
}

std::vector<MoneyLook> zimbabweLooks() {
    // One value per coin number, 33 in all. The zeros at 23-25 and 30-32 only hold the places of
    // the bundles, which overwrite those looks further down.
    const long long values[] = {1,
                                5,
                                10,
                                20,
                                100,
                                500,
                                1000,
                                10000,
                                20000,
                                50000,
                                100000,
                                500000,
                                1000000,
                                10000000,
                                50000000,
                                100000000,
                                200000000,
                                500000000,
                                1000000000,
                                5000000000,
                                10000000000,
                                20000000000,
                                50000000000,
                                0,
                                0,
                                0,
                                10000000000000,
                                20000000000000,
                                50000000000000,
                                100000000000000,
                                0,
                                0,
                                0};
    std::vector<MoneyLook> looks;
    for (int i = 0; i < 33; ++i) {
        long long v = values[i];
        // Each note gets its own hue; the golden ratio step keeps neighbours far apart.
        Rgb colour = hue(i * 0.618034, 0.45, 0.88);
        // Notes grow a little with their number so that dearer ones look larger. The integer
        // division adds a pixel of height every third note: number 0 is 80 by 40, number 29 is 109
        // by 49.
        int width = 80 + i, height = 40 + i / 3;
        looks.push_back(
            money(Art::Note, colour, "Z$" + shortAmount(v), width, height, "Z$ " + shortAmount(v)));
    }
    // The bundles of 10, 50 and 100 notes of Z$50B (23-25) and Z$100T (30-32).
    const struct {
        // index is the place to fill and note the single note that the bundle is made of. notes
        // goes into param for the drawing and is smaller than the real count, which is only
        // printed on the band.
        int index, note, notes, width, height;
        const char* count;
    } bundles[] = {{23, 22, 3, 104, 56, "x10"},  {24, 22, 5, 108, 62, "x50"},
                   {25, 22, 8, 112, 70, "x100"}, {30, 29, 3, 104, 56, "x10"},
                   {31, 29, 5, 108, 62, "x50"},  {32, 29, 8, 112, 70, "x100"}};
    for (const auto& b : bundles) {
        // The reference stays valid because the assignment replaces another element and never
        // resizes the vector. A bundle keeps its note's colour and label and extends the name: "Z$
        // 50B" becomes "Z$ 50B x10".
        const MoneyLook& note = looks[b.note];
        looks[b.index] = {Art::Bundle, note.colour, note.label,
                          b.width,     b.height,    note.name + " " + b.count,
                          b.notes,     b.count};
    }
    return looks;
}

// Ordered by coin number like the other tables, to match kEdoCoins and the shop's rows. The prize
// comes last, at 18, after the eighteen looks that have a shop row.
std::vector<MoneyLook> edoLooks() {
    return {
        money(Art::MonCoin, {0.62, 0.42, 0.25}, "1", 46, 46, "1 mon"),
        money(Art::MonCoin, {0.78, 0.62, 0.30}, "4", 48, 48, "4 mon"),
        money(Art::MonCoin, {0.50, 0.30, 0.20}, "10", 50, 50, "10 mon"),
        money(Art::MonCoin, {0.62, 0.52, 0.32}, "100", 40, 58, "100 mon", 1),
        money(Art::Blob, {0.38, 0.33, 0.20}, "500", 64, 36, "Namako"),
        money(Art::Shell, {0.35, 0.60, 0.62}, "2500", 60, 46, "Awabi"),
        money(Art::Fin, {0.62, 0.66, 0.72}, unitAmount(10000), 56, 52, "Fukahire"),
        money(Art::Bar, {0.80, 0.82, 0.86}, unitAmount(50000), 58, 34, "Silver piece"),
        money(Art::Bar, {0.90, 0.92, 0.96}, unitAmount(100000), 64, 38, "Silver bar"),
        money(Art::Bar, {0.95, 0.78, 0.25}, unitAmount(200000), 58, 34, "Gold piece"),
        money(Art::Bar, {1.00, 0.70, 0.10}, unitAmount(400000), 64, 38, "Gold bar"),
        money(Art::Gem, {0.82, 0.94, 0.96}, unitAmount(2000000), 52, 56, "Crystal"),
        money(Art::Gem, {0.15, 0.22, 0.70}, unitAmount(10000000), 54, 58, "Lapis"),
        money(Art::Gem, {0.95, 0.45, 0.45}, unitAmount(50000000), 56, 60, "Coral"),
        money(Art::Gem, {0.95, 0.62, 0.15}, unitAmount(300000000), 58, 62, "Amber"),
        money(Art::Koban, {0.98, 0.82, 0.30}, unitAmount(2000000000), 44, 62, "Koban"),
        money(Art::Koban, {0.98, 0.78, 0.20}, unitAmount(14000000000), 50, 72, "Goryouban"),
        money(Art::Koban, {1.00, 0.72, 0.10}, unitAmount(100000000000), 58, 84, "Ooban"),
        money(Art::Fish, {1.00, 0.80, 0.20}, "PRIZE", 72, 66, "Prize"),
    };
}

// The flying and the landed look differ only in the shadow flag. frame counts for dark matter
// alone, where it takes the place of the look's own param; any other art ignores it.
Recipe moneyRecipe(const MoneyLook& look, bool landed, int frame = 0) {
    Recipe r;
    r.art = look.art;
    r.colour = look.colour;
    r.text = look.label;
    r.body = look.body;
    r.param = look.art == Art::DarkMatter ? frame : look.param;
    r.shadow = landed;
    return r;
}

// Adds two frames for each look, flying and then landed, the landed one larger by the shadow
// margin both ways. names is a bare pointer without a length, so it must point to at least as many
// entries as there are looks, in the same order.
void addCoinFrames(Sheet& sheet, const CoinLooks* names, const std::vector<MoneyLook>& looks) {
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const MoneyLook& look = looks[i];
        sheet.frames.push_back(
            {names[i].flying, look.width, look.height, moneyRecipe(look, false)});
        sheet.frames.push_back({names[i].landed, look.width + kShadowMargin,
                                look.height + kShadowMargin, moneyRecipe(look, true)});
    }
}

// Appends pictures to a vector that belongs to the caller. Each helper fills in the recipe for its
// kind of art and ends in add(). The same class serves the loose pictures and the frames of the
// lucky lot sheet, since both are lists of Picture.
class PictureList {
public:
    // Keeps a reference, so the vector must outlive this object.
    explicit PictureList(std::vector<Picture>& out) : out_(out) {}

    // Takes a name as it comes, even one already in the list. missingNames reports repeats later.
    void add(const std::string& name, int w, int h, Recipe r) { out_.push_back({name, w, h, r}); }

    void panel(const std::string& name, int w, int h, Rgb colour, Rgb accent,
               const std::string& title, const std::string& body = "", int layout = 0) {
        Recipe r;
        r.art = Art::Panel;
        r.colour = colour;
        r.accent = accent;
        r.text = title;
        r.body = body;
        // 0 puts a title above the body, 1 a small tag in the corner with room for numbers, and 2
        // the title in the middle; with 1 and 2 the body is not drawn.
        r.param = layout;
        add(name, w, h, r);
    }
    void button(const std::string& name, int w, int h, Rgb colour, const std::string& label,
                bool off = false) {
        Recipe r;
        r.art = Art::Button;
        r.colour = colour;
        // The border is derived from the fill, so a caller names one colour only. A disabled
        // button keeps the same colours here and is greyed when it is painted.
        r.accent = shade(colour, -0.55);
        r.text = label;
        r.dim = off;
        add(name, w, h, r);
    }
    // A Japanese word comes with its Latin spelling; a Latin one leaves `latin` empty.
    void word(const std::string& name, int w, int h, Rgb colour, Rgb outline,
              const std::string& text, const std::string& latin = "") {
        Recipe r;
        r.art = Art::Word;
        r.colour = colour;
        r.accent = outline;
        r.text = text;
        r.latin = latin;
        add(name, w, h, r);
    }
    void art(const std::string& name, int w, int h, Art art, Rgb colour, Rgb accent,
             const std::string& text = "", int param = 0, bool dim = false) {
        // The general form, for art whose painter needs no more than colours, a text and a number.
        // What param means depends on the art: a level for skylines and factories, a frame for the
        // paper, a flat fill for a row back.
        Recipe r;
        r.art = art;
        r.colour = colour;
        r.accent = accent;
        r.text = text;
        r.param = param;
        r.dim = dim;
        add(name, w, h, r);
    }
    void digits(const std::string& name, Rgb colour, Rgb outline, const std::string& cells) {
        // The size comes from the kNumberAtlases entry with this file name, so the caller gives
        // none. A name that is not in that table adds nothing, and missingNames then reports the
        // atlas that was left without a picture.
        for (const auto& atlas : kNumberAtlases) {
            if (name != atlas.file)
                continue;
            Recipe r;
            r.art = Art::Digits;
            r.colour = colour;
            r.accent = outline;
            r.text = cells;
            // The width allows for kAtlasCells cells while the painter divides it by the length of
            // the text. The two agree only if cells has exactly that many characters; otherwise
            // the glyphs drift out of their cells.
            add(name, atlas.cellWidth * kAtlasCells, atlas.cellHeight, r);
        }
    }
    void item(const std::string& name, const MoneyLook& look, bool locked = false) {
        Recipe r;
        r.art = Art::ItemRow;
        r.accent = {0.45, 0.3, 0.15};
        r.text = locked ? "???" : look.name + " factory";
        r.body = "Buy every other factory first";
        r.dim = locked;
        // The row owns a recipe of its own for the icon, made as the flying look and so without a
        // shadow. itemRow hands it to paintMoney.
        r.icon = std::make_shared<const Recipe>(moneyRecipe(look, false));
        // Converted to double before dividing, or the fraction would be lost. A note of 84 by 42
        // gives 2.0; the 100 mon coin of 40 by 58 gives about 0.69, which integer division would
        // turn into 0.
        r.iconAspect = double(look.width) / look.height;
        add(name, kRowWidth, kRowHeight, r);
    }

    // Shop rows: the list scrolls in steps of the row height.
    static constexpr int kRowWidth = 600;
    static constexpr int kRowHeight = 120;

private:
    std::vector<Picture>& out_;
};

const Rgb kCream{0.98, 0.94, 0.82};
const Rgb kBrown{0.5, 0.35, 0.2};
const Rgb kWhite{1, 1, 1};
const Rgb kInk{0.2, 0.15, 0.1};

// Adds what the farm view shows: backgrounds, strips, fences, factories, buttons, score boards,
// units and messages. Sizes here follow the screen layout, so a changed height moves the edges
// that strips and fences share.
void addFarmScreen(PictureList& p) {
    // Backgrounds fill the 640 x 1136 design.
    p.art("bg.png", 640, 1136, Art::Backdrop, {0.45, 0.72, 0.35}, {0.5, 0.75, 0.95}, "Japan farm",
          1);
    p.art("bg_z.png", 640, 1136, Art::Backdrop, {0.78, 0.70, 0.40}, {0.95, 0.80, 0.55},
          "Zimbabwe farm", 2);
    p.art("bg_e.png", 640, 1136, Art::Backdrop, {0.86, 0.78, 0.58}, {0.85, 0.75, 0.60}, "Edo farm",
          3);
    p.art("bg_e_water.png", 640, 200, Art::Water, {0.2, 0.5, 0.8}, {});
    // City and fever strips hang from the top down to the upper fence, whose pickets hide
    // their lower edge. The Edo stage strips hang lower by a per-level offset (239 for levels 1
    // and 3, 257 for 2, 233 for 4, 209 above) and end at the same line.
    const int cityHeight = 1136 - 792 - 8;
    // Indexed by level - 1. cityHeight is 1136 - 792 - 8 = 336, so the Edo strips come out 97 high
    // at levels 1 and 3, 79 at 2, 103 at 4 and 127 at 5 and 6.
    const int stageOffset[] = {239, 257, 239, 233, 209, 209};
    for (int level = 1; level <= 6; ++level) {
        std::string n = std::to_string(level);
        p.art("bg_" + n + ".png", 640, cityHeight, Art::Skyline, {0.45, 0.68, 0.92},
              {0.42, 0.47, 0.58}, "City Lv " + n, level);
        // The fever strip has the size of the city strip for the same level, so one can stand in
        // for the other without moving. It is told apart by its colours, its text and the dim
        // flag.
        p.art("bg_e_" + n + ".png", 640, cityHeight, Art::Skyline, {0.95, 0.42, 0.58},
              {0.4, 0.2, 0.4}, "FEVER!", level, true);
        p.art("bg_edo_stage" + n + ".png", 640, cityHeight - stageOffset[level - 1], Art::Stage, {},
              {0.3, 0.3, 0.36}, "Stage " + n, level);
    }
    // Fences: the upper one stands on the field's top edge, the lower one hangs from its
    // bottom edge over the score board band.
    p.art("fence.png", 640, 64, Art::Fence, {0.85, 0.70, 0.45}, {}, "", 0);
    p.art("fence2.png", 640, 48, Art::Fence, {0.85, 0.70, 0.45}, {}, "", 0);
    p.art("fence_z.png", 640, 64, Art::Fence, {0.72, 0.52, 0.36}, {}, "", 1);
    p.art("fence2_z.png", 640, 48, Art::Fence, {0.72, 0.52, 0.36}, {}, "", 1);
    p.art("fence_e.png", 640, 48, Art::Fence, {0.62, 0.72, 0.36}, {}, "", 2);
    p.art("fence2_e.png", 640, 64, Art::Fence, {0.62, 0.72, 0.36}, {}, "", 2);
    // Factories stand on the upper fence at the left and grow with the level.
    const int factoryW[] = {110, 120, 130, 150, 140, 160};
    const int factoryH[] = {110, 120, 126, 132, 138, 146};
    const int edoW[] = {110, 120, 130, 140, 146, 156};
    const int edoH[] = {104, 112, 120, 128, 134, 142};
    for (int level = 1; level <= 6; ++level) {
        std::string n = std::to_string(level);
        int i = level - 1;
        p.art("factory_" + n + ".png", factoryW[i], factoryH[i], Art::Factory, {0.75, 0.35, 0.3},
              {0.35, 0.35, 0.4}, "Mint\nLv " + n, level);
        // Japan and Zimbabwe share one table of sizes, while the Edo factories have their own.
        p.art("factory_" + n + "z.png", factoryW[i], factoryH[i], Art::Factory, {0.35, 0.55, 0.35},
              {0.6, 0.4, 0.2}, "Press\nLv " + n, level);
        p.art("factory_e_" + n + ".png", edoW[i], edoH[i], Art::Factory, {0.55, 0.4, 0.3},
              {0.2, 0.2, 0.25}, "Za\nLv " + n, level);
    }
    // Buttons round the field, the score boards between the two bottom buttons.
    p.button("btn_shop.png", 100, 100, {0.95, 0.6, 0.15}, "Shop");
    p.button("bg_t.png", 100, 100, {0.2, 0.6, 0.9}, "Tweet");
    p.button("btn_leader_board.png", 88, 88, {0.55, 0.35, 0.75}, "Rank");
    p.button("btn_change_on.png", 100, 64, {0.3, 0.6, 0.8}, "Travel");
    // Same size and colours as the enabled button, so swapping the two shifts nothing; only the
    // flag greys this one.
    p.button("btn_change_off.png", 100, 64, {0.3, 0.6, 0.8}, "Travel", true);
    p.panel("bg_money.png", 400, 106, {0.25, 0.42, 0.25}, {0.9, 0.8, 0.4}, "MONEY", "", 1);
    p.panel("bg_total.png", 400, 106, {0.25, 0.3, 0.52}, {0.9, 0.8, 0.4}, "TOTAL", "", 1);
    // Layout 1 keeps the caption in the upper left corner, which leaves the rest of the board free
    // for the digits laid over it.
    p.panel("bg_production.png", 300, 56, {0.32, 0.26, 0.2}, {0.9, 0.8, 0.4}, "PER 3 S", "", 1);
    p.panel("twitter.png", 220, 72, {0.3, 0.65, 0.95}, {0.1, 0.3, 0.55},
            "Tweet for\na fever bonus!", "", 2);
    p.art("fever_bg.png", 220, 40, Art::Meter, {0.2, 0.1, 0.15}, {1, 0.8, 0.3});
    p.art("fever.png", 212, 30, Art::MeterBar, {1, 0.85, 0.2}, {1, 0.3, 0.3});
    // Units and group marks hang under the digits of the score labels.
    p.word("count_unit_yen.png", 40, 30, kWhite, kInk, "円", "yen");
    // "Z$" is Latin already and gets no second spelling, so it looks the same with or without
    // Japanese fonts.
    p.word("count_unit_zd.png", 40, 30, kWhite, kInk, "Z$");
    p.word("count_unit_mon.png", 40, 30, kWhite, kInk, "文", "mon");
    p.word("count_unit_man.png", 40, 30, kWhite, kInk, "万", "man");
    p.word("count_unit_oku.png", 40, 30, kWhite, kInk, "億", "oku");
    p.word("count_unit_cho.png", 40, 30, kWhite, kInk, "兆", "cho");
    p.word("count_unit_kei.png", 40, 30, kWhite, kInk, "京", "kei");
    // Messages centred in the area below the advert band.
    p.panel("message.png", 480, 200, {0.95, 0.7, 0.2}, {0.5, 0.25, 0}, "Level up!", "", 2);
    p.panel("message_2.png", 480, 200, {0.95, 0.7, 0.2}, {0.5, 0.25, 0}, "New factory!", "", 2);
    p.panel("start.png", 480, 240, {0.88, 0.93, 0.98}, {0.2, 0.35, 0.6}, "Please wait",
            "Checking the time\nwith the server...");
    p.panel("offline.png", 480, 240, {0.95, 0.86, 0.86}, {0.6, 0.15, 0.15}, "Offline",
            "No answer from the time server.\nTrying again every 3 seconds.");
}

// Adds the shop's scenery, its buttons and one row picture for each thing on sale. The rows are
// built from the look tables, so a change to a colour, label or name there shows up in both the
// coin and its row.
void addShop(PictureList& p) {
    // The landscape slides up over the whole screen; the back wall starts 88 above its bottom
    // (the Edo wall 86 lower, so it is that much taller and its roof meets the same line).
    p.art("bg_shop_landscape.png", 640, 1136, Art::ShopLandscape, {0.4, 0.7, 0.35},
          {0.5, 0.75, 0.95}, "Japan shop");
    p.art("bg_shop_landscape_z.png", 640, 1136, Art::ShopLandscape, {0.8, 0.65, 0.35},
          {0.95, 0.75, 0.5}, "Zimbabwe shop");
    p.art("bg_shop_landscape_edo.png", 640, 1136, Art::ShopLandscape, {0.45, 0.6, 0.4},
          {0.9, 0.8, 0.7}, "Edo shop");
    p.art("bg_shop.png", 640, 960, Art::ShopBack, {0.75, 0.58, 0.38}, {});
    // 1046 is the 960 of the other wall plus the 86 by which this one stands lower.
    p.art("bg_shop_e.png", 640, 1046, Art::ShopBack, {0.6, 0.45, 0.35}, {});
    p.art("bg_shop_roof.png", 640, 200, Art::ShopRoof, {0.85, 0.2, 0.2}, {0.25, 0.4, 0.7},
          "Japan\nSHOP");
    p.art("bg_shop_roof_z.png", 640, 200, Art::ShopRoof, {0.2, 0.55, 0.3}, {0.85, 0.6, 0.1},
          "Zimbabwe\nSHOP");
    p.art("bg_shop_roof_e.png", 640, 200, Art::ShopRoof, {0.25, 0.25, 0.35}, {0.7, 0.15, 0.15},
          "Edo\nSHOP");
    p.art("bg_shop_bush.png", 640, 160, Art::ShopBush, {0.3, 0.6, 0.3}, {});
    p.panel("bg_money_shop.png", 360, 80, {0.3, 0.22, 0.15}, {0.85, 0.7, 0.35}, "MONEY", "", 1);
    // Row backs take their size from the same constants as the item pictures laid on them, so the
    // two line up.
    const int rw = PictureList::kRowWidth, rh = PictureList::kRowHeight;
    p.art("bg_item1.png", rw, rh, Art::RowBack, {0.98, 0.94, 0.84}, {0.6, 0.45, 0.3});
    p.art("bg_item2.png", rw, rh, Art::RowBack, {0.93, 0.87, 0.72}, {0.6, 0.45, 0.3});
    // param 1 asks for a flat fill without a border, so the accent is left empty.
    p.art("bg_item1null.png", rw, rh, Art::RowBack, {0.9, 0.85, 0.72}, {}, "", 1);
    p.art("bg_item2null.png", rw, rh, Art::RowBack, {0.86, 0.8, 0.66}, {}, "", 1);
    p.button("btn_back.png", 120, 64, {0.6, 0.4, 0.25}, "Back");
    p.button("btn_buy.png", 120, 64, {0.9, 0.55, 0.1}, "Buy");
    p.button("btn_buy_off.png", 120, 64, {0.9, 0.55, 0.1}, "Buy", true);
    p.word("count_lv_shop.png", 40, 24, kWhite, {0.2, 0.2, 0.4}, "Lv");
    p.word("count_lv0_shop.png", 18, 26, kWhite, {0.2, 0.2, 0.4}, "0");
    p.word("count_max_shop.png", 120, 36, {0.9, 0.15, 0.1}, kWhite, "MAX");
    p.word("count_shop.png", 8, 14, {0.35, 0.2, 0.1}, {1, 0.95, 0.85}, ",");

    std::vector<MoneyLook> japan = japanLooks();
    // Listed in the order of japanLooks, because the loop below uses one index for both. Twenty
    // names cover looks 0 to 19; looks 20 and 21, the adamantite silver and gold, get no row, and
    // dark matter is added separately.
    const char* japanItems[] = {
        "item_yen_1.png",     "item_yen_5.png",   "item_yen_10.png",     "item_yen_50.png",
        "item_yen_100.png",   "item_yen_500.png", "item_yen_1000.png",   "item_yen_5000.png",
        "item_yen_10000.png", "item_copper.png",  "item_silver.png",     "item_gold.png",
        "item_platinum.png",  "item_emerald.png", "item_sapphire.png",   "item_ruby.png",
        "item_diamond.png",   "item_mythril.png", "item_orichalcum.png", "item_adamantite.png"};
    for (int i = 0; i < 20; ++i)
        p.item(japanItems[i], japan[i]);
    p.item("item_dark_matter.png", japan[22]);
    p.item("item_dark_matter_off.png", japan[22], true);

    std::vector<MoneyLook> zimbabwe = zimbabweLooks();
    // The index is written out because the notes on sale are not consecutive: it jumps from 22 to
    // 26 past the bundles at 23-25, and the bundles at 30-32 have no row either.
    const struct {
        const char* name;
        int coin;
    } zimbabweItems[] = {{"item_zd_1.png", 0},
                         {"item_zd_5.png", 1},
                         {"item_zd_10.png", 2},
                         {"item_zd_20.png", 3},
                         {"item_zd_100.png", 4},
                         {"item_zd_500.png", 5},
                         {"item_zd_1000.png", 6},
                         {"item_zd_10000.png", 7},
                         {"item_zd_20000.png", 8},
                         {"item_zd_50000.png", 9},
                         {"item_zd_100000.png", 10},
                         {"item_zd_500000.png", 11},
                         {"item_zd_1000000.png", 12},
                         {"item_zd_10000000.png", 13},
                         {"item_zd_50000000.png", 14},
                         {"item_zd_100000000.png", 15},
                         {"item_zd_200000000.png", 16},
                         {"item_zd_500000000.png", 17},
                         {"item_zd_1000000000.png", 18},
                         {"item_zd_5000000000.png", 19},
                         {"item_zd_10000000000.png", 20},
                         {"item_zd_20000000000.png", 21},
                         {"item_zd_50000000000.png", 22},
                         {"item_zd_10000000000000.png", 26},
                         {"item_zd_20000000000000.png", 27},
                         {"item_zd_50000000000000.png", 28},
                         {"item_zd_100000000000000.png", 29}};
    for (const auto& item : zimbabweItems)
        p.item(item.name, zimbabwe[item.coin]);
    // The locked row for the last note on sale, number 29, Z$100T.
    p.item("item_last_off.png", zimbabwe[29], true);

    std::vector<MoneyLook> edo = edoLooks();
    const char* edoItems[] = {"item_e_coin_1.png",   "item_e_coin_4.png", "item_e_coin_10.png",
                              "item_e_coin_100.png", "item_e_namako.png", "item_e_awabi.png",
                              "item_e_fukahire.png", "item_e_gin1.png",   "item_e_gin2.png",
                              "item_e_kin1.png",     "item_e_kin2.png",   "item_e_hari.png",
                              "item_e_ruri.png",     "item_e_sango.png",  "item_e_kohaku.png",
                              "item_e_coin_s.png",   "item_e_coin_m.png", "item_e_coin_l.png"};
    // Covers looks 0 to 17 and stops before the prize, which has no row.
    for (int i = 0; i < 18; ++i)
        p.item(edoItems[i], edo[i]);
    // Look 17, the Ooban, is the last Edo row and the one with a locked twin.
    p.item("item_item_e_coin_l_off.png", edo[17], true);
}

void addNumbers(PictureList& p) {
    // The position of a character in this string is the cell it is drawn in. The atlases share it
    // so that a character keeps the same cell number in each of them.
    const std::string cells = kAtlasChars;
    std::string plusCells = cells;
    // Overwriting a character in place keeps the length, and with it the cell width.
    plusCells[1] = '+';  // the coin-value popup writes its plus sign with the '/' cell
    p.digits("count_number_game.png", {1, 0.9, 0.4}, {0.35, 0.2, 0}, cells);
    p.digits("count_number_lv_shop.png", kWhite, {0.2, 0.2, 0.4}, cells);
    p.digits("count_number_shop.png", {0.35, 0.2, 0.1}, {1, 0.95, 0.85}, cells);
    p.digits("number_a_lot_gold.png", {1, 0.85, 0.2}, {0.45, 0.25, 0}, cells);
    p.digits("number_a_lot_red.png", {0.9, 0.1, 0.1}, {1, 0.95, 0.85}, cells);
    p.digits("count_number_get.png", {1, 1, 0.7}, {0.5, 0.3, 0}, plusCells);
}

// Adds boards that lie over the game: tutorial cards, next-farm boards, prompts, pointers and the
// travel and lucky lot help boards. Lines are broken by hand with \n in the texts, so a longer
// text needs its breaks and its fit in the board checked again.
void addBoards(PictureList& p) {
    // Tutorial cards, each written for the moment it shows, and the next-farm boards,
    // centred a little above the middle.
    for (const TutorialCard& card : kTutorialCards)
        p.panel(card.file, 520, 440, kCream, kBrown, card.title, card.body);
    const struct {
        const char* name;
        const char* title;
        const char* body;
    } cards[] = {
        {"help_7.png", "New farm: Zimbabwe",
         "The Zimbabwe farm is open.\nTravel there with\nthe "
         "travel button."},
        {"help_8.png", "New farm: Edo",
         "The Edo farm is open.\nTravel there with\nthe travel "
         "button."},
    };
    // Same size, colours and layout as the tutorial cards, so both kinds can be shown in one
    // place.
    for (const auto& card : cards)
        p.panel(card.name, 520, 440, kCream, kBrown, card.title, card.body);
    p.button("btn_ok.png", 160, 64, {0.3, 0.7, 0.3}, "OK");
    // The desktop shell's prompts: a board and a button that stretch (nine slices), and the
    // window's icon.
    p.panel("bg_prompt.png", 120, 120, kCream, kBrown, "");
    // Left without words, like the board before it, because lettering inside a stretched slice
    // would be distorted.
    p.button("btn_prompt.png", 120, 66, {0.85, 0.47, 0.16}, "");
    p.art("icon.png", 128, 128, Art::Disc, {1.00, 0.80, 0.15}, {}, "P");
    p.art("sign_1.png", 56, 80, Art::Arrow, {1, 0.3, 0.2}, kWhite);
    p.art("sign_2.png", 90, 110, Art::Hand, {1, 0.85, 0.7}, {0.5, 0.3, 0.2});

    // The travel board: two farm slots, each a name plate under its button.
    p.panel("bg_travel.png", 560, 420, {0.85, 0.93, 0.85}, {0.2, 0.45, 0.25}, "Travel",
            "\n\nChoose a farm to visit");
    p.button("btn_close.png", 160, 64, {0.7, 0.25, 0.25}, "Close");
    // Layout 2 puts the farm's name in the middle of the plate. The three plates share one size,
    // so any of them fits either slot.
    p.panel("travel_orizin.png", 240, 48, {0.45, 0.72, 0.35}, {0.15, 0.3, 0.1}, "Japan farm", "",
            2);
    p.panel("travel_z.png", 240, 48, {0.78, 0.7, 0.4}, {0.35, 0.25, 0.1}, "Zimbabwe farm", "", 2);
    p.panel("travel_edo.png", 240, 48, {0.86, 0.6, 0.5}, {0.4, 0.15, 0.1}, "Edo farm", "", 2);

    p.panel("bg_a_lot_help.png", 480, 520, kCream, {0.6, 0.2, 0.1}, "Lucky lot: how to play",
            "Bet part of your money\nand pull the lever.\n\nClass 1: x100   Class 2: x10\n"
            "Class 3: x5   Class 4: x3\nClass 5: x2   Class 6: x1");
}

// Builds the lucky lot's sheet with the same helpers as the loose pictures. Names added here
// become frames of the sheet and are checked against kLuckyLotFrames, not against the picture
// files.
Sheet luckyLotSheet() {
    Sheet sheet{kLuckyLotSheet, {}};
    // The list writes straight into sheet.frames, so sheet has to be declared first.
    PictureList p(sheet.frames);
    const Rgb red{0.85, 0.1, 0.1}, gold{1, 0.8, 0.1}, goldEdge{0.4, 0.2, 0};
    p.art("a_lot.png", 150, 140, Art::LuckyMachine, {0.8, 0.15, 0.15}, {1, 0.8, 0.2}, "LUCKY LOT");
    // The frame number goes into param, which sets how far the scroll is open, from a fifth at 0
    // to the whole at 4. All five have one size, so showing them in turn does not move the rod at
    // the top.
    for (int frame = 0; frame <= 4; ++frame) {
        p.art("a_lot_paper_" + std::to_string(frame) + ".png", 400, 380, Art::Paper,
              {0.98, 0.95, 0.85}, {0.75, 0.2, 0.15}, "", frame);
    }
    p.panel("bg_a_lot_shop.png", 480, 340, {0.95, 0.85, 0.6}, {0.6, 0.2, 0.1}, "Lucky lot");
    p.panel("bg_a_lot_money.png", 360, 70, {0.3, 0.2, 0.15}, {0.85, 0.7, 0.35}, "BET", "", 1);
    p.panel("bg_a_lot_money_dummy.png", 40, 40, {0.2, 0.15, 0.1}, {0.85, 0.7, 0.35}, "", "", 2);
    p.button("btn_a_lot_push.png", 200, 80, {0.85, 0.15, 0.15}, "Draw!");
    p.button("btn_a_lot_help.png", 120, 56, {0.3, 0.5, 0.8}, "Help");
    p.button("btn_a_lot_total.png", 120, 56, {0.9, 0.6, 0.1}, "All in");
    p.button("btn_a_lot_close.png", 56, 56, {0.6, 0.2, 0.2}, "X");
    // Each red word has a gold twin of the same size, so a result can change colour without a new
    // layout.
    p.word("text_class_red.png", 64, 44, red, kWhite, "class");
    p.word("text_class_gold.png", 64, 44, gold, goldEdge, "class");
    p.word("text_multiply_red.png", 40, 40, red, kWhite, "x");
    p.word("text_multiply_gold.png", 40, 40, gold, goldEdge, "x");
    p.word("text_double_red.png", 64, 44, red, kWhite, "times");
    p.word("text_double_gold.png", 64, 44, gold, goldEdge, "times");
    p.word("text_right_red.png", 220, 56, red, kWhite, "You win!");
    p.word("text_right_gold.png", 220, 56, gold, goldEdge, "Jackpot!");
    p.word("text_miss.png", 240, 70, {0.3, 0.3, 0.5}, kWhite, "Miss...");
    p.word("text_challenge_again.png", 300, 44, {0.3, 0.3, 0.5}, kWhite, "Try again!");
    return sheet;
}

// The Japan sheet needs more than addCoinFrames gives, because its dark matter turns through ten
// landed frames.
Sheet japanSheet() {
    Sheet sheet{kCoinSheet, {}};
    std::vector<MoneyLook> looks = japanLooks();
    addCoinFrames(sheet, kJapanCoins, looks);
    // The landed dark matter is frame 0 of its swirl; frames 1 to 9 turn it further.
    const MoneyLook& dark = looks[kDarkMatterCoin];
    // Starts at 1 because addCoinFrames has already added the landed look with frame 0.
    // missingNames expects all the names in kDarkMatterFrames, so the first of them must be the
    // landed coin's own name or it is reported as lacking.
    for (int frame = 1; frame < 10; ++frame) {
        sheet.frames.push_back({kDarkMatterFrames[frame], dark.width + kShadowMargin,
                                dark.height + kShadowMargin, moneyRecipe(dark, true, frame)});
    }
    return sheet;
}

}  // namespace

// Assembles the catalogue anew on each call and checks nothing itself; missingNames does that on
// the result. The loose pictures go through one list that refers to c.pictures, while the sheets
// are built apart and copied or moved in.
Catalogue buildCatalogue() {
    Catalogue c;
    PictureList pictures(c.pictures);
    addFarmScreen(pictures);
    addShop(pictures);
    addNumbers(pictures);
    addBoards(pictures);
    c.sheets.push_back(japanSheet());
    Sheet zimbabwe{kZimbabweCoinSheet, {}};
    // The looks are a temporary here, which is fine because addCoinFrames copies what it needs
    // into the frames.
    addCoinFrames(zimbabwe, kZimbabweCoins, zimbabweLooks());
    c.sheets.push_back(zimbabwe);
    Sheet edo{kEdoCoinSheet, {}};
    addCoinFrames(edo, kEdoCoins, edoLooks());
    c.sheets.push_back(edo);
    c.sheets.push_back(luckyLotSheet());
    return c;
}

// Returns one line of text for each problem, and an empty list when the names agree. Names are
// compared in one direction: a required name that is absent is reported, an extra picture that no
// table mentions is not. Sizes and recipes are not looked at.
std::vector<std::string> missingNames(const Catalogue& catalogue) {
    std::vector<std::string> problems;
    // Counts the drawings for each file name. The count finds repeats, and the keys serve the
    // three lookups that follow.
    std::map<std::string, int> files;
    for (const Picture& p : catalogue.pictures)
        ++files[p.name];
    for (const auto& [name, count] : files) {
        // Reported once for a name, however often it was drawn.
        if (count > 1)
            problems.push_back("picture drawn twice: " + name);
    }
    for (const char* name : kPreloadedTextures) {
        if (!files.count(name))
            problems.push_back("preloaded picture missing: " + std::string(name));
    }
    for (const char* name : kUnpreloadedPictures) {
        if (!files.count(name))
            problems.push_back("picture missing: " + std::string(name));
    }
    for (const auto& atlas : kNumberAtlases) {
        if (!files.count(atlas.file))
            problems.push_back("atlas missing: " + std::string(atlas.file));
    }
    // Collects the frame names of the sheet with the given plist and reports repeats on the way.
    // If no sheet matches, the set stays empty and each frame expected of it is then reported as
    // lacking.
    auto frameSet = [&](const SheetNames& names) {
        std::set<std::string> frames;
        for (const Sheet& s : catalogue.sheets) {
            // Turned into a std::string so that the text is compared and not the pointers.
            if (std::string(s.names.plist) != names.plist)
                continue;
            for (const Picture& f : s.frames) {
                // insert() says in second whether the name was new; false means that the sheet
                // already had it.
                if (!frames.insert(f.name).second)
                    problems.push_back("frame twice: " + f.name);
            }
        }
        return frames;
    };
    // Adds a problem only when the name is absent, and names the sheet because several sheets go
    // through the same check.
    auto expect = [&](const std::set<std::string>& frames, const char* sheet, const char* name) {
        if (!frames.count(name)) {
            problems.push_back(std::string(sheet) + " lacks frame " + name);
        }
    };
    auto japan = frameSet(kCoinSheet);
    // Both looks are needed for every coin in the table, so a look table shorter than the name
    // table shows up here.
    for (const auto& coin : kJapanCoins) {
        expect(japan, kCoinSheet.plist, coin.flying);
        expect(japan, kCoinSheet.plist, coin.landed);
    }
    for (const char* frame : kDarkMatterFrames)
        expect(japan, kCoinSheet.plist, frame);
    auto zimbabwe = frameSet(kZimbabweCoinSheet);
    for (const auto& coin : kZimbabweCoins) {
        expect(zimbabwe, kZimbabweCoinSheet.plist, coin.flying);
        expect(zimbabwe, kZimbabweCoinSheet.plist, coin.landed);
    }
    auto edo = frameSet(kEdoCoinSheet);
    for (const auto& coin : kEdoCoins) {
        expect(edo, kEdoCoinSheet.plist, coin.flying);
        expect(edo, kEdoCoinSheet.plist, coin.landed);
    }
    // Checked against a plain list of names, as these frames do not come in flying and landed
    // pairs.
    auto lucky = frameSet(kLuckyLotSheet);
    for (const char* frame : kLuckyLotFrames)
        expect(lucky, kLuckyLotSheet.plist, frame);
    return problems;
}

}  // namespace assetgen
