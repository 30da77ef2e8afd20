/*
 * Scrolls a container child by changing its position and clips drawing to the view. Three things
 * move it: a drag from the touch callbacks, a glide stepped by update(), and a tagged MoveTo
 * action that bounces it back or animates a jump. stopMotion() ends the last two before a new
 * motion starts, so they do not compete for the position. A drag ends in a glide or in relocate(),
 * and a glide also finishes with relocate(), which brings the content back inside its ends.
 */
#include "engine/scene/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Move.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {

// Marks the view's own move, so stopping it leaves other actions on the container running.
constexpr int kRelocateActionTag = 0x5c011;
// A glide slows by this factor every 1/60 s and stops below kGlideStop units a frame, or once it
// has run past an end by more than a fifth of the view.
constexpr float kGlideDecay = 0.95f;
constexpr float kGlideStop = 0.5f;
constexpr float kOvershootLimit = 0.2f;

// A node's own flag is not enough: one hidden ancestor hides the whole branch.
bool shownInTree(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    return finishCreate(view, view->initWithViewSize(viewSize, container));
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Node::init())
        return false;
    viewSize_ = viewSize;
    setContainer(container);
    return true;
}

// The touch dispatcher was given this object's address, which must not stay there after
// destruction.
ScrollView::~ScrollView() {
    unregisterTouch();
}

void ScrollView::setContainer(Node* container) {
    if (!container)
        container = Node::create();
    // Setting the same container again keeps its scroll position.
    if (container == container_)
        return;
    if (container_)
        removeChild(container_, true);
    container_ = container;
    // With the anchor at the bottom-left corner, the container's position is the content offset,
    // as the end calculations below assume.
    container_->setIgnoreAnchorPointForPosition(false);
    container_->setAnchorPoint(Vec2(0, 0));
    container_->setPosition(0, 0);
    addChild(container_);
    // The base version is called because the override would write the size back to the container
    // it came from.
    Node::setContentSize(container_->getContentSize());
}

void ScrollView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    // No container exists until setContainer() has run.
    if (container_)
        container_->setContentSize(size);
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

// With a view 100 high, content 300 high gives -200, and content 60 high gives 40, which is above
// the maximum of 0. The container's scale counts, so content 300 high at scale 0.5 gives -50.
Vec2 ScrollView::minContainerOffset() const {
    const Size& content = container_->getContentSize();
    return Vec2(viewSize_.width - content.width * container_->getScaleX(),
                viewSize_.height - content.height * container_->getScaleY());
}

Vec2 ScrollView::maxContainerOffset() const {
    return Vec2(0, 0);
}

Vec2 ScrollView::clamped(const Vec2& offset) const {
    // The minimum is applied last so that it wins when it exceeds the maximum; std::clamp does not
    // allow bounds in that order.
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // Content smaller than the view rests against its top (or left) end.
    return Vec2(std::max(lo.x, std::min(hi.x, offset.x)), std::max(lo.y, std::min(hi.y, offset.y)));
}

Vec2 ScrollView::alongDirection(Vec2 delta) const {
    if (direction_ == Direction::Vertical)
        delta.x = 0;
    if (direction_ == Direction::Horizontal)
        delta.y = 0;
    return delta;
}

// Drags, glide steps and unanimated jumps come through here, so the delegate hears of each.
void ScrollView::moveContainer(const Vec2& offset) {
    container_->setPosition(offset);
    if (delegate_)
        delegate_->scrollViewDidScroll(this);
}

// Leaves the container where it is, possibly past an end; the caller decides whether to bring it
// back.
void ScrollView::stopMotion() {
    container_->stopActionByTag(kRelocateActionTag);
    if (gliding_) {
        gliding_ = false;
        unscheduleUpdate();
    }
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    stopMotion();
    // While bouncing is on, an offset past an end is accepted as given and not brought back here.
    const Vec2 target = bounceable_ ? offset : clamped(offset);
    if (!animated) {
        moveContainer(target);
        return;
    }
    Action* move = MoveTo::create(kBounceDuration, target);
    move->setTag(kRelocateActionTag);
    container_->runAction(move);
}

void ScrollView::relocate(bool animated) {
    const Vec2 target = clamped(getContentOffset());
    if (target == getContentOffset())
        return;
    Action* move = animated ? MoveTo::create(kBounceDuration, target) : nullptr;
    // Outside a running scene the correction is made at once instead of by an action.
    if (!move || !isRunning()) {
        moveContainer(target);
        return;
    }
    container_->stopActionByTag(kRelocateActionTag);
    move->setTag(kRelocateActionTag);
    container_->runAction(move);
}

Rect ScrollView::viewRectInWorld() const {
    return nodeToWorldTransform().applyToRect(Rect(Vec2(), viewSize_));
}

