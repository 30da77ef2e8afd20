// The WebGL renderer in a real browser, driven by render_test.html: known draw lists drawn into a
// framebuffer (the offscreen renderer) and into the page's canvas, their pixels read back and
// held against what the native compositor makes of the same lists (its truncations included,
// within one unit per channel).
#include <GLES2/gl2.h>
#include <emscripten.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/DrawList.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Viewport.h"
#include "engine/render/web/CanvasRenderer.h"
#include "engine/res/Image.h"
#include "engine/res/Texture.h"

using engine::Color4B;
using engine::DrawList;
using engine::DrawQuad;
using engine::Image;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Texture;
using engine::Vec2;
using engine::Viewport;

namespace {

// One JSON object per line. It lives outside the functions because the page is handed its c_str(),
// which holds only until the next export clears or extends it.
std::string results;
// These three outlive a call because the page loses and restores the context between exports:
// t_run makes the canvas renderer, t_before_loss the other two, and the later steps use them all.
std::unique_ptr<engine::CanvasRenderer> canvasRenderer;
std::unique_ptr<engine::OffscreenRenderer> keptOffscreen;
RefPtr<Texture> keptTexture;

void report(const std::string& check, bool ok, const std::string& detail) {
    std::string escaped;
    // Only the detail is escaped, and only for quotes and backslashes. Check names go in as they
    // are, so they must hold neither, and a line break in either text would split the record.
    for (char c : detail) {
        if (c == '"' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    results += "{\"check\": \"" + check + "\", \"ok\": " + (ok ? "true" : "false") +
               ", \"detail\": \"" + escaped + "\"}\n";
}

// Texels are listed row by row from the top, and there must be at least w * h of them, since the
// index y * w + x is not checked.
Image picture(int w, int h, std::vector<Color4B> texels) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, texels[static_cast<size_t>(y * w + x)]);
    return image;
}

// Quads are given the bare pointer, so the caller keeps the returned RefPtr until the list has
// been rendered.
RefPtr<Texture> texture(const Image& image) {
    return RefPtr<Texture>(Texture::createWithImage(image));
}

const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

// A quad from design (x0, y0) to (x1, y1), y upwards; x0 > x1 mirrors it.
DrawQuad quad(const Texture* t, Rect source, float x0, float y0, float x1, float y1,
              Color4B color = kWhite) {
    DrawQuad q;
    q.texture = t;
    q.source = source;
    // The corners run round the quad from the source's lower left: 0 lower left, 1 lower right, 2
    // upper right, 3 upper left. Swapping y0 and y1 therefore turns the picture upside down, as
    // swapping the x values mirrors it.
    q.corners[0] = Vec2(x0, y0);
    q.corners[1] = Vec2(x1, y0);
    q.corners[2] = Vec2(x1, y1);
    q.corners[3] = Vec2(x0, y1);
    q.color = color;
    return q;
}

struct Probe {
    int x, y;  // frame pixels, y downwards
    Color4B want;
};

// The list is built by a function so that each render starts from a fresh DrawList, and so that
// the canvas check can build one of these cases a second time.
struct Case {
    const char* name;
    Size frame, design;
    std::function<void(DrawList&)> build;
    std::vector<Probe> probes;
};

std::string describe(Color4B c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}

// One unit of slack in each channel, alpha included, absorbs rounding in the blend: 127 passes for
// 128, but 126 does not.
bool near(Color4B a, Color4B b) {
    return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1 &&
           std::abs(a.a - b.a) <= 1;
}

void checkProbes(const std::string& name, const Image& image, const std::vector<Probe>& probes) {
    std::string detail;
    // A picture without width fails even when there is no probe to contradict it.
    bool ok = image.width > 0;
    // Goes on after a mismatch so that one report names each wrong pixel with its actual and
    // wanted colour.
    for (const Probe& p : probes) {
        const Color4B got = image.pixel(p.x, p.y);
        if (!near(got, p.want)) {
            ok = false;
            detail += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ") is " +
                      describe(got) + ", not " + describe(p.want) + "; ";
        }
    }
    report(name, ok, detail);
}

// The canvas's drawing buffer as a picture, rows top to bottom.
Image readCanvas(int w, int h) {
    // Held to the end of the function so that the GL calls below go to the canvas's context. Call
    // this straight after the render, in the same browser task: a WebGL drawing buffer that is not
    // preserved may be cleared once the page has been composited.
    engine::webgl::CurrentContext current(engine::webgl::canvasContext("#canvas"));
    Image image(w, h);
    // Framebuffer 0 is the canvas itself. With another one still bound, the read would return that
    // one's pixels.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    Image upright(w, h);
    // GL returns the bottom row first, while probes count from the top, so with h = 20 the row
    // read last, 19, becomes row 0.
    for (int y = 0; y < h; ++y)
        std::copy(image.row(h - 1 - y), image.row(h - 1 - y) + image.stride(), upright.row(y));
    return upright;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* t_run(int canvasW, int canvasH) {
    results.clear();
    // Top row red, green; bottom row blue, white.
    const RefPtr<Texture> checker = texture(picture(2, 2, {kRed, kGreen, kBlue, kWhite}));
    // Here the alpha of 128 is in the texel, while other cases put it in the quad's colour, so
    // both sources of opacity are covered.
    const RefPtr<Texture> half = texture(picture(1, 1, {{255, 0, 0, 128}}));
    // Three different mid-range channels, so that a swapped channel or a missing multiplication
    // changes the result.
    const RefPtr<Texture> pale = texture(picture(1, 1, {{200, 100, 50, 255}}));
    const RefPtr<Texture> strip = texture(picture(4, 1, {kRed, kGreen, kBlue, kWhite}));
    const Rect all2(0, 0, 2, 2), all1(0, 0, 1, 1);
    // Frame and design are equal, so the scale is 1 and only y turns over: a design height of 6 to
    // 10 covers pixel rows 10 to 13.
    const Size f(40, 20);

    // The functions capture the textures and rectangles above by reference, so the cases must not
    // outlive this call. Their order matters too, because the canvas check below picks one by
    // index.
    const std::vector<Case> cases = {
        {"the letterbox bands stay black, the design area is drawn to its edges",
         Size(60, 20),
         Size(20, 20),
         [](DrawList& l) { l.addQuad(quad(nullptr, Rect(), -100, -100, 100, 100, kWhite)); },
         {{19, 10, kBlack}, {20, 10, kWhite}, {39, 0, kWhite}, {40, 19, kBlack}}},
        {"a solid quad at half opacity composes source-over",
         f,
         f,
         [](DrawList& l) {
             l.addQuad(quad(nullptr, Rect(), 0, 0, 40, 20, kWhite));
             // Blue at 128 leaves 127/255 of the white below: red and green fall to 127, and blue
             // is 128 + 127 = 255.
             l.addQuad(quad(nullptr, Rect(), 0, 0, 40, 20, {0, 0, 255, 128}));
         },
         {{5, 5, {127, 127, 255, 255}}}},
        {"a picture scaled twice shows each texel as two by two pixels, top row first",
         f,
         f,
         [&](DrawList& l) { l.addQuad(quad(checker.get(), all2, 10, 6, 14, 10)); },
         {{10, 10, kRed},
          {11, 11, kRed},
          {12, 10, kGreen},
          {13, 11, kGreen},
          {10, 12, kBlue},
          {13, 13, kWhite},
          {9, 10, kBlack},
          {14, 10, kBlack},
          {10, 14, kBlack}}},
        {"an upright picture at a fractional place lands where the native frame truncates it",
         f,
         f,
         [&](DrawList& l) { l.addQuad(quad(checker.get(), all2, 10.75f, 6.25f, 12.75f, 8.25f)); },
         {{10, 11, kRed},
          {11, 11, kGreen},
          {10, 12, kBlue},
          {11, 12, kWhite},
          {12, 11, kBlack},
          {9, 11, kBlack},
          {10, 13, kBlack}}},
        {"a picture mirrored left to right",
         f,
         f,
         [&](DrawList& l) { l.addQuad(quad(checker.get(), all2, 14, 6, 10, 10)); },
         {{13, 10, kRed}, {10, 10, kGreen}, {13, 13, kBlue}, {10, 13, kWhite}}},
        {"a picture upside down",
         f,
         f,
         [&](DrawList& l) { l.addQuad(quad(checker.get(), all2, 10, 10, 14, 6)); },
         {{10, 13, kRed}, {13, 13, kGreen}, {10, 10, kBlue}}},
        {"part of a picture: the source rectangle picks its texels",
         f,
         f,
         [&](DrawList& l) { l.addQuad(quad(checker.get(), Rect(1, 1, 1, 1), 0, 0, 40, 20)); },
         {{0, 0, kWhite}, {39, 19, kWhite}}},
        {"the tint multiplies the texels, the opacity fades them over what is below",
         f,
         f,
         [&](DrawList& l) {
             // The tint works per channel: 200 * 128 / 255 is about 100, 100 * 255 / 255 stays
             // 100, and 50 * 0 is 0.
             l.addQuad(quad(pale.get(), all1, 0, 0, 20, 20, {128, 255, 0, 255}));
             // The opacity fades towards the black frame: 200, 100 and 50 times 128 / 255 give
             // about 100, 50 and 25, while the frame's own alpha stays 255.
             l.addQuad(quad(pale.get(), all1, 20, 0, 40, 20, {255, 255, 255, 128}));
         },
         {{5, 5, {100, 100, 0, 255}}, {25, 5, {100, 50, 25, 255}}}},
        {"a texel's own alpha composes straight over an opaque frame",
         f,
         f,
         [&](DrawList& l) {
             l.addQuad(quad(nullptr, Rect(), 0, 0, 40, 20, kBlue));
             l.addQuad(quad(half.get(), all1, 0, 0, 40, 20));
         },
         {{5, 5, {128, 0, 127, 255}}}},
        {"a clip cuts everything drawn inside it, nested clips intersect",
         f,
         f,
         [](DrawList& l) {
             l.pushClip(Rect(10, 5, 10, 10));
             // The inner clip starts left of the outer one but ends at 15, so only columns 10 to
             // 14 and rows 5 to 14 may turn white.
             l.pushClip(Rect(0, 0, 15, 20));
             l.addQuad(quad(nullptr, Rect(), 0, 0, 40, 20, kWhite));
             l.popClip();
             l.popClip();
             // Drawn after both pops and outside both rectangles, so it shows only if popping
             // really lifts the clips.
             l.addQuad(quad(nullptr, Rect(), 30, 0, 40, 20, kGreen));
         },
         {{10, 5, kWhite},
          {14, 14, kWhite},
          {9, 10, kBlack},
          {15, 10, kBlack},
          {12, 4, kBlack},
          {12, 15, kBlack},
          {35, 10, kGreen}}},
        // Natively SDL draws this one: the part of the texels that shows is recomputed and
        // rounded (texels 1 to 3 over pixels 1 to 5), not the whole picture clipped.
        {"a stretched picture cut by a clip shows the texels the native frame recomputes",
         f,
         f,
         [&](DrawList& l) {
             // The cut leaves three texels for five pixels, a step of 0.6. Pixel middles at 0.3,
             // 0.9, 1.5, 2.1 and 2.7 pick texels 1, 1, 2, 3 and 3: green, green, blue, white,
             // white.
             l.pushClip(Rect(1, 0, 39, 20));
             l.addQuad(quad(strip.get(), Rect(0, 0, 4, 1), 0, 8, 6, 12));
             l.popClip();
         },
         {{0, 10, kBlack},
          {1, 10, kGreen},
          {2, 10, kGreen},
          {3, 10, kBlue},
          {4, 10, kWhite},
          {5, 10, kWhite},
          {6, 10, kBlack}}},
        {"a quad turned an eighth covers its middle, not its box's corners",
         f,
         f,
         [](DrawList& l) {
             // The helper only sets the texture, source and colour here; its corners are all
             // replaced. The black probes lie inside the box from (12, 2) to (28, 18) but outside
             // the diamond.
             DrawQuad q = quad(nullptr, Rect(), 0, 0, 0, 0, kGreen);
             q.corners[0] = Vec2(20, 2);
             q.corners[1] = Vec2(28, 10);
             q.corners[2] = Vec2(20, 18);
             q.corners[3] = Vec2(12, 10);
             l.addQuad(q);
         },
         {{20, 10, kGreen}, {13, 3, kBlack}, {27, 17, kBlack}}},
        {"a quad of zero opacity draws nothing",
         f,
         f,
         [&](DrawList& l) {
             l.addQuad(quad(checker.get(), all2, 0, 0, 40, 20, {255, 255, 255, 0}));
         },
         {{5, 5, kBlack}}},
    };

    for (const Case& c : cases) {
        DrawList list;
        c.build(list);
        // A new renderer for each case, sized to its frame, so no pixels or clips carry over from
        // the case before.
        auto offscreen = engine::OffscreenRenderer::create(static_cast<int>(c.frame.width),
                                                           static_cast<int>(c.frame.height));
        offscreen->render(list, Viewport::showAll(c.frame, c.design));
        checkProbes(std::string("offscreen: ") + c.name, offscreen->readImage(), c.probes);
    }

    {
        // The game's background: 1136 texel rows over a 640-pixel frame whose design area
        // starts half a pixel down, so the native frame cuts it and SDL stretches texel rows 2
        // to 1135 over pixel rows 1 to 638, stepping in 16.16 fixed point from each row's
        // middle. Each texel row has its own colour: every pixel row must show SDL's pick (a
        // float texture coordinate takes a neighbour at some rows).
        Image rows(1, 1136);
        // The row number is split over two channels because it passes 255: row 300 is stored as
        // red 44, green 1, and read back as 44 + 256 * 1.
        for (int y = 0; y < rows.height; ++y)
            rows.setPixel(0, y,
                          {static_cast<uint8_t>(y & 0xff), static_cast<uint8_t>(y >> 8), 0, 255});
        const RefPtr<Texture> tall = texture(rows);
        DrawList list;
        list.addQuad(quad(tall.get(), Rect(0, 0, 1, 1136), 0, 0, 640, 1136));
        auto target = engine::OffscreenRenderer::create(360, 640);
        // The width decides the scale: 360 / 640 = 0.5625, less than 640 / 1136. The design area
        // is then 639 pixels high, which leaves half a pixel above and below.
        target->render(list, Viewport::showAll(Size(360, 640), Size(640, 1136)));
        const Image shown = target->readImage();
        // 1134 texel rows over 638 pixel rows in 16.16 fixed point: the step is 116484, about 1.78
        // texels.
        const int64_t step = (int64_t{1134} << 16) / 638;
        std::string wrong;
        int misses = 0;
        for (int r = 1; r < 639; ++r) {
            // Half a step puts the sample in the middle of the pixel row. Row 1 gives 58242 >> 16
            // = 0, so texel 2; row 2 gives 174726 >> 16 = 2, so texel 4; row 638 gives 1133, so
            // texel 1135.
            const int want = 2 + static_cast<int>((step / 2 + (r - 1) * step) >> 16);
            const Color4B got = shown.pixel(100, r);
            // The comparison comes first, so only wrong rows are counted. All of them count, but
            // only the first four are described, to keep the report short.
            if (got.r + 256 * got.g != want && ++misses <= 4)
                wrong += "row " + std::to_string(r) + " shows texel " +
                         std::to_string(got.r + 256 * got.g) + ", not " + std::to_string(want) +
                         "; ";
        }
        // The edge rows are checked apart from the loop. Texel rows near the picture's end have
        // green 4, so a green of 0 in row 639 shows that none of them spilled over.
        report("offscreen: a stretched picture's rows are the native frame's picks, every one",
               misses == 0 && shown.pixel(100, 0).r == 0 && shown.pixel(100, 639).g == 0,
               std::to_string(misses) + " rows off: " + wrong);
    }

    // The canvas: the same frame code into the page's drawing buffer, one draw per run.
    canvasRenderer = engine::CanvasRenderer::create("#canvas");
    auto& canvas = canvasRenderer;
    // Without WebGL this is recorded as a failed check, and the offscreen results gathered so far
    // are still returned. The context loss exports use this renderer unchecked, so they need a run
    // that got past this point.
    report("the canvas gives WebGL", canvas != nullptr, "");
    if (!canvas)
        return results.c_str();
    const Size frame(static_cast<float>(canvasW), static_cast<float>(canvasH));
    const Viewport viewport = Viewport::showAll(frame, Size(40, 20));
    {
        DrawList list;
        const Case& c = cases[4];  // the mirrored picture, on a frame twice as wide as high
        c.build(list);
        canvas->render(list, viewport);
        const Image shown = readCanvas(canvasW, canvasH);
        // Both points lie inside a texel's area, away from its edges: the mirrored quad puts red
        // over design x 12 to 14 and green over 10 to 12, both at y 8 to 10. The viewport then
        // finds their pixels for whatever size the page's canvas has.
        const Vec2 red = viewport.designToFrame(Vec2(13.5f, 9.5f));
        const Vec2 green = viewport.designToFrame(Vec2(10.5f, 9.5f));
        checkProbes("canvas: a mirrored picture through the viewport", shown,
                    {{static_cast<int>(red.x), static_cast<int>(red.y), kRed},
                     {static_cast<int>(green.x), static_cast<int>(green.y), kGreen}});
    }
    {
        // Runs: checker, checker (one draw), pale, then checker again, then a solid quad, then
        // the solid quad under a clip (a run of its own for the scissor).
        DrawList list;
        list.addQuad(quad(checker.get(), all2, 0, 0, 2, 2));
        list.addQuad(quad(checker.get(), all2, 2, 0, 4, 2));
        list.addQuad(quad(pale.get(), all1, 4, 0, 6, 2));
        list.addQuad(quad(checker.get(), all2, 6, 0, 8, 2));
        list.addQuad(quad(nullptr, Rect(), 8, 0, 10, 2, kGreen));
        list.pushClip(Rect(0, 0, 20, 20));
        list.addQuad(quad(nullptr, Rect(), 10, 0, 12, 2, kGreen));
        list.popClip();
        canvas->render(list, viewport);
        const size_t draws = canvas->frame()->lastDrawCalls();
        // Six quads make five draws, because only the first two share a run. The later checker
        // quad must not join them across the pale one, since quads are painted in list order.
        report("canvas: one draw call per run of one texture and clip", draws == 5,
               std::to_string(draws) + " draws");
        // The same list again: the first pass has already uploaded both textures, so this frame's
        // own upload count must be zero.
        canvas->render(list, viewport);
        report("canvas: textures drawn before are not uploaded again",
               canvas->frame()->lastUploads() == 0,
               std::to_string(canvas->frame()->lastUploads()) + " uploads");
    }
    {
        // New pixels in the same texture: the next frame uploads and shows them.
        const RefPtr<Texture> changing = texture(picture(1, 1, {kRed}));
        DrawList list;
        list.addQuad(quad(changing.get(), all1, 0, 0, 40, 20));
        // This first frame puts the red texel on the GPU. Without it the blue one would be a first
        // upload and prove nothing about replacing old pixels.
        canvas->render(list, viewport);
        // The texture object stays the same, so the list is still good and the renderer can notice
        // the change only through the texture itself.
        changing->setImage(picture(1, 1, {kBlue}));
        canvas->render(list, viewport);
        const Vec2 middle = viewport.designToFrame(Vec2(20, 10));
        checkProbes("canvas: a texture's new pixels are uploaded when its version changes",
                    readCanvas(canvasW, canvasH),
                    {{static_cast<int>(middle.x), static_cast<int>(middle.y), kBlue}});
    }
    return results.c_str();
}

// Before the page takes the canvas's context away: an offscreen picture made in that context and
// a texture uploaded to it.
EMSCRIPTEN_KEEPALIVE void t_before_loss() {
    // Needs the context that t_run made for the canvas, so t_run must come first.
    keptOffscreen = engine::OffscreenRenderer::create(40, 20);
    keptTexture = texture(picture(1, 1, {kGreen}));
    DrawList list;
    list.addQuad(quad(keptTexture.get(), Rect(0, 0, 1, 1), 0, 0, 40, 20));
    // Nothing is read back here. The two renders are there so that both renderers have GL objects
    // to lose.
    canvasRenderer->render(list, Viewport::showAll(Size(120, 50), Size(40, 20)));
    keptOffscreen->render(list, Viewport::showAll(Size(40, 20), Size(40, 20)));
}

// While it is lost: frames draw nothing and do not fail.
EMSCRIPTEN_KEEPALIVE void t_while_lost() {
    // There is no report from this step: it passes by returning, and what it drew is judged only
    // by the checks after the restore.
    DrawList list;
    list.addQuad(quad(keptTexture.get(), Rect(0, 0, 1, 1), 0, 0, 40, 20));
    canvasRenderer->render(list, Viewport::showAll(Size(120, 50), Size(40, 20)));
    keptOffscreen->render(list, Viewport::showAll(Size(40, 20), Size(40, 20)));
}

// Given back: the next frames make everything again and draw as before.
EMSCRIPTEN_KEEPALIVE const char* t_after_restore(int canvasW, int canvasH) {
    results.clear();
    // Blue instead of the green used before the loss, so a leftover picture cannot pass for a new
    // one. The renderers and the texture are the old objects; only their GL side has to be made
    // again.
    keptTexture->setImage(picture(1, 1, {kBlue}));
    DrawList list;
    list.addQuad(quad(keptTexture.get(), Rect(0, 0, 1, 1), 0, 0, 40, 20));
    const Viewport viewport = Viewport::showAll(
        Size(static_cast<float>(canvasW), static_cast<float>(canvasH)), Size(40, 20));
    canvasRenderer->render(list, viewport);
    const Vec2 middle = viewport.designToFrame(Vec2(20, 10));
    checkProbes("canvas: after a lost context is given back, the frame draws again",
                readCanvas(canvasW, canvasH),
                {{static_cast<int>(middle.x), static_cast<int>(middle.y), kBlue}});
    // The offscreen renderer is checked separately because its own framebuffer was lost with the
    // context, and a working canvas does not show that it came back.
    keptOffscreen->render(list, Viewport::showAll(Size(40, 20), Size(40, 20)));
    checkProbes("offscreen: after a lost context is given back, the picture draws again",
                keptOffscreen->readImage(), {{20, 10, kBlue}});
    return results.c_str();
}
}
