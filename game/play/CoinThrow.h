#pragma once

#include <functional>

#include "engine/action/ActionInterval.h"
#include "engine/base/Geometry.h"

// A coin's throw onto the field in one action: it jumps to the target along one arc while it
// scales back to its size, and lands at the end. The same as a jump and a scale run side by
// side followed by a call, in one object instead of five: a production tick throws dozens of
// coins at once.
class CoinThrow : public engine::ActionInterval {
public:
    using Landing = std::function<void(engine::Node*)>;

    static CoinThrow* create(float duration, const engine::Vec2& target, float height,
                             float endScale, Landing landing);

    CoinThrow* copy() const override;
    // A throw has no way back.
    CoinThrow* reverse() const override { return nullptr; }
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

private:
    CoinThrow() = default;

    engine::Vec2 end_;
    float height_ = 0;
    float endScale_ = 1;
    Landing landing_;
    engine::Vec2 delta_;
    engine::Vec2 startPosition_;
    engine::Vec2 previousPosition_;
    float startScaleX_ = 1, startScaleY_ = 1;
    bool landed_ = false;
};
