/*
 * Turns a texture rectangle or sprite frame into one textured quad. The create and init forms
 * funnel into initWithTexture(texture, rect), and frames then pass through setDisplayFrame() for
 * their turn, offset and original size. These fields, the flips and the content size are the whole
 * state of the picture; buildLocalQuad() derives the corners from them afresh for both draw() and
 * localQuad(), so no cached geometry can go stale.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Create.h"
#include "engine/render/DrawList.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"

namespace engine {

Sprite::Sprite() = default;

Sprite* Sprite::create() {
    return finishCreate(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& fileName) {
    return finishCreate(new Sprite(), [&](Sprite* s) { return s->initWithFile(fileName); });
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rect) {
    return finishCreate(new Sprite(), [&](Sprite* s) { return s->initWithFile(fileName, rect); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return finishCreate(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return finishCreate(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return finishCreate(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return finishCreate(new Sprite(),
                        [&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

// The empty rectangle makes draw() add nothing, unlike initWithTexture(nullptr), which takes the
// full size of the empty texture.
bool Sprite::init() {
    return initWithTexture(nullptr, Rect());
}

bool Sprite::initWithFile(const std::string& fileName) {
    return initWithTexture(TextureCache::getInstance().addImage(fileName));
}

bool Sprite::initWithFile(const std::string& fileName, const Rect& rect) {
    // If the cache answers null, the empty texture is used but the given rectangle is kept.
    return initWithTexture(TextureCache::getInstance().addImage(fileName), rect);
}

bool Sprite::initWithTexture(Texture* texture) {
    // The replacement is made here, before the size is read, and not left to setTexture().
    if (!texture)
        texture = TextureCache::getInstance().emptyTexture();
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Initialising again drops earlier flips, and setTextureRect() below clears any turn and
    // offset.
    flipX_ = flipY_ = false;
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return initWithTexture(nullptr);
    // This sets up the node with the bare rectangle; setDisplayFrame() then replaces the size and
    // adds what a plain rectangle lacks.
    if (!initWithTexture(frame->getTexture(), frame->getRect()))
        return false;
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    // A null answer from the cache ends as the empty texture.
    return initWithSpriteFrame(SpriteFrameCache::getInstance().spriteFrameByName(frameName));
}

// Only the texture changes. A new one with another layout needs setTextureRect() as well.
void Sprite::setTexture(Texture* texture) {
    texture_ = texture ? texture : TextureCache::getInstance().emptyTexture();
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    // Any earlier frame offset is dropped, so a caller that wants one must set it after this call.
    offset_ = Vec2();
    setContentSize(untrimmedSize);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame)
        return;
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    // Has to follow setTextureRect(), which zeroes it.
    offset_ = frame->getOffset();
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // The original size and the flips are not compared, so frames that differ only in original
    // size count as the same.
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
           frame->isRotated() == rotated_ && frame->getOffset() == offset_;
}

SpriteFrame* Sprite::displayFrame() const {
    // The current content size stands in as the original size, so a size set by hand goes into the
    // frame. Flips are not carried over.
    return SpriteFrame::create(texture_.get(), rect_, rotated_, offset_, getContentSize());
}

namespace {

// The local quad from a sprite's picture fields. Internal, so that draw() gets it inlined: the
// library is built position-independent, where GCC calls a member function rather than inline
// it.
Sprite::Quad buildLocalQuad(const Size& content, const Rect& rect, bool rotated, Vec2 offset,
                            bool flipX, bool flipY) {
    // Width and height are those of the upright picture, even when it is stored turned.
    const float w = rect.size.width, h = rect.size.height;
    // The kept part is centred in the original picture, then moved by the frame offset; a flip
    // mirrors both the part and its offset.
    const float x0 = (content.width - w) / 2 + (flipX ? -offset.x : offset.x);
    // An original of 100 x 80 with a kept part of 60 x 40 and offset (5, -10) starts at (25, 10)
    // and spans x 25 to 85. Flipped in x it starts at 15 and spans 15 to 75, the mirror image
    // about the centre line at 50.
    const float y0 = (content.height - h) / 2 + (flipY ? -offset.y : offset.y);
    Sprite::Quad q;
    if (!rotated && !flipX && !flipY) {
        // The common picture, neither turned nor mirrored: the same corners as below, without
        // the per-corner choices.
        const float x1 = x0 + w, y1 = y0 + h;
        q.source = rect;
        q.local[0] = Vec2(x0, y0);
        q.local[1] = Vec2(x1, y0);
        q.local[2] = Vec2(x1, y1);
        q.local[3] = Vec2(x0, y1);
        return q;
    }
    // Takes fractions of the kept part, from its bottom-left. A flip swaps the ends within the
    // same box, so at(0, 0) lies on the right edge when flipped in x.
    auto at = [&](float u, float v) {
        return Vec2(x0 + (flipX ? 1 - u : u) * w, y0 + (flipY ? 1 - v : v) * h);
    };
    if (!rotated) {
        q.source = rect;
        q.local[0] = at(0, 0);
        q.local[1] = at(1, 0);
        q.local[2] = at(1, 1);
        q.local[3] = at(0, 1);
    } else {
        // Stored a quarter turn clockwise: the stored bottom-left is the picture's bottom-right.
        q.source = Rect(rect.origin, Size(h, w));
        // A 60 x 20 picture occupies 20 x 60 texels here. The corners still follow the stored
        // rectangle's order, bottom-left first, and each names the place in the upright picture
        // where that texel corner belongs.
        q.local[0] = at(1, 0);
        q.local[1] = at(1, 1);
        q.local[2] = at(0, 1);
        q.local[3] = at(0, 0);
    }
    return q;
}

}  // namespace

// Shares the builder with draw(), so a user such as ProgressBar crops exactly the quad the sprite
// would draw.
Sprite::Quad Sprite::localQuad() const {
    return buildLocalQuad(getContentSize(), rect_, rotated_, offset_, flipX_, flipY_);
}

// Run for every sprite of every frame: the local quad inlined here is corners in registers rather
// than a struct written and read back.
[[gnu::flatten]] void Sprite::draw(DrawList& list, const AffineTransform& toWorld, uint8_t opacity,
                                   Color3B color) {
    // Covers sprites made by init(), whose rectangle is empty.
    if (opacity == 0 || rect_.size.width <= 0 || rect_.size.height <= 0)
        return;
    const Quad q = buildLocalQuad(getContentSize(), rect_, rotated_, offset_, flipX_, flipY_);
    DrawQuad quad;
    quad.texture = texture_.get();
    quad.source = q.source;
    // Local and draw quads use the same corner order, so each corner keeps its texel.
    for (int k = 0; k < 4; ++k)
        quad.corners[k] = toWorld.apply(q.local[k]);
    // Colour and opacity are used as passed in; nothing of the sprite's own is multiplied here.
    quad.color = Color4B{color.r, color.g, color.b, opacity};
    list.addQuad(quad);
}

}  // namespace engine
