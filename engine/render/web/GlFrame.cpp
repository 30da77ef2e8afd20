/*
 * Turns a draw list into WebGL draw calls, sending neighbouring quads that share a texture and a
 * clip together and in list order, so later quads still cover earlier ones. For each run, draw
 * fetches or uploads the texture, sets the scissor and gathers vertices_, which flush sends and
 * empties. Upright pictures of whole texels are snapped to whole pixels and carry stepping values
 * that the fragment shader turns into texels; other quads interpolate their texture coordinates.
 * Construction, drawing and destruction need the same GL context current.
 */
#include "engine/render/web/GlFrame.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/render/QuadShape.h"
#include "engine/res/Texture.h"

namespace engine {

namespace {

using quad_shape::PixelRect;

constexpr const char* kTag = "GlFrame";
// As the native renderers: a texture not drawn for this many frames is freed.
constexpr uint64_t kUnusedFrames = 600;
// 16-bit indices: a draw call takes at most this many quads, a longer run takes several.
constexpr size_t kQuadsPerDraw = 16384;

// Frame pixels with y downwards become clip space: in a frame 200 wide, x = 50 gives 50 / 200 * 2
// - 1 = -0.5, and y = 0 gives 1, the top edge. The stepping attributes hold the same values at a
// quad's four corners, so interpolation leaves them constant over the quad.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texel;
attribute vec4 a_color;
attribute vec4 a_stepX;
attribute vec4 a_stepY;
attribute vec4 a_map;
attribute vec2 a_start;
uniform highp vec2 u_frame;
varying highp vec2 v_texel;
varying vec4 v_color;
varying highp vec4 v_stepX;
varying highp vec4 v_stepY;
varying highp vec4 v_map;
varying highp vec2 v_start;
void main() {
    v_texel = a_texel;
    v_color = a_color;
    v_stepX = a_stepX;
    v_stepY = a_stepY;
    v_map = a_map;
    v_start = a_start;
    gl_Position = vec4(a_position.x / u_frame.x * 2.0 - 1.0, 1.0 - a_position.y / u_frame.y * 2.0,
                       0.0, 1.0);
}
)";

// Straight alpha: the tint multiplies the colour, the opacity the alpha; the blend composes
// source-over as the native compositor does with its premultiplied pictures. A stretched picture
// picks its texels as the native nearest stretch does, in whole numbers: texel = first +
// floor((start + i * step) / 65536) for the picture's pixel i, the step split so that every
// product and sum stays a whole number a 32-bit float holds exactly. (The values come through
// varyings, which may wobble a little: each is rounded to its whole number first.)
const char* const kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
uniform highp vec2 u_frame;
uniform highp vec2 u_size;
varying highp vec2 v_texel;
varying vec4 v_color;
varying highp vec4 v_stepX;
varying highp vec4 v_stepY;
varying highp vec4 v_map;
varying highp vec2 v_start;
highp float pick(highp float i, highp vec4 s, highp float start) {
    highp vec4 n = floor(s + 0.5);
    highp float high = i * n.z;
    highp float carried = floor(high / 256.0);
    highp float rest = high - 256.0 * carried;
    return n.x + i * n.y + carried + floor((floor(start + 0.5) + 256.0 * rest + i * n.w) / 65536.0);
}
void main() {
    highp vec2 uv = v_texel;
    if (abs(v_map.x) > 0.5) {
        highp vec2 pixel = vec2(floor(gl_FragCoord.x), u_frame.y - 1.0 - floor(gl_FragCoord.y));
        highp vec2 sign = vec2(v_map.x > 0.0 ? 1.0 : -1.0, v_map.z > 0.0 ? 1.0 : -1.0);
        highp vec2 i = sign * pixel + floor(v_map.yw + 0.5);
        uv = (vec2(pick(i.x, v_stepX, v_start.x), pick(i.y, v_stepY, v_start.y)) + 0.5) / u_size;
    }
    gl_FragColor = texture2D(u_texture, uv) * v_color;
}
)";

