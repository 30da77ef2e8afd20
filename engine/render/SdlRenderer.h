#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// The drawing shared by the window and the offscreen targets: clears to black (so letterbox bands
// stay black), then draws the list's quads through the viewport, keeping everything inside the
// design area and each quad inside its clip rectangle. An upright (or mirrored) picture of whole
// texels goes out as one copy; the rest of a run of quads with the same texture and clip goes out
// in one SDL_RenderGeometry call. Each texture is uploaded on first use and again
// whenever its version changes.
class SdlRenderer : public Renderer {
public:
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* getSdlRenderer() const { return renderer_; }
    // How many textures are uploaded now (for tests of the reload path).
    size_t uploadedTextureCount() const { return uploaded_.size(); }
    // Drops every uploaded copy; they are uploaded again as they are drawn.
    void dropUploadedTextures();

protected:
    SdlRenderer() = default;
    // Takes ownership of the SDL renderer (drops the old one and every uploaded copy).
    void setSdlRenderer(SDL_Renderer* renderer);
    // Clears and draws; the caller presents or flushes.
    void drawList(const DrawList& list, const Viewport& viewport);
    // Draws quads [first, last) of the list over what the target holds, without clearing.
    void drawRange(const DrawList& list, const Viewport& viewport, size_t first, size_t last);
    // Ends a frame drawn in ranges: copies not drawn for a while are freed.
    void finishFrame();

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        uint64_t lastUsedFrame = 0;
    };

    SDL_Texture* upload(const Texture* texture);
    // Draws an upright (possibly mirrored) textured quad, corners in frame pixels, as one copy.
    void copyUpright(SDL_Texture* texture, const SDL_Rect& texels, const Vec2 (&p)[4],
                     Color4B color);
    void dropUnused();

    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<uint64_t, Uploaded> uploaded_;
    uint64_t frame_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
