#pragma once

#include "engine/input/TouchHandler.h"
#include "engine/scene/Node.h"

namespace engine {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
};

// A window of `viewSize` onto a larger container node, scrolled by dragging. Only the part of the
// container inside the view is drawn. Dragged past an end it follows the finger and bounces back
// when let go (or stops at the ends when bouncing is off); a flick glides on and slows down.
//
// The node's position is the view's bottom-left corner. Its content size is the container's (the
// scrolled content); the content offset is the container's position, from (view - content) at the
// top end to 0 at the bottom end when scrolling vertically. While touch is enabled and the view
// is in a running scene, it claims touches that begin inside the view, at priority 0 without
// swallowing (menus on the content, at -128, answer first).
class ScrollView : public Node, public TouchHandler {
public:
    enum class Direction { Horizontal, Vertical, Both };
    static constexpr int kTouchPriority = 0;
    static constexpr float kBounceDuration = 0.15f;

    // A view of viewSize that scrolls the container (an empty node when null).
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container);
    ~ScrollView() override;

    void setViewSize(const Size& size) { viewSize_ = size; }
    const Size& getViewSize() const { return viewSize_; }
    // The container becomes the only scrolled child; null gives an empty node.
    void setContainer(Node* container);
    Node* getContainer() const { return container_; }
    // The scrolled content's size (kept on the container too).
    void setContentSize(const Size& size) override;

    // Scrolls the container to the offset, at once or over kBounceDuration.
    void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const;
    // The smallest and largest offsets that keep the content in the view.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    // The axes the view scrolls along.
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    // Whether a drag past the ends springs back.
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    // Whether the view takes drags.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    bool isDragging() const { return dragging_; }
    // Told when the view scrolls; not owned.
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }

    // The view's rectangle in world coordinates.
    Rect viewRectInWorld() const;
    bool showsChildrenAt(const Vec2& worldPoint) const override {
        return viewRectInWorld().containsPoint(worldPoint);
    }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // Draws the container clipped to the view.
    void visit(DrawList& list, const AffineTransform& parentToWorld, uint8_t parentOpacity,
               Color3B parentColor) override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    ScrollView() = default;

private:
    Vec2 clamped(const Vec2& offset) const;
    Vec2 alongDirection(Vec2 delta) const;
    void moveContainer(const Vec2& offset);
    void relocate(bool animated);
    void stopMotion();
    void registerTouch();
    void unregisterTouch();

    Node* container_ = nullptr;  // a child
    Size viewSize_;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    bool touchEnabled_ = true;
    bool registered_ = false;
    bool dragging_ = false;
    bool gliding_ = false;
    int touchId_ = -1;
    Vec2 glide_;  // distance per 1/60 s frame while gliding
    ScrollViewDelegate* delegate_ = nullptr;
};

}  // namespace engine
