#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/res/Texture.h"

namespace engine {

// One picture inside a texture: the rectangle it occupies (pixels, origin top-left), and for a
// trimmed picture the size it had before trimming and how far the kept part's centre sits from
// the original centre (y upwards). A rotated frame is stored turned 90 degrees clockwise, its
// rectangle giving the unrotated width and height.
class SpriteFrame : public Ref {
public:
    // The whole rectangle is the picture: no offset, original size = rect size.
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);

    // The texture the frame is cut from.
    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;

    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
