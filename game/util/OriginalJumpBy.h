#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Geometry.h"

// The game's own jump: moves a node by a displacement over a duration along one or more arcs,
// with separate arc heights along x and y, so an arc can bulge sideways as well as up. Movement
// made by other actions on the same node meanwhile is carried along. The tutorial's pointer bobs
// with it.
class OriginalJumpBy : public engine::ActionInterval {
public:
    static OriginalJumpBy* create(float duration, const engine::Vec2& delta, float heightX,
                                  float heightY, unsigned jumps);

    bool initWithDuration(float duration, const engine::Vec2& delta, float heightX, float heightY,
                          unsigned jumps);

    // A fresh action of the same duration, displacement, heights and arcs.
    OriginalJumpBy* copy() const override;
    // The displacement backwards, with the same arcs.
    OriginalJumpBy* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

    const engine::Vec2& getDelta() const { return delta_; }
    float getHeightX() const { return heightX_; }
    float getHeightY() const { return heightY_; }
    unsigned getJumps() const { return jumps_; }

protected:
    OriginalJumpBy() = default;

private:
    engine::Vec2 startPosition_;
    engine::Vec2 delta_;
    float heightX_ = 0;
    float heightY_ = 0;
    unsigned jumps_ = 0;
    engine::Vec2 previousPosition_;
};
