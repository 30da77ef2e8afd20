/*
 * Keeps a tree of nodes, gives each a place in its parent's space and walks the tree into a draw
 * list, with timers and actions delegated to the director's scheduler and action manager. The
 * running flag ties the parts together: adding a child to a running node enters it, which resumes
 * its time, while removal exits it, which pauses its time, and then by default cancels its timers
 * and actions. Work registered on a node that has not been entered starts out paused. Geometry
 * setters just mark the cached transform stale, and the next query or drawing walk brings it up to
 * date.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/Action.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"

namespace engine {

namespace {

// One counter serves all nodes and its first stamp is 1, so an order of arrival of 0 means the
// node was never inserted under a parent.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

Scheduler& scheduler() {
    return Director::getInstance().getScheduler();
}
ActionManager& actions() {
    return Director::getInstance().getActionManager();
}

uint8_t multiply(uint8_t a, uint8_t b) {
    // Under an opaque parent the product is the node's own opacity exactly.
    if (a == 255)
        return b;
    // Adding 127 before the division rounds to the nearest value: 200 * 100 gives 20127 / 255 =
    // 78, against an exact 78.43. The largest product, 255 * 255, comes back as 255, so the
    // narrowing cast loses nothing.
    return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}

bool isWhite(Color3B c) {
    return c.r == 255 && c.g == 255 && c.b == 255;
}

Color3B multiply(Color3B a, Color3B b) {
    // Almost every node is untinted under an untinted parent: white times c is c exactly.
    if (isWhite(a))
        return b;
    if (isWhite(b))
        return a;
    return {multiply(a.r, b.r), multiply(a.g, b.g), multiply(a.b, b.b)};
}

}  // namespace

Node::Node() = default;

Node* Node::create() {
    auto* node = new Node();
    return finishCreate(node, node->init());
}

Node::~Node() {
    // Normally cleaned up on removal already; a node dropped without that must not leave
    // timers or actions pointing at freed memory.
    scheduler().unscheduleAllForTarget(this);
    actions().removeAllActionsFromTarget(this);
    // A child may outlive this node if something else retains it, so its parent link is cleared
    // before the parent's reference is given up. Neither onExit nor cleanup is called on the
    // children here.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

bool Node::init() {
    return true;
}

// --- tree ---

void Node::addChild(Node* child) {
    // The null test only protects the read of zOrder_; a null child is still passed on so that the
    // overload below logs and refuses it.
    addChild(child, child ? child->zOrder_ : 0);
}

void Node::addChild(Node* child, int zOrder) {
    if (!child) {
        ENGINE_LOGE("node", "addChild of a null node");
        return;
    }
    if (child->parent_) {
        ENGINE_LOGE("node", "addChild of a node that already has a parent");
        return;
    }
    // The walk starts at this node itself, so adding a node to itself is refused as well as adding
    // one of its ancestors.
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child) {
            ENGINE_LOGE("node", "addChild would make a cycle");
            return;
        }
    }
    // The child is retained, linked and in its sorted place before any callback runs, so its
    // onEnter already sees its parent and siblings. It then catches up with the stages the parent
    // has been through: entered, and perhaps transition finished.
    child->retain();
    child->parent_ = this;
    insertChild(child, zOrder);
    if (running_) {
        child->onEnter();
        if (transitionFinished_)
            child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int zOrder, int tag) {
    // The tag is set before the other overload makes its checks, so a child that is refused there
    // still carries the new tag.
    if (child)
        child->tag_ = tag;
    addChild(child, zOrder);
}

// Relies on children_ being sorted by z already. With children at z 0, 0 and 5, a new child at 0
// goes to index 2, after its equals and before the 5.
void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = nextArrival();
    // The newest arrival goes after every child with the same or a lower z.
    auto pos = std::upper_bound(children_.begin(), children_.end(), zOrder,
                                [](int z, const Node* n) { return z < n->zOrder_; });
    children_.insert(pos, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this)
        return;
    detachChild(child, cleanup);
}

// Exit comes before cleanup, and both run while the child is still linked to its parent. Without
// cleanup the child's timers and actions are merely paused, so they carry on if it is entered
// again.
void Node::detachChild(Node* child, bool cleanup) {
    if (child->running_)
        child->onExit();
    if (cleanup)
        child->cleanup();
    // The position is looked up only now because the callbacks above may have changed the list.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end())
        children_.erase(it);
    child->parent_ = nullptr;
    // The parent's reference goes to the pool, so a node removed from inside its own callback
    // stays valid until the frame ends.
    child->autorelease();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Works on a copy because each detachChild erases from children_. The parent test skips a
    // child that an earlier child's callback has already removed.
    std::vector<Node*> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this)
            detachChild(child, cleanup);
    }
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_)
        parent_->removeChild(this, cleanup);
}

// The child is moved within the list without exit or enter, so its timers and actions are
// undisturbed. Even an unchanged z puts it after its siblings of that z, since insertChild stamps
// it as a new arrival.
void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this)
        return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end())
        children_.erase(it);
    insertChild(child, zOrder);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag)
            return child;
    }
    return nullptr;
}

void Node::setZOrder(int zOrder) {
    if (parent_) {
        parent_->reorderChild(this, zOrder);
    } else {
        // Without a parent there is no list to sort; the value is kept and used by the addChild
        // overload that takes no z.
        zOrder_ = zOrder;
    }
}

// --- geometry ---

void Node::setPosition(const Vec2& position) {
    position_ = position;
    markPositionDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    markTransformDirty();
}

void Node::setScaleX(float sx) {
    scaleX_ = sx;
    markTransformDirty();
}

void Node::setScaleY(float sy) {
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setRotation(float degreesClockwise) {
    rotation_ = degreesClockwise;
    markTransformDirty();
}

// The full rebuild is tested first because it covers a move too and clears both flags. For a move
// alone the stored shift is enough: position (100, 50) with a shift of (10, 5) gives a translation
// of (90, 45), with no trigonometry.
inline const AffineTransform& Node::cachedTransform() const {
    if (transformDirty_) {
        refreshTransform();
    } else if (positionDirty_) {
        transform_.tx = position_.x - anchorShift_.x;
        transform_.ty = position_.y - anchorShift_.y;
        positionDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::nodeToParentTransform() const {
    return cachedTransform();
}

void Node::refreshTransform() const {
    // translate(position) · rotate · scale · translate(-anchor), rotation clockwise with y up.
    float cosR = 1, sinR = 0;
    // An unrotated node skips the sine and cosine and keeps exact factors of 1 and 0.
    if (rotation_ != 0) {
        const float radians = rotation_ * std::numbers::pi_v<float> / 180;
        cosR = std::cos(radians);
        sinR = std::sin(radians);
    }
    AffineTransform t;
    t.a = cosR * scaleX_;
    t.b = -sinR * scaleX_;
    t.c = sinR * scaleY_;
    t.d = cosR * scaleY_;
    Vec2 anchor = ignoreAnchorPointForPosition_ ? Vec2() : getAnchorPointInPoints();
    // The shift is where rotation and scale carry the anchor, so subtracting it lands the anchor
    // on the position. A 100 by 40 node anchored at its middle with scale 2 has a shift of (100,
    // 40); at position (300, 200) its corner goes to (200, 160).
    anchorShift_ = Vec2(t.a * anchor.x + t.c * anchor.y, t.b * anchor.x + t.d * anchor.y);
    t.tx = position_.x - anchorShift_.x;
    t.ty = position_.y - anchorShift_.y;
    transform_ = t;
    transformDirty_ = false;
    positionDirty_ = false;
}

// Applies the node's own transform first, then each ancestor's from the nearest up to the root.
// The product is not cached, so every call costs a walk up the chain.
AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        t = t.then(p->nodeToParentTransform());
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverted();
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    // Adding the anchor offset makes (0, 0) mean the anchor point instead of the bottom-left
    // corner.
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

// --- lifecycle ---

void Node::onEnter() {
    // Set before anything else so that timers, actions and children added by callbacks during
    // entry are treated as belonging to a running node.
    running_ = true;
    // A node held by pauseSchedulerAndActions stays held through entry; its children are still
    // entered.
    if (!pausedByNode_) {
        scheduler().resumeTarget(this);
        actions().resumeTarget(this);
    }
    // A leaf (every coin) needs no snapshot of its children.
    if (children_.empty())
        return;
    // Callbacks may drop the last outside reference to this node or change children_, so the node
    // and a snapshot of its children are retained for the loop. A child added meanwhile is entered
    // by addChild itself, and the running test keeps a child from being entered twice.
    RefPtr<Node> keep(this);
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const RefPtr<Node>& child : children) {
        // A sibling's onEnter may have removed this one.
        if (child->parent_ == this && !child->running_)
            child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    // Set first so that a child added by a callback in the loop, which is not in the snapshot,
    // gets its own call from addChild.
    transitionFinished_ = true;
    if (children_.empty())
        return;
    RefPtr<Node> keep(this);
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const RefPtr<Node>& child : children) {
        if (child->parent_ == this)
            child->onEnterTransitionDidFinish();
    }
}

void Node::onExit() {
    // Both flags drop before the children are visited, so a child added by a callback during the
    // exit is not entered.
    running_ = false;
    transitionFinished_ = false;
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
    if (children_.empty())
        return;
    RefPtr<Node> keep(this);
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const RefPtr<Node>& child : children) {
        if (child->parent_ == this && child->running_)
            child->onExit();
    }
}

void Node::cleanup() {
    // Unlike onExit, which pauses, this discards the work for good: entering the node again does
    // not bring it back. The tree links and the running flag are left alone.
    stopAllActions();
    unscheduleAllSelectors();
    if (children_.empty())
        return;
    RefPtr<Node> keep(this);
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const RefPtr<Node>& child : children) {
        if (child->parent_ == this)
            child->cleanup();
    }
}

// --- timers ---

bool Node::isTimePaused() const {
    // The two conditions are independent: a running node may be held, and a node that is not held
    // still waits until it is entered.
    return !running_ || pausedByNode_;
}

void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
    scheduler().schedule(std::move(callback), this, interval, Scheduler::kRepeatForever, 0,
                         isTimePaused(), key);
}

void Node::schedule(TimerCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler().schedule(std::move(callback), this, interval, repeat, delay, isTimePaused(), key);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    scheduler().scheduleOnce(std::move(callback), this, delay, isTimePaused(), key);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}

void Node::unscheduleAllSelectors() {
    scheduler().unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
    // The callback captures a bare this pointer and does not keep the node alive; the unscheduling
    // in the destructor is what stops it from outliving the node.
    scheduler().scheduleUpdate([this](float dt) { update(dt); }, this, 0, isTimePaused());
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) {
        ENGINE_LOGE("node", "runAction of a null action");
        return nullptr;
    }
    actions().addAction(action, this, isTimePaused());
    return action;
}

void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action that is running on another node is left untouched.
    if (action && action->getTarget() == this)
        actions().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}

unsigned Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(this);
}

void Node::pauseSchedulerAndActions() {
    // The flag is recorded even when the node is not running, so a later onEnter sees it and
    // leaves the time paused.
    pausedByNode_ = true;
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    // Clearing the flag is all that is needed outside a running tree, since the next onEnter then
    // resumes the node's time.
    pausedByNode_ = false;
    if (!running_)
        return;
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

// --- drawing ---

void Node::visit(DrawList& list, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                 Color3B parentColor) {
    if (!visible_)
        return;
    const AffineTransform toWorld = cachedTransform().then(parentToWorld);
    const uint8_t opacity = multiply(parentOpacity, opacity_);
    const Color3B color = multiply(parentColor, color_);
    if (children_.empty()) {
        // Most of a field's nodes are leaves: nothing to pass down or to walk.
        draw(list, toWorld, opacity, color);
        return;
    }
    // Without cascading, the node's own opacity and colour affect just its own draw, and the
    // children receive what the node was given by its parent.
    const bool cascade = cascadesOpacityAndColor();
    const uint8_t childOpacity = cascade ? opacity : parentOpacity;
    const Color3B childColor = cascade ? color : parentColor;

    // The sorted order lets one index serve both loops: with children at z -2, -1, 0 and 3, the
    // first two are drawn beneath this node and the other two above it.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) {
        prefetchChild(i + kPrefetchAhead);
        children_[i]->visit(list, toWorld, childOpacity, childColor);
    }
    draw(list, toWorld, opacity, color);
    for (; i < children_.size(); ++i) {
        prefetchChild(i + kPrefetchAhead);
        children_[i]->visit(list, toWorld, childOpacity, childColor);
    }
}

void Node::prefetchChild(size_t index) const {
    // A field of thousands of sprites is bound by memory, not arithmetic: fetching a few children
    // ahead lets their loads overlap instead of queueing one behind the other. A sprite's fields
    // span three lines, four when it does not start on one.
    if (index < children_.size()) {
        const char* node = reinterpret_cast<const char*>(children_[index]);
        __builtin_prefetch(node);
        __builtin_prefetch(node + 64);
        __builtin_prefetch(node + 128);
        // The offset is 176 and not 192 so that, with 64-byte lines, a node starting on a line
        // touches no fourth one, while a node starting 16 bytes or more into a line does reach it.
        __builtin_prefetch(node + 176);
    }
}

// A plain node has no quads of its own and serves to group, place and tint its children.
void Node::draw(DrawList&, const AffineTransform&, uint8_t, Color3B) {}

}  // namespace engine
