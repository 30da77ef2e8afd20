#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/res/Texture.h"

namespace engine {

// One textured (or, with no texture, solid) quad in world (design) coordinates.
struct DrawQuad {
    const Texture* texture = nullptr;
    Rect source;      // texel rectangle, origin at the texture's top-left
    Vec2 corners[4];  // world positions of the source's bottom-left, bottom-right,
                      // top-right and top-left corners
    Color4B color;    // tint (rgb) and opacity (a)
    int clip = -1;    // index into DrawList::clips, -1 for none
};

// What a frame draws, built by walking the scene graph and handed to a Renderer. Building it
// touches no pixels, so a headless frame costs only the walk.
class DrawList {
public:
    // Empties the list for the next frame.
    void clear() {
        quads_.clear();
        clips_.clear();
        clipStack_.clear();
        textures_.clear();
        lastHeld_ = nullptr;
    }

    void addQuad(DrawQuad quad) {
        quad.clip = clipStack_.empty() ? -1 : clipStack_.back();
        // The list outlives its frame (a screenshot, a test reads it later): it keeps what it
        // names alive, a label's old picture too. Runs of one texture take one reference.
        if (quad.texture != lastHeld_)
            hold(quad.texture);
        quads_.push_back(quad);
    }

    // The rectangle (0, 0)-(size) of a node's own space, placed by `toWorld`: a solid fill of the
    // colour, or with a texture its texels (0, 0)-(size) tinted by it.
    void addRect(const AffineTransform& toWorld, const Size& size, Color4B color,
                 const Texture* texture = nullptr) {
        DrawQuad quad;
        quad.texture = texture;
        if (texture)
            quad.source = Rect(Vec2(), size);
        quad.corners[0] = toWorld.apply(Vec2(0, 0));
        quad.corners[1] = toWorld.apply(Vec2(size.width, 0));
        quad.corners[2] = toWorld.apply(Vec2(size.width, size.height));
        quad.corners[3] = toWorld.apply(Vec2(0, size.height));
        quad.color = color;
        addQuad(quad);
    }

    // Clip everything added until the matching popClip to `worldRect` (intersected with any clip
    // already in force).
    void pushClip(const Rect& worldRect) {
        Rect r = worldRect;
        if (!clipStack_.empty()) {
            const Rect& outer = clips_[clipStack_.back()];
            float minX = std::max(r.getMinX(), outer.getMinX());
            float minY = std::max(r.getMinY(), outer.getMinY());
            float maxX = std::min(r.getMaxX(), outer.getMaxX());
            float maxY = std::min(r.getMaxY(), outer.getMaxY());
            r = Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
        }
        clips_.push_back(r);
        clipStack_.push_back(static_cast<int>(clips_.size()) - 1);
    }
    void popClip() {
        if (!clipStack_.empty())
            clipStack_.pop_back();
    }

    const std::vector<DrawQuad>& quads() const { return quads_; }
    const std::vector<Rect>& clips() const { return clips_; }

private:
    // Out of line: the walk's common case, one more quad of the same texture, stays small.
    [[gnu::noinline]] void hold(const Texture* texture) {
        lastHeld_ = texture;
        if (texture)
            textures_.emplace_back(const_cast<Texture*>(texture));
    }

    std::vector<DrawQuad> quads_;
    std::vector<Rect> clips_;
    std::vector<int> clipStack_;
    std::vector<RefPtr<Texture>> textures_;
    const Texture* lastHeld_ = nullptr;
};

}  // namespace engine
