#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Viewport.h"

namespace engine {

// Draws a frame's draw list with WebGL into whatever framebuffer is bound in the context current
// when it is called: one draw call per run of quads that share a texture and a clip. It places
// and samples the quads as the native compositor does (upright pictures of whole texels on the
// same whole pixels, nearest texels, straight alpha composed source-over), so a browser frame
// comes out as a headless one. Textures are uploaded from their pixels when their version
// changes and freed when not drawn for a while.
class GlFrame {
public:
    GlFrame();
    ~GlFrame();
    GlFrame(const GlFrame&) = delete;
    GlFrame& operator=(const GlFrame&) = delete;

    // False when the program could not be made (then nothing draws).
    bool isValid() const { return program_ != 0; }
    // Clears the bound framebuffer (frame.width x frame.height pixels) to black and draws the
    // list through the viewport.
    void draw(const DrawList& list, const Viewport& viewport);

    // Forgets everything made in a context the browser lost and gave back (it is gone already;
    // deleting it would only be refused).
    void abandon();

    // What the last frame took: draw calls, and textures uploaded in it.
    size_t lastDrawCalls() const { return drawCalls_; }
    size_t lastUploads() const { return uploads_; }
    size_t uploadedTextureCount() const { return textures_.size(); }

    // How the fragment shader picks the texels of a picture the native frame stretches, along
    // one axis: the first texel, the whole texels a pixel steps, and the rest of the 16.16 step
    // in its high and low byte (so that the shader's products stay whole in a float).
    struct Step {
        float first = 0, whole = 0, high = 0, low = 0;
    };

private:
    struct Vertex {
        float x, y;  // frame pixels, y downwards
        float u, v;  // texture coordinates
        uint8_t r, g, b, a;
        Step stepX, stepY;
        // The picture's pixel from the frame's, per axis: sign and base (mirrored pictures count
        // from their far edge); a sign of 0 interpolates (u, v) instead of stepping.
        float map[4];
        float start[2];  // per axis, where the 16.16 steps start: half a step
    };
    struct Uploaded {
        unsigned name = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        uint64_t lastUsedFrame = 0;
    };

    const Uploaded* upload(const Texture* texture);
    void flush(unsigned textureName);
    void dropUnused();

    unsigned program_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned white_ = 0;  // the texel solid quads sample
    int frameLocation_ = -1;
    int sizeLocation_ = -1;
    int maxTextureSize_ = 0;
    std::unordered_map<uint64_t, Uploaded> textures_;
    std::vector<Vertex> vertices_;
    uint64_t frameCount_ = 0;
    size_t drawCalls_ = 0;
    size_t uploads_ = 0;
};

}  // namespace engine