unsigned compile(unsigned kind, const char* source) {
    const unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        ENGINE_LOGE(kTag, "cannot compile a shader: %s", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Where the native frame puts an upright picture of whole texels: each of its position and size
// truncated on its own (the corners keep their order, so a mirrored picture stays mirrored).
// Answers the pixels it covers.
PixelRect snapUpright(Vec2 (&p)[4]) {
    const float minX = std::min(p[0].x, p[1].x), maxX = std::max(p[0].x, p[1].x);
    const float minY = std::min(p[0].y, p[3].y), maxY = std::max(p[0].y, p[3].y);
    // The casts truncate towards zero, and the size is truncated apart from the position. A
    // picture from x = 10.7 to 21.2 starts at 10 and is 10.5, so 10, pixels wide: it ends at 20,
    // where truncating the right edge itself would give 21.
    const float x0 = static_cast<float>(static_cast<int>(minX));
    const float y0 = static_cast<float>(static_cast<int>(minY));
    const float x1 = x0 + static_cast<float>(static_cast<int>(maxX - minX));
    const float y1 = y0 + static_cast<float>(static_cast<int>(maxY - minY));
    // A corner finds its side by exact comparison with the minimum. A span below one pixel makes
    // both edges equal, and draw then skips the picture as empty.
    for (Vec2& corner : p) {
        corner.x = corner.x == minX ? x0 : x1;
        corner.y = corner.y == minY ? y0 : y1;
    }
    return PixelRect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                     static_cast<int>(y1 - y0)};
}

// An unmirrored picture stretched to `dest` and cut by the clip `area` (but inside the frame) is
// drawn natively by SDL's renderer, which recomputes the part of the texels that shows and the
// pixels it lands on, rounding each (the part kept inside the texture, not inside the
// source: a rounding may take a neighbour's texel of a sheet). Answers those; false for every
// other picture (drawn whole).
bool cutBySdl(const PixelRect& dest, const PixelRect& texels, const PixelRect& texture,
              const PixelRect& area, const PixelRect& frame, PixelRect* source, PixelRect* shown) {
    // Drawn at its own size, a picture needs no recomputing: each pixel is one texel, and the
    // scissor alone cuts it.
    if (dest.w == texels.w && dest.h == texels.h)
        return false;
    const PixelRect inside = quad_shape::intersect(dest, area);
    const PixelRect onFrame = quad_shape::intersect(dest, frame);
    const bool cut = inside.w != dest.w || inside.h != dest.h;
    const bool leavesFrame = onFrame.w != dest.w || onFrame.h != dest.h;
    if (!cut || leavesFrame)
        return false;
    const double scaleW = static_cast<double>(dest.w) / texels.w;
    const double scaleH = static_cast<double>(dest.h) / texels.h;
    double sx0 = texels.x, sy0 = texels.y, sx1 = texels.x + texels.w, sy1 = texels.y + texels.h;
    // The destination is taken relative to the clip area's corner, so the cuts below test against
    // 0 and the area's size. The far edges are computed before the near ones are clamped, or a cut
    // on the left would shift the right edge too.
    double dx0 = dest.x - area.x, dy0 = dest.y - area.y;
    double dx1 = dx0 + dest.w, dy1 = dy0 + dest.h;
    // What hangs over an edge is turned into texels and taken off the source. With 10 texels over
    // 20 pixels at x = 10 and a wide area starting at 16, dx0 is -6 and the scale 2: sx0 becomes
    // 3, and the visible part starts at pixel 16 with 14 pixels left.
    if (dx0 < 0) {
        sx0 -= dx0 / scaleW;
        dx0 = 0;
    }
    if (dx1 > area.w) {
        sx1 -= (dx1 - area.w) / scaleW;
        dx1 = area.w;
    }
    if (dy0 < 0) {
        sy0 -= dy0 / scaleH;
        dy0 = 0;
    }
    if (dy1 > area.h) {
        sy1 -= (dy1 - area.h) / scaleH;
        dy1 = area.h;
    }
    // Position and size are rounded separately, halves away from zero. With texels 0 to 10 at
    // double width and 5 pixels cut off the left, sx0 is 2.5 and 7.5 texels remain: they round to
    // 3 and 8, so the part ends at 11, one past the picture, if the texture reaches that far.
    const auto round = [](double v) { return static_cast<int>(std::round(v)); };
    *source = quad_shape::intersect(
        PixelRect{round(sx0), round(sy0), round(sx1 - sx0), round(sy1 - sy0)}, texture);
    *shown = quad_shape::intersect(
        PixelRect{round(dx0 + area.x), round(dy0 + area.y), round(dx1 - dx0), round(dy1 - dy0)},
        area);
    return true;
}

// The native nearest stretch of `texels` over `pixels` along one axis: 16.16 steps from the
// middle of the first pixel (SDL's blitter), split for the fragment shader.
GlFrame::Step nativeStep(int first, int texels, int pixels, float* start) {
    // The step is texels per pixel in 16.16 fixed point, so pixels must not be 0; draw skips empty
    // rectangles first. For 10 texels over 4 pixels it is 163840: whole 2, rest 32768, hence high
    // byte 128 and low byte 0. The start is half a step, 81920, so pixel 0 picks texel 1 (81920 /
    // 65536 = 1.25) and pixel 1 picks texel 3 (245760 / 65536 = 3.75).
    const int64_t step = (int64_t{texels} << 16) / pixels;
    const int64_t whole = step >> 16, rest = step & 0xffff;
    *start = static_cast<float>(whole * 32768 + (rest >> 1));
    return GlFrame::Step{static_cast<float>(first), static_cast<float>(whole),
                         static_cast<float>(rest >> 8), static_cast<float>(rest & 0xff)};
}

}  // namespace

