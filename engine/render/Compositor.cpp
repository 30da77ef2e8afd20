#include "engine/render/Compositor.h"

#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/QuadShape.h"
#include "engine/render/SdlSurfaceRenderer.h"
#include "engine/res/Image.h"
#include "engine/res/Texture.h"

namespace engine {

namespace {

using quad_shape::PixelRect;

constexpr const char* kTag = "Compositor";
// Pictures not drawn for this many frames are freed; past the byte cap, every picture the last
// frame did not draw goes at once (coins scaled by an action leave one picture per size).
constexpr uint64_t kUnusedFrames = 600;
constexpr size_t kPictureByteCap = size_t{48} << 20;

// A frame's upright copy in SDL's terms: where SDL's software renderer would put it.
struct Copy {
    PixelRect source;  // texels, inside the texture
    PixelRect dest;    // frame pixels, before clipping
    uint8_t flip = 0;
};

// The copy of an upright quad as the SDL renderer makes it from a float rectangle: each of the
// position and the size truncated on its own (so the sizes, and the pictures, repeat).
bool uprightCopy(const DrawQuad& quad, const Vec2 (&p)[4], const PixelRect& texels, int texW,
                 int texH, Copy* out) {
    const float minX = std::min(p[0].x, p[1].x), maxX = std::max(p[0].x, p[1].x);
    const float minY = std::min(p[0].y, p[3].y), maxY = std::max(p[0].y, p[3].y);
    out->dest = PixelRect{static_cast<int>(minX), static_cast<int>(minY),
                          static_cast<int>(maxX - minX), static_cast<int>(maxY - minY)};
    out->source = quad_shape::intersect(texels, PixelRect{0, 0, texW, texH});
    out->flip = static_cast<uint8_t>((p[0].x > p[1].x ? 1 : 0) | (p[0].y < p[3].y ? 2 : 0));
    (void)quad;
    return !out->dest.empty() && !out->source.empty();
}

pixman_format_code_t frameFormat(FrameBuffer::Format format) {
    if (format == FrameBuffer::Format::ARGB8888)
        return PIXMAN_a8r8g8b8;
    if (format == FrameBuffer::Format::XRGB8888)
        return PIXMAN_x8r8g8b8;
    return static_cast<pixman_format_code_t>(0);
}

bool sameTarget(const FrameBuffer& a, const FrameBuffer& b) {
    return a.pixels == b.pixels && a.width == b.width && a.height == b.height &&
           a.pitch == b.pitch && a.format == b.format;
}

// Solid masks that carry a quad's opacity, made once each.
pixman_image_t* opacityMask(uint8_t alpha) {
    static std::array<pixman_image_t*, 256> masks{};
    pixman_image_t*& mask = masks[alpha];
    if (!mask) {
        const pixman_color_t color{0, 0, 0, static_cast<uint16_t>(alpha * 257)};
        mask = pixman_image_create_solid_fill(&color);
    }
    return mask;
}

}  // namespace

size_t Compositor::PictureKeyHash::operator()(const PictureKey& k) const {
    uint64_t h = k.texture * 0x9E3779B97F4A7C15ull ^ k.version;
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh})
        h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
    h = (h ^ k.tint) * 0x100000001B3ull;
    h = (h ^ k.flip) * 0x100000001B3ull;
    return static_cast<size_t>(h ^ (h >> 29));
}

Compositor::Compositor() = default;

Compositor::~Compositor() {
    detach();
    dropUploadedTextures();
}

void Compositor::detach() {
    fallback_.reset();
    if (frame_)
        pixman_image_unref(frame_);
    frame_ = nullptr;
    target_ = FrameBuffer{};
}

bool Compositor::attach(const FrameBuffer& target) {
    if (frame_ && sameTarget(target, target_))
        return true;
    detach();
    if (!target.pixels || target.width <= 0 || target.height <= 0)
        return false;
    if (frameFormat(target.format) == 0)
        return false;  // the owner of the pixels says which format they have
    frame_ = pixman_image_create_bits(frameFormat(target.format), target.width, target.height,
                                      static_cast<uint32_t*>(target.pixels), target.pitch);
    if (!frame_) {
        detach();
        return false;
    }
    target_ = target;
    return true;
}

SdlSurfaceRenderer* Compositor::fallback() {
    if (!fallback_ && frame_)
        fallback_ = std::make_unique<SdlSurfaceRenderer>(target_);
    return fallback_ && fallback_->isValid() ? fallback_.get() : nullptr;
}