void ScrollView::setTouchEnabled(bool enabled) {
    // Outside a running scene only the flag changes, and onEnter() registers later.
    touchEnabled_ = enabled;
    if (!enabled) {
        unregisterTouch();
        // A drag cut short past an end bounces back as if the finger had lifted.
        if (dragging_) {
            dragging_ = false;
            relocate(true);
        }
    } else if (isRunning()) {
        registerTouch();
    }
}

void ScrollView::registerTouch() {
    // Both onEnter() and setTouchEnabled() lead here, and the flag keeps the handler from being
    // added twice.
    if (registered_)
        return;
    Director::getInstance().getTouchDispatcher().addTargetedHandler(this, kTouchPriority, false);
    registered_ = true;
}

void ScrollView::unregisterTouch() {
    if (!registered_)
        return;
    Director::getInstance().getTouchDispatcher().removeHandler(this);
    registered_ = false;
}

void ScrollView::onEnter() {
    Node::onEnter();
    if (touchEnabled_)
        registerTouch();
}

void ScrollView::onExit() {
    // The drag flag is cleared by hand because, once unregistered, the view gets no end of touch.
    // Motion stops before the correction, since relocate(false) does not stop an action or glide
    // that would move the container again.
    unregisterTouch();
    dragging_ = false;
    stopMotion();
    // Whatever drag, glide or bounce was under way, the list comes back resting inside its ends.
    relocate(false);
    Node::onExit();
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // A second finger is refused while the first one drags.
    if (!touchEnabled_ || dragging_ || !shownInTree(this))
        return false;
    if (!viewRectInWorld().containsPoint(touch->getLocation()))
        return false;
    // A touch catches a glide or bounce in mid-course. Clearing the speed means a still finger,
    // once lifted, leads to relocate(), which completes an interrupted bounce.
    stopMotion();
    dragging_ = true;
    touchId_ = touch->getId();
    glide_ = Vec2();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!dragging_ || touch->getId() != touchId_)
        return;
    // Both points are converted before subtracting, so the content follows the finger in a scaled
    // view: at scale 2, 10 world units scroll by 5.
    const Vec2 delta = alongDirection(convertToNodeSpace(touch->getLocation()) -
                                      convertToNodeSpace(touch->getPreviousLocation()));
    // Only the latest movement counts, so a finger that slows down before lifting gives a slow
    // glide or none.
    glide_ = delta;
    Vec2 offset = getContentOffset() + delta;
    moveContainer(bounceable_ ? offset : clamped(offset));
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (!dragging_ || touch->getId() != touchId_)
        return;
    dragging_ = false;
    if (glide_.length() > kGlideStop && isRunning()) {
        gliding_ = true;
        scheduleUpdate();
    } else {
        relocate(true);
    }
}

// A cancelled touch never glides, however fast it moved.
void ScrollView::onTouchCancelled(Touch* touch) {
    if (!dragging_ || touch->getId() != touchId_)
        return;
    dragging_ = false;
    relocate(true);
}

void ScrollView::update(float dt) {
    if (!gliding_)
        return;
    // Time is counted in 1/60 s frames. At dt = 1/30 a glide of 10 moves 20 units and slows to 10
    // * 0.95 * 0.95 = 9.025; from 10 it takes 59 frames to fall below kGlideStop.
    const float frames = dt * 60;
    Vec2 offset = getContentOffset() + glide_ * frames;
    if (!bounceable_)
        offset = clamped(offset);
    moveContainer(offset);
    glide_ = glide_ * std::pow(kGlideDecay, frames);

    // Content smaller than the view has its minimum above its maximum, hence the inner min for the
    // lower limit. A view 300 high lets the glide run 60 units past an end.
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    const float slackX = viewSize_.width * kOvershootLimit;
    const float slackY = viewSize_.height * kOvershootLimit;
    const bool farOut = offset.x < std::min(lo.x, hi.x) - slackX || offset.x > hi.x + slackX ||
                        offset.y < std::min(lo.y, hi.y) - slackY || offset.y > hi.y + slackY;
    // Without bouncing, a glide whose next step would be clamped to the same place is over, even
    // if its speed is still high. When scrolling both ways, both axes must be stuck.
    const bool stuckAtEnd = !bounceable_ && clamped(offset + glide_) == offset;
    if (glide_.length() < kGlideStop || farOut || stuckAtEnd) {
        gliding_ = false;
        unscheduleUpdate();
        relocate(true);
    }
}

void ScrollView::visit(DrawList& list, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                       Color3B parentColor) {
    if (!isVisible())
        return;
    // The base visit() applies this node's transform itself, so it gets parentToWorld, and toWorld
    // serves only the clip. Each push needs its pop, which is why the hidden case returns earlier.
    const AffineTransform toWorld = nodeToParentTransform().then(parentToWorld);
    list.pushClip(toWorld.applyToRect(Rect(Vec2(), viewSize_)));
    Node::visit(list, parentToWorld, parentOpacity, parentColor);
    list.popClip();
}

}  // namespace engine
