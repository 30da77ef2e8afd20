#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/DrawList.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/Viewport.h"

struct SDL_Renderer;
union pixman_image;

namespace engine {

struct Image;
class SdlSurfaceRenderer;

// Draws a frame's draw list into 32-bit pixels (ARGB8888 or XRGB8888) with pixman. An upright
// picture of whole texels is kept ready at the size it lands at (scaled, mirrored and tinted once,
// premultiplied) and copied with SIMD: without blending when it is opaque, which is found when
// it is made. Everything else (turned or sheared quads, partial texels, solid fills) goes to
// SDL's software renderer over the same pixels, in order, so it comes out as it always did.
class Compositor {
public:
    Compositor();
    ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    // Clears the target to black and draws the list through the viewport into it.
    void draw(const DrawList& list, const Viewport& viewport, const FrameBuffer& target);
    // SDL's software renderer over the target's pixels, for drawing beside the list (a host's
    // overlay); null when it cannot be made.
    SDL_Renderer* sdlRenderer(const FrameBuffer& target);
    // Lets go of the target and everything made for it (before its pixels are freed).
    void detach();

    // How many textures have pictures made from them now (for tests of the reload path).
    size_t uploadedTextureCount() const;
    // Drops every picture made; they are made again as they are drawn.
    void dropUploadedTextures();

    struct PictureKey {
        uint64_t texture = 0;
        uint64_t version = 0;
        int sx = 0, sy = 0, sw = 0, sh = 0;  // texels
        int dw = 0, dh = 0;                  // frame pixels
        uint32_t tint = 0;                   // rgb of the colour, baked into the picture
        uint8_t flip = 0;                    // 1 mirrored left to right, 2 upside down
        bool operator==(const PictureKey&) const = default;
    };
    struct PictureKeyHash {
        size_t operator()(const PictureKey& k) const;
    };
    struct Picture {
        pixman_image* image = nullptr;
        bool opaque = false;  // every texel's alpha is 255: copied without blending
        bool empty = false;   // every texel clear: nothing to draw
        size_t bytes = 0;
        uint64_t lastUsedFrame = 0;
    };

private:
    bool attach(const FrameBuffer& target);
    SdlSurfaceRenderer* fallback();
    Picture* picture(const PictureKey& key, const Image& texels);
    void dropUnused();

    FrameBuffer target_;
    pixman_image* frame_ = nullptr;
    std::unique_ptr<SdlSurfaceRenderer> fallback_;
    std::unordered_map<PictureKey, Picture, PictureKeyHash> pictures_;
    size_t pictureBytes_ = 0;
    uint64_t frameCount_ = 0;
};

}  // namespace engine
