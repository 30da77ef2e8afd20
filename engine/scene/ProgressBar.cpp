/*
 * Draws a sprite's picture cropped to the part its percentage uncovers. The setters only store
 * clamped values; each draw() asks visibleRect() for the shown rectangle in content space, maps it
 * into the picture through the sprite's own quad, and crops texels and corners by the same
 * fractions, so the picture is cut and not squeezed. The sprite is held by reference and read for
 * its texture and quad; it is not added as a child.
 */
#include "engine/scene/ProgressBar.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The visible span [lo, hi] of one axis in units of the picture: `extent` long, centred on the
// midpoint and pushed back inside [0, 1].
void span(float midpoint, float extent, float& lo, float& hi) {
    // With extent 0.4, midpoint 0 gives -0.2..0.2, which is pushed to 0..0.4; midpoint 0.9 gives
    // 0.7..1.1, which becomes 0.6..1. The length survives the push because callers pass an extent
    // of at most 1.
    lo = midpoint - extent / 2;
    hi = midpoint + extent / 2;
    if (lo < 0) {
        hi -= lo;
        lo = 0;
    }
    if (hi > 1) {
        lo -= hi - 1;
        hi = 1;
    }
    // Removes what rounding in the two shifts may leave outside [0, 1].
    lo = clamp01(lo);
    hi = clamp01(hi);
}

}  // namespace

ProgressBar* ProgressBar::create(Sprite* sprite) {
    auto* bar = new ProgressBar();
    return finishCreate(bar, bar->initWithSprite(sprite));
}

bool ProgressBar::initWithSprite(Sprite* sprite) {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

// The content size is taken from the sprite at this moment; call this again if the sprite later
// shows a picture of another size. Null leaves a bar of zero size that draws nothing.
void ProgressBar::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressBar::setMidpoint(const Vec2& midpoint) {
    midpoint_ = Vec2(clamp01(midpoint.x), clamp01(midpoint.y));
}

void ProgressBar::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = Vec2(clamp01(rate.x), clamp01(rate.y));
}

void ProgressBar::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

Rect ProgressBar::visibleRect() const {
    // Each axis keeps 1 - rate of its length and the percentage uncovers the rest: at 25, rate 1
    // shows 0.25 of the axis, rate 0.5 shows 0.625 and rate 0 shows all of it.
    const float alpha = percentage_ / 100;
    const float ex = 1 - barChangeRate_.x + alpha * barChangeRate_.x;
    const float ey = 1 - barChangeRate_.y + alpha * barChangeRate_.y;
    float x0, x1, y0, y1;
    span(midpoint_.x, ex, x0, x1);
    span(midpoint_.y, ey, y0, y1);
    const Size& c = getContentSize();
    return Rect(x0 * c.width, y0 * c.height, (x1 - x0) * c.width, (y1 - y0) * c.height);
}

void ProgressBar::draw(DrawList& list, const AffineTransform& toWorld, uint8_t opacity,
                       Color3B color) {
    if (!sprite_ || opacity == 0)
        return;
    // An empty picture would give zero-length edges below, and the matrix built from them could
    // not be inverted.
    const Rect& src = sprite_->getTextureRect();
    if (src.size.width <= 0 || src.size.height <= 0)
        return;
    const Sprite::Quad q = sprite_->localQuad();

    // Picture coordinates (s along the source's bottom edge, t up its left edge, both 0..1) to
    // the sprite's space, and back.
    const Vec2 e1 = q.local[1] - q.local[0], e2 = q.local[3] - q.local[0];
    const AffineTransform pictureToLocal{e1.x, e1.y, e2.x, e2.y, q.local[0].x, q.local[0].y};
    const AffineTransform localToPicture = pictureToLocal.inverted();

    // A trimmed frame covers less than the content rectangle, so the shown part is cut to where
    // there are texels. At percentage 0 a shrinking axis has no length and nothing is added.
    const Rect shown = visibleRect();
    const Rect quadBounds = pictureToLocal.applyToRect(Rect(0, 0, 1, 1));
    const float minX = std::max(shown.getMinX(), quadBounds.getMinX());
    const float maxX = std::min(shown.getMaxX(), quadBounds.getMaxX());
    const float minY = std::max(shown.getMinY(), quadBounds.getMinY());
    const float maxY = std::min(shown.getMaxY(), quadBounds.getMaxY());
    if (minX >= maxX || minY >= maxY)
        return;
    const Rect st = localToPicture.applyToRect(Rect(minX, minY, maxX - minX, maxY - minY));
    const float s0 = clamp01(st.getMinX()), s1 = clamp01(st.getMaxX());
    const float t0 = clamp01(st.getMinY()), t1 = clamp01(st.getMaxY());

    // With a source 20 high starting at row 10, t from 0 to 0.25 takes rows 25 to 30, the bottom
    // quarter.
    const Rect& s = q.source;
    DrawQuad quad;
    quad.texture = sprite_->getTexture();
    // t runs upwards while texel rows run downwards.
    quad.source = Rect(s.getMinX() + s0 * s.size.width, s.getMaxY() - t1 * s.size.height,
                       (s1 - s0) * s.size.width, (t1 - t0) * s.size.height);
    // The same corner order as Sprite::Quad. Going through pictureToLocal keeps turned and
    // mirrored sprites right.
    const Vec2 corners[4] = {{s0, t0}, {s1, t0}, {s1, t1}, {s0, t1}};
    for (int k = 0; k < 4; ++k) {
        quad.corners[k] = toWorld.apply(pictureToLocal.apply(corners[k]));
    }
    quad.color = Color4B{color.r, color.g, color.b, opacity};
    list.addQuad(quad);
}

}  // namespace engine
