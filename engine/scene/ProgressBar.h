#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

// The bar kind of progress timer: shows the part of a sprite's picture that the percentage
// uncovers. The bar change rate says which axes shrink (1) or stay whole (0); the midpoint says
// where the visible part is anchored, kept inside the picture. Midpoint (0, 1) with rate (1, 0)
// is full at 100 and shrinks toward the left end as the percentage falls.
class ProgressBar : public Node {
public:
    // A bar that uncovers part of the sprite by its percentage.
    static ProgressBar* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    // Where the visible part is anchored, within the picture.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    // Which axes shrink with the percentage (1) or stay whole (0).
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }

    // The part of the content rectangle shown now, in the bar's own space.
    Rect visibleRect() const;

    void draw(DrawList& list, const AffineTransform& toWorld, uint8_t opacity,
              Color3B color) override;

protected:
    ProgressBar() = default;

private:
    RefPtr<Sprite> sprite_;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    float percentage_ = 0;
};

}  // namespace engine