SDL_Renderer* Compositor::sdlRenderer(const FrameBuffer& target) {
    if (!attach(target))
        return nullptr;
    SdlSurfaceRenderer* sdl = fallback();
    return sdl ? sdl->getSdlRenderer() : nullptr;
}

size_t Compositor::uploadedTextureCount() const {
    std::vector<uint64_t> ids;
    for (const auto& [key, picture] : pictures_)
        ids.push_back(key.texture);
    std::sort(ids.begin(), ids.end());
    return static_cast<size_t>(std::unique(ids.begin(), ids.end()) - ids.begin());
}

void Compositor::dropUploadedTextures() {
    for (auto& [key, picture] : pictures_) {
        if (picture.image)
            pixman_image_unref(picture.image);
    }
    pictures_.clear();
    pictureBytes_ = 0;
}

Compositor::Picture* Compositor::picture(const PictureKey& key, const Image& texels) {
    auto found = pictures_.find(key);
    if (found != pictures_.end()) {
        found->second.lastUsedFrame = frameCount_;
        return &found->second;
    }
    Picture made;
    made.lastUsedFrame = frameCount_;
    made.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, key.dw, key.dh, nullptr, 0);
    if (!made.image) {
        ENGINE_LOGE(kTag, "cannot make a %dx%d picture", key.dw, key.dh);
        return nullptr;
    }
    auto* bits = reinterpret_cast<uint8_t*>(pixman_image_get_data(made.image));
    const int stride = pixman_image_get_stride(made.image);
    // SDL's own nearest-texel stretch picks the texels, so a picture lands exactly where and as
    // SDL's renderer put it; the texture's pixels are only read (through a view of them).
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(texels.rgba.data()), texels.width, texels.height, 32,
        static_cast<int>(texels.stride()), SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* into = SDL_CreateRGBSurfaceWithFormatFrom(bits, key.dw, key.dh, 32, stride,
                                                           SDL_PIXELFORMAT_ARGB8888);
    bool ok = view && into;
    if (ok) {
        SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
        SDL_Rect source{key.sx, key.sy, key.sw, key.sh};
        SDL_Rect whole{0, 0, key.dw, key.dh};
        ok = SDL_BlitScaled(view, &source, into, &whole) == 0;
    }
    if (view)
        SDL_FreeSurface(view);
    if (into)
        SDL_FreeSurface(into);
    if (!ok) {
        ENGINE_LOGE(kTag, "cannot scale a picture: %s", SDL_GetError());
        pixman_image_unref(made.image);
        return nullptr;
    }

    // Tint, then premultiply, truncating as SDL's blitter does (the nearest pixman's rounding of
    // the blend comes to SDL's frames); mirror in place.
    const uint32_t tr = (key.tint >> 16) & 0xff, tg = (key.tint >> 8) & 0xff, tb = key.tint & 0xff;
    const bool tinted = key.tint != 0xffffff;
    bool opaque = true, empty = true;
    for (int y = 0; y < key.dh; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(bits + static_cast<size_t>(y) * stride);
        for (int x = 0; x < key.dw; ++x) {
            const uint32_t px = row[x];
            const uint32_t a = px >> 24;
            uint32_t r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
            if (tinted) {
                r = r * tr / 255;
                g = g * tg / 255;
                b = b * tb / 255;
            }
            if (a != 255) {
                r = r * a / 255;
                g = g * a / 255;
                b = b * a / 255;
                opaque = false;
            }
            if (a != 0)
                empty = false;
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
        if (key.flip & 1)
            std::reverse(row, row + key.dw);
    }
    if (key.flip & 2) {
        std::vector<uint8_t> swap(static_cast<size_t>(key.dw) * 4);
        for (int y = 0; y < key.dh / 2; ++y) {
            uint8_t* top = bits + static_cast<size_t>(y) * stride;
            uint8_t* bottom = bits + static_cast<size_t>(key.dh - 1 - y) * stride;
            std::copy(top, top + swap.size(), swap.begin());
            std::copy(bottom, bottom + swap.size(), top);
            std::copy(swap.begin(), swap.end(), bottom);
        }
    }
    made.opaque = opaque;
    made.empty = empty;
    made.bytes = static_cast<size_t>(stride) * static_cast<size_t>(key.dh);
    pictureBytes_ += made.bytes;
    return &pictures_.emplace(key, made).first->second;
}