// Both early returns leave program_ at 0, which draw tests before it draws anything; the buffers
// and the white texture are not made then.
GlFrame::GlFrame() {
    const unsigned vs = compile(GL_VERTEX_SHADER, kVertexShader);
    const unsigned fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) {
        if (vs)
            glDeleteShader(vs);
        if (fs)
            glDeleteShader(fs);
        return;
    }
    const unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Bindings take effect only at the next link, so they come before it. The numbers are those
    // draw passes to glVertexAttribPointer: a change here needs the same change there.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texel");
    glBindAttribLocation(program, 2, "a_color");
    glBindAttribLocation(program, 3, "a_stepX");
    glBindAttribLocation(program, 4, "a_stepY");
    glBindAttribLocation(program, 5, "a_map");
    glBindAttribLocation(program, 6, "a_start");
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        ENGINE_LOGE(kTag, "cannot link the frame's program");
        glDeleteProgram(program);
        return;
    }
    program_ = program;
    frameLocation_ = glGetUniformLocation(program_, "u_frame");
    sizeLocation_ = glGetUniformLocation(program_, "u_size");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);

    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    std::vector<uint16_t> indices;
    indices.reserve(kQuadsPerDraw * 6);
    // Each quad's four vertices make two triangles that share the diagonal from corner 0 to corner
    // 2. The pattern is the same for every batch, so one table serves every flush. The last quad's
    // base is 16383 * 4 = 65532 and its highest index 65535, the largest a uint16_t holds.
    for (size_t q = 0; q < kQuadsPerDraw; ++q) {
        const auto base = static_cast<uint16_t>(q * 4);
        for (int k : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<uint16_t>(base + k));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2),
                 indices.data(), GL_STATIC_DRAW);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlFrame::~GlFrame() {
    for (auto& [id, up] : textures_)
        glDeleteTextures(1, &up.name);
    if (white_)
        glDeleteTextures(1, &white_);
    if (vertexBuffer_)
        glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_)
        glDeleteBuffers(1, &indexBuffer_);
    if (program_)
        glDeleteProgram(program_);
}

// Only the names are dropped, without a GL call. With program_ at 0 the object can do no more than
// clear, so its owner replaces it.
void GlFrame::abandon() {
    textures_.clear();
    program_ = vertexBuffer_ = indexBuffer_ = white_ = 0;
}

