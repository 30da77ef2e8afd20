#pragma once

#include "engine/action/ActionInstant.h"
#include "engine/base/Geometry.h"

namespace engine {

// Puts the node at a position.
class Place : public ActionInstant {
public:
    // Puts the node at `position` at once.
    static Place* create(const Vec2& position);

    Place* copy() const override { return create(position_); }
    Place* reverse() const override { return copy(); }
    void update(float t) override;

private:
    Place() = default;
    Vec2 position_;
};

}  // namespace engine
