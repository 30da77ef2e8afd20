#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/QuadShape.h"
#include "engine/res/Texture.h"

namespace engine {

namespace {

constexpr const char* kTag = "Renderer";
// Uploaded copies of textures not drawn for this many frames are freed (textures that were
// destroyed or replaced leave their copies behind otherwise).
constexpr uint64_t kUnusedFrames = 600;

SDL_Rect toFrameRect(const Rect& r, const Viewport& v) {
    const quad_shape::PixelRect p = quad_shape::toFramePixels(r, v);
    return SDL_Rect{p.x, p.y, p.w, p.h};
}

// An upright rectangle whose picture is turned a quarter: the bottom edge runs vertically.
bool turnedUpright(const Vec2 (&p)[4]) {
    constexpr float kEps = 1e-3f;
    return std::fabs(p[0].x - p[1].x) < kEps && std::fabs(p[1].y - p[2].y) < kEps &&
           std::fabs(p[0].y - p[1].y) >= kEps;
}

using quad_shape::levelUpright;

// Whether the diagonal from corner 0 to corner 2 runs from the top-left to the bottom-right
// corner on screen (or back).
bool diagonal02Falls(const Vec2 (&p)[4]) {
    return (p[2].x - p[0].x) * (p[2].y - p[0].y) > 0;
}

bool wholeTexels(const Rect& r, SDL_Rect* out) {
    quad_shape::PixelRect p;
    if (!quad_shape::wholeTexels(r, &p))
        return false;
    *out = SDL_Rect{p.x, p.y, p.w, p.h};
    return true;
}

}  // namespace

SdlRenderer::~SdlRenderer() {
    setSdlRenderer(nullptr);
}

void SdlRenderer::setSdlRenderer(SDL_Renderer* renderer) {
    dropUploadedTextures();
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    renderer_ = renderer;
}

void SdlRenderer::dropUploadedTextures() {
    for (auto& [id, up] : uploaded_) {
        if (up.texture)
            SDL_DestroyTexture(up.texture);
    }
    uploaded_.clear();
}

SDL_Texture* SdlRenderer::upload(const Texture* texture) {
    Uploaded& up = uploaded_[texture->getId()];
    up.lastUsedFrame = frame_;
    if (up.texture && up.version == texture->getVersion())
        return up.texture;
    if (up.texture)
        SDL_DestroyTexture(up.texture);
    up.texture = nullptr;
    up.version = texture->getVersion();
    const Image& pixels = texture->getImage();
    if (pixels.empty())
        return nullptr;
    // SDL uploads from a surface: a view of the texture's RGBA rows, nothing copied.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(pixels.rgba.data()), pixels.width, pixels.height, 32,
        static_cast<int>(pixels.stride()), SDL_PIXELFORMAT_RGBA32);
    up.texture = view ? SDL_CreateTextureFromSurface(renderer_, view) : nullptr;
    if (view)
        SDL_FreeSurface(view);
    if (!up.texture) {
        ENGINE_LOGE(kTag, "cannot upload a %dx%d texture: %s", texture->getPixelsWide(),
                    texture->getPixelsHigh(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
    return up.texture;
}

void SdlRenderer::dropUnused() {
    for (auto it = uploaded_.begin(); it != uploaded_.end();) {
        if (frame_ - it->second.lastUsedFrame > kUnusedFrames) {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = uploaded_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::drawList(const DrawList& list, const Viewport& viewport) {
    if (!renderer_)
        return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    drawRange(list, viewport, 0, list.quads().size());
    finishFrame();
}

void SdlRenderer::finishFrame() {
    ++frame_;
    dropUnused();
}

void SdlRenderer::drawRange(const DrawList& list, const Viewport& viewport, size_t first,
                            size_t last) {
    if (!renderer_)
        return;
    // Untextured quads blend by the draw blend mode, which starts as none.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    const Rect designArea(0, 0, viewport.design.width, viewport.design.height);
    const SDL_Rect designPixels = toFrameRect(designArea, viewport);
    const auto& quads = list.quads();
    const auto& clips = list.clips();

    last = std::min(last, quads.size());
    size_t i = first;
    while (i < last) {
        const Texture* texture = quads[i].texture;
        const int clip = quads[i].clip;
        size_t end = i;
        while (end < last && quads[end].texture == texture && quads[end].clip == clip) {
            ++end;
        }

        SDL_Rect area = designPixels;
        if (clip >= 0 && clip < static_cast<int>(clips.size())) {
            SDL_Rect clipPixels = toFrameRect(clips[clip], viewport);
            if (!SDL_IntersectRect(&designPixels, &clipPixels, &area))
                area = SDL_Rect{0, 0, 0, 0};
        }
        SDL_Texture* sdlTexture = texture ? upload(texture) : nullptr;
        if (area.w > 0 && area.h > 0 && (!texture || sdlTexture)) {
            SDL_RenderSetClipRect(renderer_, &area);
            float invW = texture ? 1.0f / static_cast<float>(texture->getPixelsWide()) : 0;
            float invH = texture ? 1.0f / static_cast<float>(texture->getPixelsHigh()) : 0;
            vertices_.clear();
            indices_.clear();
            auto flushGeometry = [&] {
                if (!indices_.empty()) {
                    SDL_RenderGeometry(renderer_, sdlTexture, vertices_.data(),
                                       static_cast<int>(vertices_.size()), indices_.data(),
                                       static_cast<int>(indices_.size()));
                }
                vertices_.clear();
                indices_.clear();
            };
            for (size_t q = i; q < end; ++q) {
                const DrawQuad& quad = quads[q];
                const Rect& s = quad.source;
                Vec2 p[4];
                for (int k = 0; k < 4; ++k)
                    p[k] = viewport.designToFrame(quad.corners[k]);
                SDL_Rect texels;
                if (sdlTexture && levelUpright(p) && wholeTexels(s, &texels)) {
                    // An upright picture is a copy: the software renderer blits it several
                    // times faster than it fills two triangles, and whole texels stay whole
                    // (its own guess at rectangles in geometry rounds texture coordinates down).
                    flushGeometry();
                    copyUpright(sdlTexture, texels, p, quad.color);
                    continue;
                }
                // Texel corners in the order of the quad's corners: BL, BR, TR, TL.
                const SDL_FPoint uv[4] = {{s.getMinX() * invW, s.getMaxY() * invH},
                                          {s.getMaxX() * invW, s.getMaxY() * invH},
                                          {s.getMaxX() * invW, s.getMinY() * invH},
                                          {s.getMinX() * invW, s.getMinY() * invH}};
                const SDL_Color color{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
                int base = static_cast<int>(vertices_.size());
                for (int k = 0; k < 4; ++k)
                    vertices_.push_back(SDL_Vertex{{p[k].x, p[k].y}, color, uv[k]});
                if (turnedUpright(p)) {
                    // SDL's software path redraws two triangles that form an upright rectangle
                    // as a plain (flipped) copy, which loses a quarter turn; a fan around the
                    // centre is not taken for a rectangle.
                    Vec2 c = (p[0] + p[2]) * 0.5f;
                    SDL_FPoint uvc{(uv[0].x + uv[2].x) / 2, (uv[0].y + uv[2].y) / 2};
                    vertices_.push_back(SDL_Vertex{{c.x, c.y}, color, uvc});
                    for (int k : {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4})
                        indices_.push_back(base + k);
                } else if (levelUpright(p) && !diagonal02Falls(p)) {
                    // SDL's software path fills a triangle pair as one rectangle (several times
                    // faster) only when the shared edge runs top-left to bottom-right on screen.
                    for (int k : {3, 2, 1, 3, 1, 0})
                        indices_.push_back(base + k);
                } else {
                    for (int k : {0, 1, 2, 0, 2, 3})
                        indices_.push_back(base + k);
                }
            }
            flushGeometry();
        }
        i = end;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::copyUpright(SDL_Texture* texture, const SDL_Rect& texels, const Vec2 (&p)[4],
                              Color4B color) {
    // Corners 0 and 1 are the picture's bottom edge, 0 and 3 its left edge.
    const float minX = std::min(p[0].x, p[1].x), maxX = std::max(p[0].x, p[1].x);
    const float minY = std::min(p[0].y, p[3].y), maxY = std::max(p[0].y, p[3].y);
    const SDL_FRect dest{minX, minY, maxX - minX, maxY - minY};
    int flip = SDL_FLIP_NONE;
    if (p[0].x > p[1].x)
        flip |= SDL_FLIP_HORIZONTAL;
    if (p[0].y < p[3].y)
        flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer_, texture, &texels, &dest);
    else
        SDL_RenderCopyExF(renderer_, texture, &texels, &dest, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
}

}  // namespace engine
