#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Scales the node to the given factors.
class ScaleTo : public ActionInterval {
public:
    // Scales the node to `scale` (or to scaleX and scaleY) over the duration.
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    ScaleTo* copy() const override { return create(duration_, endX_, endY_); }
    ScaleTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;
    bool initWithDuration(float duration, float scaleX, float scaleY);

    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
};

// Multiplies the node's scale by the given factors.
class ScaleBy : public ScaleTo {
public:
    // Scales the node by `scale` (or by scaleX and scaleY) over the duration.
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);

    ScaleBy* copy() const override { return create(duration_, byX_, byY_); }
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    ScaleBy() = default;
    float byX_ = 1, byY_ = 1;
};

}  // namespace engine