void Compositor::dropUnused() {
    const bool overCap = pictureBytes_ > kPictureByteCap;
    if (!overCap && frameCount_ % 64 != 0)
        return;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        const uint64_t idle = frameCount_ - it->second.lastUsedFrame;
        if (idle > kUnusedFrames || (overCap && idle > 0)) {
            pictureBytes_ -= it->second.bytes;
            pixman_image_unref(it->second.image);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

void Compositor::draw(const DrawList& list, const Viewport& viewport, const FrameBuffer& target) {
    if (!attach(target))
        return;
    ++frameCount_;
    // Opaque black where the pixels keep alpha; the unused byte stays 0 otherwise, as SDL fills.
    const uint32_t black = target.format == FrameBuffer::Format::ARGB8888 ? 0xff000000u : 0u;
    pixman_fill(static_cast<uint32_t*>(target.pixels), target.pitch / 4, 32, 0, 0, target.width,
                target.height, black);

    const Rect designArea(0, 0, viewport.design.width, viewport.design.height);
    const PixelRect designPixels = quad_shape::toFramePixels(designArea, viewport);
    const PixelRect surfacePixels{0, 0, target.width, target.height};
    const auto& quads = list.quads();
    const auto& clips = list.clips();
    // Each clip's area in frame pixels, worked out when first met.
    std::vector<PixelRect> areas(clips.size());
    std::vector<bool> known(clips.size(), false);
    auto areaOf = [&](int clip) {
        if (clip < 0 || clip >= static_cast<int>(clips.size()))
            return designPixels;
        if (!known[clip]) {
            areas[clip] = quad_shape::intersect(designPixels,
                                                quad_shape::toFramePixels(clips[clip], viewport));
            known[clip] = true;
        }
        return areas[clip];
    };

    // Quads this draw leaves to SDL are handed over in runs, in their place in the order.
    size_t handOver = quads.size();
    auto flushHandOver = [&](size_t end) {
        if (handOver < end) {
            if (SdlSurfaceRenderer* sdl = fallback())
                sdl->renderRange(list, viewport, handOver, end);
        }
        handOver = quads.size();
    };

    for (size_t i = 0; i < quads.size(); ++i) {
        const DrawQuad& quad = quads[i];
        const PixelRect area = areaOf(quad.clip);
        const Image* texels = quad.texture ? &quad.texture->getImage() : nullptr;
        if (area.empty() || (texels && texels->empty()))
            continue;  // SDL's renderer draws nothing of these either
        Vec2 p[4];
        for (int k = 0; k < 4; ++k)
            p[k] = viewport.designToFrame(quad.corners[k]);
        PixelRect whole;
        Copy copy;
        bool mine = texels && quad_shape::levelUpright(p) &&
                    quad_shape::wholeTexels(quad.source, &whole) &&
                    uprightCopy(quad, p, whole, texels->width, texels->height, &copy);
        if (mine && copy.flip == 0 &&
            (copy.dest.w != copy.source.w || copy.dest.h != copy.source.h)) {
            // SDL stretches an unmirrored picture cut by the clip from a recomputed part of its
            // texels; only one that lies wholly inside the clip (or leaves the frame) is the
            // whole picture.
            const PixelRect inside = quad_shape::intersect(copy.dest, area);
            const PixelRect onFrame = quad_shape::intersect(copy.dest, surfacePixels);
            const bool leavesFrame = onFrame.w != copy.dest.w || onFrame.h != copy.dest.h;
            const bool cut = inside.w != copy.dest.w || inside.h != copy.dest.h;
            if (cut && !leavesFrame)
                mine = false;
        }
        if (!mine) {
            if (handOver == quads.size())
                handOver = i;
            continue;
        }
        flushHandOver(i);
        if (quad.color.a == 0)
            continue;
        const PixelRect shown = quad_shape::intersect(copy.dest, area);
        if (shown.empty())
            continue;
        PictureKey key;
        key.texture = quad.texture->getId();
        key.version = quad.texture->getVersion();
        key.sx = copy.source.x;
        key.sy = copy.source.y;
        key.sw = copy.source.w;
        key.sh = copy.source.h;
        key.dw = copy.dest.w;
        key.dh = copy.dest.h;
        key.tint = uint32_t{quad.color.r} << 16 | uint32_t{quad.color.g} << 8 | quad.color.b;
        key.flip = copy.flip;
        Picture* pic = picture(key, *texels);
        if (!pic || pic->empty)
            continue;
        const bool plainCopy = pic->opaque && quad.color.a == 255;
        pixman_image_composite32(plainCopy ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, pic->image,
                                 quad.color.a == 255 ? nullptr : opacityMask(quad.color.a), frame_,
                                 shown.x - copy.dest.x, shown.y - copy.dest.y, 0, 0, shown.x,
                                 shown.y, shown.w, shown.h);
    }
    flushHandOver(quads.size());
    if (fallback_)
        fallback_->finishFrame();
    dropUnused();
}

}  // namespace engine
