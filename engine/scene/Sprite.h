#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/res/SpriteFrame.h"
#include "engine/res/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// A picture: a rectangle of a texture, or a sprite frame of a sheet, drawn as one quad. Anchored
// at its centre; its content size is the picture's original (untrimmed) size. A sprite whose file
// or frame is missing shows the empty 1 x 1 texture.
class Sprite : public Node {
public:
    // A sprite with no picture, of a whole picture file, or of a rectangle of one.
    static Sprite* create();
    static Sprite* create(const std::string& fileName);
    static Sprite* create(const std::string& fileName, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A sprite of a frame from the sprite-frame cache.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    // Initialises a subclass with a whole picture file, or a rectangle of one.
    virtual bool initWithFile(const std::string& fileName);
    virtual bool initWithFile(const std::string& fileName, const Rect& rect);
    virtual bool initWithTexture(Texture* texture);
    virtual bool initWithTexture(Texture* texture, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    // Initialises a subclass with a frame from the sprite-frame cache.
    virtual bool initWithSpriteFrameName(const std::string& frameName);

    // Keeps the texture rectangle; null shows the empty texture.
    virtual void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // The whole rectangle is the picture: content size = rect size, no offset.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }

    // Shows the frame (texture, rectangle, offset, original size). Null is ignored.
    virtual void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    // A new (autoreleased) frame describing what is shown now.
    SpriteFrame* displayFrame() const;

    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    // Where the picture lies in the sprite's own space: the texel rectangle and the node-space
    // positions of its bottom-left, bottom-right, top-right and top-left corners (as DrawQuad).
    struct Quad {
        Rect source;
        Vec2 local[4];
    };
    Quad localQuad() const;

    void draw(DrawList& list, const AffineTransform& toWorld, uint8_t opacity,
              Color3B color) override;
    Sprite* asSprite() final { return this; }

protected:
    Sprite();

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