// Returns the texture's entry, uploading the pixels first if the id is new or the version has
// changed, or null if there is nothing to draw. The pointer stays good through a run, since an
// unordered_map does not move its elements and draw erases entries only after its last run.
const GlFrame::Uploaded* GlFrame::upload(const Texture* texture) {
    auto found = textures_.find(texture->getId());
    if (found != textures_.end() && found->second.version == texture->getVersion()) {
        found->second.lastUsedFrame = frameCount_;
        // A refused texture keeps an entry with name 0 and its version, so it is neither tried nor
        // logged again while that entry and version stand.
        return found->second.name ? &found->second : nullptr;
    }
    Uploaded& up = textures_[texture->getId()];
    up.lastUsedFrame = frameCount_;
    up.version = texture->getVersion();
    const Image& image = texture->getImage();
    if (image.empty() || image.width > maxTextureSize_ || image.height > maxTextureSize_) {
        if (!image.empty())
            ENGINE_LOGE(kTag, "a %dx%d texture is larger than WebGL's %d here", image.width,
                        image.height, maxTextureSize_);
        if (up.name)
            glDeleteTextures(1, &up.name);
        up.name = 0;
        return nullptr;
    }
    if (!up.name) {
        glGenTextures(1, &up.name);
        glBindTexture(GL_TEXTURE_2D, up.name);
        // The native frame picks the nearest texel at every scale.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // In GLES 2 a texture whose sides are not powers of two can be sampled only with clamped
        // wrapping and a filter without mipmaps; otherwise it reads as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, up.name);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    up.width = image.width;
    up.height = image.height;
    ++uploads_;
    return &up;
}

// Sends the gathered quads, six indices for every four vertices, and empties the list for the next
// batch. It does nothing when none are waiting, as after a run whose quads were all skipped or
// exactly filled the last batch. draw must have bound the vertex and index buffers already.
void GlFrame::flush(unsigned textureName) {
    if (vertices_.empty())
        return;
    glBindTexture(GL_TEXTURE_2D, textureName);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT,
                   nullptr);
    ++drawCalls_;
    vertices_.clear();
}

