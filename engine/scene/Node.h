#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class DrawList;
class Sprite;

using TimerCallback = std::function<void(float dt)>;

// A node of the scene graph.
//
// Children are kept ordered by ascending z, ties by order of arrival; re-ordering a child gives it
// a new arrival stamp, so it goes after the children already at its new z. The parent retains its
// children. Timers and actions run only while the node is running (entered) and not paused; a
// node can be entered without a parent by calling onEnter() on it (singleton timers).
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // An empty node.
    static Node* create();
    ~Node() override;
    // Sets the node up after construction; false when it cannot be used.
    virtual bool init();

    // --- tree ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int zOrder);

    // The first child carrying the tag; null when none does.
    Node* getChildByTag(int tag) const;
    // This node as a sprite, or null: a cheap test for paths that run per coin.
    virtual Sprite* asSprite() { return nullptr; }
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // The node's drawing order among its siblings (higher on top).
    int getZOrder() const { return zOrder_; }
    void setZOrder(int zOrder);  // re-orders inside the parent
    // A number to find the node by among its siblings.
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    // --- geometry ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    // Anchor in units of the content size; the position is where the anchor sits in the parent.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    // Layers and scenes place their bottom-left corner at the position whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    // The node's untransformed size in design units.
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    // The scale on both axes, or on one.
    void setScale(float scale);
    float getScale() const { return scaleX_; }  // meaningful when x and y agree
    void setScaleX(float sx);
    void setScaleY(float sy);
    // The scale on each axis.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The rotation in degrees, clockwise.
    void setRotation(float degreesClockwise);
    float getRotation() const { return rotation_; }

    // Whether the node and its children are drawn (they still run).
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Whether the node's children are shown at this world point: a clipping node (a scroll
    // view) hides them outside its view, and there they take no touches either.
    virtual bool showsChildrenAt(const Vec2& worldPoint) const {
        (void)worldPoint;
        return true;
    }
    // Opacity and colour cascade: what is drawn is the product along the chain of parents.
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }

    // The node's rectangle (0, 0, content size) in its parent's space, axis-aligned.
    Rect boundingBox() const;
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // Relative to the anchor point rather than the bottom-left corner.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;

    // --- lifecycle ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops every action and timer of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // Whether onEnterTransitionDidFinish has run since the last onEnter (children added later
    // get it too).
    bool isTransitionFinished() const { return transitionFinished_; }

    // --- timers (keyed per node; scheduling a key again renews it) ---
    void schedule(TimerCallback callback, float interval, const std::string& key);
    void schedule(TimerCallback callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    // Runs the callback once after `delay` seconds, under the key.
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    // Cancels the node's timer of that key.
    void unschedule(const std::string& key);
    // Whether a timer of that key is pending on the node.
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    // Per-frame update: calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned getNumberOfRunningActions() const;

    // Holds or lets go the node's own timers and actions (not its children's).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    // Whether pauseSchedulerAndActions holds this node (its parents are not asked).
    bool isSchedulerAndActionsPaused() const { return pausedByNode_; }

    // --- drawing ---
    // Walks this node and its children (negative z first, then itself, then the rest) into the
    // draw list. Invisible nodes are skipped with their children.
    virtual void visit(DrawList& list, const AffineTransform& parentToWorld,
                       uint8_t parentOpacity = 255, Color3B parentColor = Color3B::white());
    // Adds this node's own quads; `toWorld` is its node-to-world transform.
    virtual void draw(DrawList& list, const AffineTransform& toWorld, uint8_t opacity,
                      Color3B color);

protected:
    Node();

    // Transform and content changes call this so cached transforms can be refreshed.
    void markTransformDirty() { transformDirty_ = true; }
    // A move alone changes only the translation of the cached transform.
    void markPositionDirty() { positionDirty_ = true; }
    // Whether children are drawn with this node's opacity and colour multiplied in. A colour
    // layer answers false: its colour is its own fill, not a tint for what it holds.
    virtual bool cascadesOpacityAndColor() const { return true; }

private:
    static constexpr size_t kPrefetchAhead = 4;
    void prefetchChild(size_t index) const;
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);
    // Timers and actions wait while the node is not running or is paused.
    bool isTimePaused() const;
    // nodeToParentTransform() without the copy, defined where the walk can inline it (a member
    // function of this position-independent library is otherwise called, not inlined).
    inline const AffineTransform& cachedTransform() const;
    // Recomputes the whole cached transform after a change other than a move.
    void refreshTransform() const;

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int zOrder_ = 0;
    int tag_ = kInvalidTag;
    uint64_t orderOfArrival_ = 0;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool ignoreAnchorPointForPosition_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;

    bool running_ = false;
    bool transitionFinished_ = false;
    bool pausedByNode_ = false;
    mutable bool transformDirty_ = true;
    mutable bool positionDirty_ = false;
    mutable AffineTransform transform_;
    // transform_'s linear part applied to the anchor: the translation is position_ minus this.
    mutable Vec2 anchorShift_;
};

}  // namespace engine
