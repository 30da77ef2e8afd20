/*
 * Draws a picture as up to nine quads, cut by a centre rectangle into three columns and three
 * rows. The factories all end in initWithTexture, which settles the texture, the region inside it
 * and the centre slice. From then on draw() works out the cuts afresh on each call from those
 * fields and the node's current content size, so resizing the node needs no other step.
 */
#include "engine/scene/StretchableFrame.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"

namespace engine {

StretchableFrame* StretchableFrame::create(const std::string& name) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().findSpriteFrame(name)) {
        return createWithSpriteFrame(frame);
    }
    return createWithTexture(TextureCache::getInstance().addImage(name));
}

StretchableFrame* StretchableFrame::createWithSpriteFrame(SpriteFrame* frame,
                                                          const Rect& capInsets) {
    // A null frame still yields a node, built on the empty texture; the cap insets are dropped
    // with it.
    if (!frame)
        return createWithTexture(nullptr);
    if (frame->isRotated()) {
        ENGINE_LOGW("StretchableFrame", "a rotated frame is stretched as stored");
    }
    return createWithTexture(frame->getTexture(), frame->getRect(), capInsets);
}

StretchableFrame* StretchableFrame::createWithTexture(Texture* texture, const Rect& region,
                                                      const Rect& capInsets) {
    auto* frame = new StretchableFrame();
    return finishCreate(frame, frame->initWithTexture(texture, region, capInsets));
}

bool StretchableFrame::initWithTexture(Texture* texture, const Rect& region,
                                       const Rect& capInsets) {
    if (!Node::init())
        return false;
    texture_ = texture ? texture : TextureCache::getInstance().emptyTexture();
    // A region without a positive width and height stands for the whole texture, so region_ is
    // settled before the thirds are taken from it.
    region_ = region.size.width > 0 && region.size.height > 0
                  ? region
                  : Rect(Vec2(), texture_->getContentSize());
    const Size size = region_.size;
    // Insets that lack a width or a height fall back to thirds: a 90 x 60 region gets a centre at
    // (30, 20) of size 30 x 20.
    if (capInsets.size.width <= 0 || capInsets.size.height <= 0) {
        centre_ = Rect(size.width / 3, size.height / 3, size.width / 3, size.height / 3);
    } else {
        // Given insets are relative to the region's corner, not the texture's; draw() adds the
        // region's origin later.
        centre_ = capInsets;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(size);
    return true;
}

void StretchableFrame::draw(DrawList& list, const AffineTransform& toWorld, uint8_t opacity,
                            Color3B color) {
    if (opacity == 0)
        return;
    const Size tex = region_.size;
    const Size box = getContentSize();
    // Texel edges of the three columns and rows (rows from the top, as texels run).
    const float tx[4] = {0, centre_.getMinX(), centre_.getMaxX(), tex.width};
    // Together with tx, these run from the region's top-left corner and must ascend; a slice whose
    // edges meet or cross is skipped below.
    const float ty[4] = {0, centre_.getMinY(), centre_.getMaxY(), tex.height};
    // Caps keep their size unless the box is too small for both, then they share it.
    const float left = tx[1], right = tex.width - tx[2];
    const float top = ty[1], bottom = tex.height - ty[2];
    // Caps of 30 and 30 in a box 30 wide give a scale of 0.5, so x becomes 0, 15, 15, 30 and the
    // middle column vanishes. In a box of 100 the scale is 1 and x is 0, 30, 70, 100.
    const float sx = left + right > box.width ? box.width / (left + right) : 1;
    const float sy = top + bottom > box.height ? box.height / (top + bottom) : 1;
    const float x[4] = {0, left * sx, box.width - right * sx, box.width};
    // Node space runs upwards while texels run down, so y descends as ty ascends: a box 100 high
    // with caps of 20 gives 100, 80, 20, 0.
    const float y[4] = {box.height, box.height - top * sy, bottom * sy, 0};  // top row first

    DrawQuad quad;
    quad.texture = texture_.get();
    quad.color = Color4B{color.r, color.g, color.b, opacity};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // A centre that touches the region's edge leaves a column or row without texels, which
            // has nothing to draw.
            if (tx[col + 1] <= tx[col] || ty[row + 1] <= ty[row])
                continue;
            if (x[col + 1] <= x[col] || y[row] <= y[row + 1])
                continue;
            // Texel edges are shifted by the region's origin here, so a frame inside a larger
            // sheet samples its own part.
            quad.source = Rect(region_.getMinX() + tx[col], region_.getMinY() + ty[row],
                               tx[col + 1] - tx[col], ty[row + 1] - ty[row]);
            // Corners go bottom-left, bottom-right, top-right, top-left in node space; y[row + 1]
            // is the lower edge of the row.
            quad.corners[0] = toWorld.apply(Vec2(x[col], y[row + 1]));
            quad.corners[1] = toWorld.apply(Vec2(x[col + 1], y[row + 1]));
            quad.corners[2] = toWorld.apply(Vec2(x[col + 1], y[row]));
            quad.corners[3] = toWorld.apply(Vec2(x[col], y[row]));
            list.addQuad(quad);
        }
    }
}

}  // namespace engine