// Sweeps once in 64 frames, so a texture may outlive its limit a little: last drawn in frame 10,
// it is past 600 frames at 611 and goes at the sweep in frame 640.
void GlFrame::dropUnused() {
    if (frameCount_ % 64 != 0)
        return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frameCount_ - it->second.lastUsedFrame > kUnusedFrames) {
            if (it->second.name)
                glDeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlFrame::draw(const DrawList& list, const Viewport& viewport) {
    ++frameCount_;
    drawCalls_ = 0;
    uploads_ = 0;
    const int frameW = std::max(1, static_cast<int>(viewport.frame.width));
    const int frameH = std::max(1, static_cast<int>(viewport.frame.height));
    glViewport(0, 0, frameW, frameH);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!program_)
        return;

    glUseProgram(program_);
    glUniform2f(frameLocation_, static_cast<float>(frameW), static_cast<float>(frameH));
    glEnable(GL_BLEND);
    // Source-over on straight colours; the frame's alpha stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    for (unsigned attribute = 0; attribute <= 6; ++attribute)
        glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, stepX)));
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, stepY)));
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, map)));
    glVertexAttribPointer(6, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, start)));

    // Nothing is drawn outside the design area: the letterbox bands stay black.
    const Rect designArea(0, 0, viewport.design.width, viewport.design.height);
    const PixelRect designPixels = quad_shape::toFramePixels(designArea, viewport);
    const PixelRect framePixels{0, 0, frameW, frameH};
    const auto& quads = list.quads();
    const auto& clips = list.clips();
    size_t i = 0;
    while (i < quads.size()) {
        const Texture* texture = quads[i].texture;
        const int clip = quads[i].clip;
        // Only neighbours are joined, which keeps the drawing order: textures A, A, B, A under one
        // clip make three runs.
        size_t end = i;
        while (end < quads.size() && quads[end].texture == texture && quads[end].clip == clip)
            ++end;
        // With a clip index outside the list, such as a negative one, the design area alone limits
        // the quads.
        PixelRect area = designPixels;
        if (clip >= 0 && clip < static_cast<int>(clips.size()))
            area = quad_shape::intersect(designPixels,
                                         quad_shape::toFramePixels(clips[clip], viewport));
        const Uploaded* up = texture ? upload(texture) : nullptr;
        if (area.empty() || (texture && !up)) {
            i = end;
            continue;  // the native frame draws nothing of these either
        }
        // GL counts the scissor's y from the bottom edge: in a frame 100 high, an area at y = 10
        // with height 20 gets 100 - 30 = 70.
        glScissor(area.x, frameH - (area.y + area.h), area.w, area.h);
        const unsigned name = up ? up->name : white_;
        glUniform2f(sizeLocation_, up ? static_cast<float>(up->width) : 1.0f,
                    up ? static_cast<float>(up->height) : 1.0f);
        // Solid quads get 0, so all four corners sample the white texture at (0, 0) and the vertex
        // colour alone shows.
        const float invW = up ? 1.0f / static_cast<float>(up->width) : 0;
        const float invH = up ? 1.0f / static_cast<float>(up->height) : 0;
        for (size_t q = i; q < end; ++q) {
            const DrawQuad& quad = quads[q];
            if (quad.color.a == 0)
                continue;
            Vec2 p[4];
            for (int k = 0; k < 4; ++k)
                p[k] = viewport.designToFrame(quad.corners[k]);
            const Rect& s = quad.source;
            float u0 = s.getMinX() * invW, u1 = s.getMaxX() * invW;
            float v0 = s.getMinY() * invH, v1 = s.getMaxY() * invH;
            // Zeroed, so a quad that does not enter the stepping branch below keeps a map sign of
            // 0 and interpolates u and v.
            Vertex vertex{};
            vertex.r = quad.color.r;
            vertex.g = quad.color.g;
            vertex.b = quad.color.b;
            vertex.a = quad.color.a;
            PixelRect whole;
            if (up && quad_shape::levelUpright(p) && quad_shape::wholeTexels(quad.source, &whole)) {
                whole = quad_shape::intersect(whole, PixelRect{0, 0, up->width, up->height});
                PixelRect dest = snapUpright(p);
                if (dest.empty() || whole.empty())
                    continue;
                const bool flipX = p[0].x > p[1].x, flipY = p[0].y < p[3].y;
                PixelRect part, shown;
                if (!flipX && !flipY &&
                    cutBySdl(dest, whole, PixelRect{0, 0, up->width, up->height}, area, framePixels,
                             &part, &shown)) {
                    if (shown.empty() || part.empty())
                        continue;
                    const float x0 = static_cast<float>(shown.x);
                    const float x1 = static_cast<float>(shown.x + shown.w);
                    const float y0 = static_cast<float>(shown.y);
                    const float y1 = static_cast<float>(shown.y + shown.h);
                    p[0] = Vec2(x0, y1);
                    p[1] = Vec2(x1, y1);
                    p[2] = Vec2(x1, y0);
                    p[3] = Vec2(x0, y0);
                    whole = part;
                    dest = shown;
                }
                // The picture's pixel i from the frame's: counted from its left (top) edge, or
                // from its right (bottom) one when mirrored, as the native frame mirrors.
                vertex.stepX = nativeStep(whole.x, whole.w, dest.w, &vertex.start[0]);
                vertex.stepY = nativeStep(whole.y, whole.h, dest.h, &vertex.start[1]);
                // Sign and base give the shader i = sign * pixel + base. For dest.x = 10 and
                // dest.w = 4, a mirrored picture has base 13, so frame pixel 13 is its pixel 0 and
                // frame pixel 10 its pixel 3; unmirrored, the base is -10 and frame pixel 10 gives
                // 0.
                vertex.map[0] = flipX ? -1.0f : 1.0f;
                vertex.map[1] = static_cast<float>(flipX ? dest.x + dest.w - 1 : -dest.x);
                vertex.map[2] = flipY ? -1.0f : 1.0f;
                vertex.map[3] = static_cast<float>(flipY ? dest.y + dest.h - 1 : -dest.y);
            }
            // Texel corners in the order of the quad's corners: BL, BR, TR, TL.
            const float uv[4][2] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
            for (int k = 0; k < 4; ++k) {
                vertex.x = p[k].x;
                vertex.y = p[k].y;
                vertex.u = uv[k][0];
                vertex.v = uv[k][1];
                vertices_.push_back(vertex);
            }
            // The index table covers no more quads than this, so a full batch goes out at once and
            // the run continues in the next.
            if (vertices_.size() == kQuadsPerDraw * 4)
                flush(name);
        }
        flush(name);
        i = end;
    }
    glDisable(GL_SCISSOR_TEST);
    dropUnused();
}

}  // namespace engine
