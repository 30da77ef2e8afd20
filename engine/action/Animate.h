#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/res/Animation.h"
#include "engine/res/SpriteFrame.h"

namespace engine {

// Plays a frame animation on a sprite: each frame is displayed for the animation's delay, the
// whole taking frames x delay x loops. When asked, the frame the sprite showed before the
// animation is put back when it finishes or is stopped. On a node that is not a sprite it does
// nothing.
class Animate : public ActionInterval {
public:
    // Plays the animation's frames on a sprite; restoreOriginalFrame puts the first picture back at
    // the end.
    static Animate* create(Animation* animation, bool restoreOriginalFrame = false);

    Animate* copy() const override { return create(animation_.get(), restoreOriginalFrame_); }
    // The frames in the opposite order.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    Animation* getAnimation() const { return animation_.get(); }

private:
    Animate() = default;

    RefPtr<Animation> animation_;
    bool restoreOriginalFrame_ = false;
    RefPtr<SpriteFrame> originalFrame_;
    int shownIndex_ = -1;
};

}  // namespace engine
