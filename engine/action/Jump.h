#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the node by a displacement along `jumps` parabolic arcs of the given height (upwards
// for a positive height). Like MoveBy, movement made by others meanwhile is carried along.
class JumpBy : public ActionInterval {
public:
    // Jumps the node by `delta`, `jumps` hops of the given height, over the duration.
    static JumpBy* create(float duration, const Vec2& delta, float height, unsigned jumps);

    JumpBy* copy() const override { return create(duration_, delta_, height_, jumps_); }
    JumpBy* reverse() const override { return create(duration_, -delta_, height_, jumps_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy() = default;
    bool initWithDuration(float duration, const Vec2& delta, float height, unsigned jumps);

    Vec2 delta_;
    float height_ = 0;
    unsigned jumps_ = 0;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

// Jumps to a position; the displacement is taken when the action starts.
class JumpTo : public JumpBy {
public:
    // Jumps the node to `position`, `jumps` hops of the given height, over the duration.
    static JumpTo* create(float duration, const Vec2& position, float height, unsigned jumps);

    JumpTo* copy() const override { return create(duration_, endPosition_, height_, jumps_); }
    JumpTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    JumpTo() = default;
    Vec2 endPosition_;
};

}  // namespace engine
