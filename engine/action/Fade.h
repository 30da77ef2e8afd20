#pragma once

#include <cstdint>

#include "engine/action/ActionInterval.h"

namespace engine {

// Changes the node's opacity from its current value to the given one.
class FadeTo : public ActionInterval {
public:
    // Fades the node's opacity to `opacity` over the duration.
    static FadeTo* create(float duration, uint8_t opacity);

    FadeTo* copy() const override { return create(duration_, to_); }
    FadeTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    bool initWithDuration(float duration, uint8_t opacity);

    uint8_t from_ = 255;
    uint8_t to_ = 255;
};

// Fades to fully opaque.
class FadeIn : public FadeTo {
public:
    // Fades the node's opacity up to 255 over the duration.
    static FadeIn* create(float duration);

    FadeIn* copy() const override { return create(duration_); }
    FadeTo* reverse() const override;

private:
    FadeIn() = default;
};

// Fades to fully transparent.
class FadeOut : public FadeTo {
public:
    // Fades the node's opacity down to 0 over the duration.
    static FadeOut* create(float duration);

    FadeOut* copy() const override { return create(duration_); }
    FadeTo* reverse() const override;

private:
    FadeOut() = default;
};

}  // namespace engine
