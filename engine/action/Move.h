#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the node by a displacement. Moves add up: when something else moves the node during
// the action (another action, or the game), the path is carried along by that movement.
class MoveBy : public ActionInterval {
public:
    // Moves the node by `delta` over the duration.
    static MoveBy* create(float duration, const Vec2& delta);

    MoveBy* copy() const override { return create(duration_, delta_); }
    MoveBy* reverse() const override { return create(duration_, -delta_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy() = default;
    bool initWithDuration(float duration, const Vec2& delta);

    Vec2 delta_;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

// Moves the node to a position; the displacement is taken when the action starts.
class MoveTo : public MoveBy {
public:
    // Moves the node to `position` over the duration.
    static MoveTo* create(float duration, const Vec2& position);

    MoveTo* copy() const override { return create(duration_, endPosition_); }
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    MoveTo() = default;
    Vec2 endPosition_;
};

}  // namespace engine
