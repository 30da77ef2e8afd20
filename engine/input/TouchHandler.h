#pragma once

namespace engine {

class Touch;

// A targeted touch receiver. Returning true from onTouchBegan claims the touch: the handler
// then receives that touch's moves and its end (or its cancellation).
class TouchHandler {
public:
    virtual ~TouchHandler() = default;
    // A touch began: true claims it, and its moves and end then come here.
    virtual bool onTouchBegan(Touch* touch) = 0;
    // A claimed touch moved.
    virtual void onTouchMoved(Touch* touch) { (void)touch; }
    // A claimed touch ended.
    virtual void onTouchEnded(Touch* touch) { (void)touch; }
    virtual void onTouchCancelled(Touch* touch) { (void)touch; }
};

}  // namespace engine
